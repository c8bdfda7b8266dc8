#pragma once

#include <memory>
#include <vector>

#include "game/spine/worlds/world_type.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class RewardBase;
class WidgetHint;

/// Rotating tips in the map's lineage tab bar, for the first ranks of the main world. While a hint's arrow stands over
/// the strip, the strip fades out of its way, and it comes back once that arrow has gone.
class WidgetHintBanner : public WidgetBase {
public:
    /// It shows only below this rank.
    static constexpr int HINT_BANNER_RANK_MAX = 5;
    /// How long the strip takes to fade out of an arrow's way, and back.
    static constexpr float GIVE_WAY_SECONDS = 0.15f;

    static void describe(Engine::TypeInfo<WidgetHintBanner>& type);

    static bool IsAvailable();

    int HintIndex() const { return m_hint_index; }
    void refresh() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_enable() override;
    void on_disable() override;
    void on_create() override;
    void on_destroy() override;
    void on_show_start() override;
    void on_late_update() override;

private:
    void on_widget_hint_show_listener(const Engine::Ref<WidgetHint>& hint);
    void on_widget_hint_dismiss_listener(const Engine::Ref<WidgetHint>& hint);
    void give_way(bool is_giving_way, float seconds = GIVE_WAY_SECONDS);
    Engine::Ref<Engine::KitWidget> card_widget() const;
    void on_player_rank_changed_listener(WorldType world, int previous, int rank,
                                         const std::vector<std::shared_ptr<RewardBase>>& rewards);

    Label m_label_hint_banner;
    Engine::Ref<Engine::KitTweener> m_tween_refresh;
    /// What fades out of an arrow's way.
    Node m_display_card;
    int m_hint_index = -1;
    Engine::Ref<WidgetHint> m_hint;
    bool m_is_giving_way = false;
    float m_card_alpha = 1;
};

}  // namespace Trel
