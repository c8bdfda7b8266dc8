#pragma once

#include <memory>
#include <vector>

#include "game/economy/currencies/currency_delta.h"
#include "game/spine/worlds/world_type.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
class KitSprite;
}  // namespace Engine

namespace Trel {

class Quest;
class WidgetQuest;
class WidgetQuestTimeWarp;

/// The quest rows of the current world on the map, one to a slot, with the festival's countdown and the message for
/// when there are none.
class WidgetQuestHUD : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetQuestHUD>& type);

    /// The festival anchor's height above the main one.
    int FestivalTimerPositionYDelta() const { return m_festival_quest_position_y_delta; }
    Trel::WorldType WorldType() const { return m_world_type; }
    const std::vector<Engine::Ref<WidgetQuest>>& Widgets() const { return m_widgets; }

    void populate();
    void refresh() override;
    /// The row that shows that quest, if any.
    Engine::Ref<WidgetQuest> get_widget(const std::shared_ptr<Quest>& quest) const;

protected:
    void on_create() override;
    void on_enable() override;
    void add_listeners() override;
    void remove_listeners() override;
    std::string get_timer_format(const Label& label) const override;
    double get_timer_seconds(const Label& label) const override;

private:
    void take_world(Trel::WorldType world_type);
    void populate_row(int slot);
    void on_world_changed_listener(Trel::WorldType world_type);
    void on_world_atlases_loaded_listener(Trel::WorldType world_type);
    void on_quest_activated_listener(const std::shared_ptr<Quest>& quest, int slot);
    void on_quest_removed_listener(const std::shared_ptr<Quest>& quest, int slot, std::string_view reason);
    void on_quests_unlocked_listener(Trel::WorldType world_type);

    Engine::Ref<Engine::KitGrid> m_grid;
    std::vector<Engine::Ref<WidgetQuest>> m_widgets;
    Engine::Ref<Engine::KitSprite> m_sprite_background;
    Node m_anchor_grid_main, m_anchor_grid_festival;
    Node m_display_festival_timer;
    Label m_label_festival_timer;
    Node m_display_no_quests;
    Label m_label_no_quests;

    Engine::Vec3 m_grid_position_main{}, m_grid_position_festival{};
    int m_festival_quest_position_y_delta = 0;
    float m_background_height_main = 0, m_background_height_festival = 0;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

/// The quest rows inside the time-warp offer, with how many of them the warp would complete.
class WidgetQuestTimeWarpHUD : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetQuestTimeWarpHUD>& type);

    /// With the changes that the warp would bring.
    void populate(std::vector<CurrencyDelta> deltas);

private:
    Engine::Task<> populate_async(std::vector<CurrencyDelta> deltas, Engine::CancellationToken token);

    Engine::Ref<Engine::KitGrid> m_grid;
    std::vector<Engine::Ref<WidgetQuestTimeWarp>> m_widgets;
    Label m_label_message;
};

}  // namespace Trel
