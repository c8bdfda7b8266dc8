#pragma once

#include <memory>
#include <vector>

#include "game/spine/worlds/world_type.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class RewardBase;

/// Rotating tips in the map's lineage tab bar, for the first ranks of the main world.
class WidgetHintBanner : public WidgetBase {
public:
    /// It shows only below this rank.
    static constexpr int HINT_BANNER_RANK_MAX = 5;

    static void describe(Engine::TypeInfo<WidgetHintBanner>& type);

    static bool IsAvailable();

    int HintIndex() const { return m_hint_index; }
    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;

private:
    void on_player_rank_changed_listener(WorldType world, int previous, int rank,
                                         const std::vector<std::shared_ptr<RewardBase>>& rewards);

    Label m_label_hint_banner;
    Engine::Ref<Engine::KitTweener> m_tween_refresh;
    int m_hint_index = -1;
};

}  // namespace Trel
