/*
 * Fills a fixed set of quest rows from the quest manager, once for the map and once for the
 * time-warp offer. On the map, enabling the widget, a world change or a finished atlas load leads
 * to a full populate, while a single activated or removed quest touches just its own slot. These
 * paths end in refresh, which works out the frame, the grid and the empty message from the quests
 * that the rows hold, so rows have to be updated before it runs. The time-warp widget is filled by
 * its caller with the currency changes, and picks its message by counting the rows that would
 * complete.
 */
#include "ui/progression/quests/widget_quest_hud.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/progression/quests/widget_quest.h"

namespace Trel {

namespace {

// Slot numbers also arrive from quest events, so both bounds are tested before indexing. With
// three rows, slots -1 and 3 fail, and so does slot 1 if its reference is empty.
bool is_slot(const auto& rows, int slot) {
    return slot >= 0 && slot < static_cast<int>(rows.size()) && rows[slot];
}

// True when ranking up would bring no further quests: the rank is at the maximum, or the current
// rank has no quest definitions. Without a rank manager the answer is false, which makes refresh
// show the level-up message.
bool is_last_rank(WorldType world) {
    const auto ranks = PlayerRankManager::get_world_specific(world);
    const auto quests = QuestManager::get_world_specific(world);
    if (!ranks) return false;
    return ranks->Rank() >= ranks->MaxRank() || !quests ||
           quests->get_quest_definitions_for_rank(ranks->Rank()).empty();
}

}  // namespace

// The grid positions and background heights are absent here because on_create derives them from
// the registered anchors and sprite.
void WidgetQuestHUD::describe(Engine::TypeInfo<WidgetQuestHUD>& type) {
    type.base<WidgetBase>()
        .field("m_grid", &WidgetQuestHUD::m_grid)
        .field("m_widgets", &WidgetQuestHUD::m_widgets)
        .field("m_sprite_background", &WidgetQuestHUD::m_sprite_background)
        .field("m_anchor_grid_main", &WidgetQuestHUD::m_anchor_grid_main)
        .field("m_anchor_grid_festival", &WidgetQuestHUD::m_anchor_grid_festival)
        .field("m_display_festival_timer", &WidgetQuestHUD::m_display_festival_timer)
        .field("m_label_festival_timer", &WidgetQuestHUD::m_label_festival_timer)
        .field("m_display_no_quests", &WidgetQuestHUD::m_display_no_quests)
        .field("m_label_no_quests", &WidgetQuestHUD::m_label_no_quests);
}

void WidgetQuestHUD::on_create() {
    WidgetBase::on_create();
    // The layout is measured once, before refresh starts to move the grid and resize the sprite;
    // measuring later could take an already enlarged background for the main height.
    if (m_anchor_grid_main) m_grid_position_main = m_anchor_grid_main->LocalPosition();
    if (m_anchor_grid_festival) m_grid_position_festival = m_anchor_grid_festival->LocalPosition();
    m_festival_quest_position_y_delta = static_cast<int>(m_grid_position_festival.y - m_grid_position_main.y);
    m_background_height_main = m_sprite_background ? static_cast<float>(m_sprite_background->Height()) : 0;
    // The festival background grows by the distance between the anchors, whichever is higher. With
    // anchors at y 100 and 160 and a height of 300, the delta is 60 and the festival height 360.
    m_background_height_festival = m_background_height_main + std::abs(m_festival_quest_position_y_delta);
}

void WidgetQuestHUD::on_enable() {
    WidgetBase::on_enable();
    take_world(WorldManager::CurrentWorld());
}

void WidgetQuestHUD::take_world(Trel::WorldType world_type) {
    // Stored even when the atlases are not ready, since on_world_atlases_loaded_listener compares
    // against it to run the postponed populate.
    m_world_type = world_type;
    if (ThemeManagerTrel::are_world_atlases_ready(world_type)) populate();
}

void WidgetQuestHUD::populate() {
    const auto quests = QuestManager::get_world_specific(WorldManager::CurrentWorld());
    // Rows come first because refresh decides between grid and message by asking them for their
    // quests.
    for (int slot = 0; slot < static_cast<int>(m_widgets.size()); ++slot) populate_row(slot);
    refresh();
    if (quests && WorldManager::IsCurrentWorldFestival()) start_timer({m_label_festival_timer});
}

void WidgetQuestHUD::populate_row(int slot) {
    if (!is_slot(m_widgets, slot)) return;
    const auto quests = QuestManager::get_world_specific(WorldManager::CurrentWorld());
    const auto& row = m_widgets[slot];
    // A missing quest manager is treated like an empty slot, so the row gets hidden rather than
    // keeping a quest of the previous world.
    const auto quest = quests ? quests->get_quest(slot) : nullptr;
    if (quest) {
        row->Owner().set_active(true);
        row->show(true);
        row->populate_async(quest);
    } else if (row->Owner().IsActiveSelf()) {
        row->dismiss(true);
        row->Owner().set_active(false);
    }
}

void WidgetQuestHUD::refresh() {
    WidgetBase::refresh();
    const Trel::WorldType world = WorldManager::CurrentWorld();
    const bool is_main = world == WorldType::Main;
    if (m_display_festival_timer) m_display_festival_timer->set_active(!is_main);
    if (m_sprite_background)
        m_sprite_background->set_height(
            static_cast<int>(is_main ? m_background_height_main : m_background_height_festival));
    if (m_grid) m_grid->Owner().set_local_position(is_main ? m_grid_position_main : m_grid_position_festival);

    const auto quests = QuestManager::get_world_specific(world);
    const bool is_unlocked = quests && quests->IsUnlocked();
    // Before the first quest opens there is nothing to frame.
    if (m_sprite_background) m_sprite_background->Owner().set_active(is_unlocked);
    // While quests are locked, the grid and the empty message are both hidden, so a player without
    // quests yet is not told that there are none left.
    if (!is_unlocked) {
        if (m_grid) m_grid->Owner().set_active(false);
        if (m_display_no_quests) m_display_no_quests->set_active(false);
        return;
    }
    // Counts what the rows hold, not what the manager lists; a row that kept its quest after
    // removal would keep the grid up and the message away.
    const bool has_quest = std::ranges::any_of(m_widgets, [](const auto& row) { return row && row->Quest(); });
    if (m_grid) {
        m_grid->Owner().set_active(has_quest);
        if (has_quest) m_grid->reposition();
    }
    if (m_display_no_quests) m_display_no_quests->set_active(!has_quest);
    if (has_quest) return;
    // Reached with no quest in any row. If a later rank can still bring some, the text asks for a
    // level-up; otherwise the main world and festivals each have their own closing text.
    if (!is_last_rank(world)) return UIHelper::set_loc({m_label_no_quests}, "DISPLAY_LEVEL_UP_MORE_QUESTS");
    UIHelper::set_loc({m_label_no_quests}, is_main ? "PHRASE_MORE_RANKS_COMING_SOON" : "PHRASE_ALL_RANKS_COMPLETE");
}

Engine::Ref<WidgetQuest> WidgetQuestHUD::get_widget(const std::shared_ptr<Quest>& quest) const {
    // Empty rows hold a null quest, so a null argument would otherwise match the first of them.
    if (!quest) return nullptr;
    for (const auto& row : m_widgets) {
        // Compares shared pointers, so the same quest object is needed, not one with equal
        // contents.
        if (row && row->Quest() == quest) return row;
    }
    return nullptr;
}

std::string WidgetQuestHUD::get_timer_format(const Label& label) const {
    if (label == m_label_festival_timer) return Engine::Localization::Get("DESCRIPTION_EVENT_ENDS_IN_01");
    return WidgetBase::get_timer_format(label);
}

double WidgetQuestHUD::get_timer_seconds(const Label& label) const {
    if (label == m_label_festival_timer) return FestivalManager::TimeRemaining();
    return WidgetBase::get_timer_seconds(label);
}

void WidgetQuestHUD::on_world_changed_listener(Trel::WorldType world_type) {
    take_world(world_type);
}

void WidgetQuestHUD::on_world_atlases_loaded_listener(Trel::WorldType world_type) {
    // Loads for other worlds are ignored; the one awaited is the world last passed to take_world.
    if (world_type == m_world_type) populate();
}

void WidgetQuestHUD::on_quest_activated_listener(const std::shared_ptr<Quest>& quest, int slot) {
    // Quests of other worlds can raise this event too, and their slot numbers would point at rows
    // now showing the current world.
    if (!quest || quest->WorldType() != WorldManager::CurrentWorld() || !is_slot(m_widgets, slot)) return;
    populate_row(slot);
    refresh();
}

void WidgetQuestHUD::on_quest_removed_listener(const std::shared_ptr<Quest>& quest, int slot, std::string_view) {
    if (!quest || quest->WorldType() != WorldManager::CurrentWorld() || !is_slot(m_widgets, slot)) return;
    if (m_widgets[slot]->Owner().IsActiveSelf()) {
        // Has to precede the refresh below, which looks at the quest still held by each row.
        m_widgets[slot]->dismiss(true);
        m_widgets[slot]->Owner().set_active(false);
    }
    refresh();
}

void WidgetQuestHUD::on_quests_unlocked_listener(Trel::WorldType world_type) {
    if (world_type == WorldManager::CurrentWorld()) refresh();
}

void WidgetQuestHUD::add_listeners() {
    WidgetBase::add_listeners();
    // What rises from the businesses keeps off the quests above them, as off the businesses' own cards.
    if (m_grid) FlyoffVertical::keep_out_of(&m_grid->Owner());
    WorldManager::on_world_changed_event.subscribe(this, &WidgetQuestHUD::on_world_changed_listener);
    ThemeManagerTrel::on_world_atlases_loaded_event.subscribe(this, &WidgetQuestHUD::on_world_atlases_loaded_listener);
    QuestManager::on_quest_activated_event.subscribe(this, &WidgetQuestHUD::on_quest_activated_listener);
    QuestManager::on_quest_removed_event.subscribe(this, &WidgetQuestHUD::on_quest_removed_listener);
    QuestManager::on_quests_unlocked_event.subscribe(this, &WidgetQuestHUD::on_quests_unlocked_listener);
}

void WidgetQuestHUD::remove_listeners() {
    WidgetBase::remove_listeners();
    // Undoes the keep_out_of call in add_listeners, so flyoffs stop avoiding the grid once this
    // widget no longer listens.
    if (m_grid) FlyoffVertical::forget(&m_grid->Owner());
    WorldManager::on_world_changed_event.unsubscribe(this, &WidgetQuestHUD::on_world_changed_listener);
    ThemeManagerTrel::on_world_atlases_loaded_event.unsubscribe(this,
                                                                &WidgetQuestHUD::on_world_atlases_loaded_listener);
    QuestManager::on_quest_activated_event.unsubscribe(this, &WidgetQuestHUD::on_quest_activated_listener);
    QuestManager::on_quest_removed_event.unsubscribe(this, &WidgetQuestHUD::on_quest_removed_listener);
    QuestManager::on_quests_unlocked_event.unsubscribe(this, &WidgetQuestHUD::on_quests_unlocked_listener);
}

// Inside the time-warp offer

void WidgetQuestTimeWarpHUD::describe(Engine::TypeInfo<WidgetQuestTimeWarpHUD>& type) {
    type.base<WidgetBase>()
        .field("m_grid", &WidgetQuestTimeWarpHUD::m_grid)
        .field("m_widgets", &WidgetQuestTimeWarpHUD::m_widgets)
        .field("m_label_message", &WidgetQuestTimeWarpHUD::m_label_message);
}

void WidgetQuestTimeWarpHUD::populate(std::vector<CurrencyDelta> deltas) {
    populate_async(std::move(deltas), CancellationSourceDisable().token());
}

Engine::Task<> WidgetQuestTimeWarpHUD::populate_async(std::vector<CurrencyDelta> deltas,
                                                      Engine::CancellationToken token) {
    const auto quests = QuestManager::CurrentWorldSpecific();
    if (!quests || !quests->IsUnlocked()) {
        // Hides the whole widget, message included, and leaves the rows untouched; the next call
        // with unlocked quests activates it again.
        Owner().set_active(false);
        co_return;
    }
    Owner().set_active(true);
    int will_complete = 0;
    bool has_quest = false;
    // Gathered and awaited together at the end, so one row's icons do not hold up the filling of
    // the next row.
    std::vector<Engine::Task<>> icons;
    for (int slot = 0; slot < static_cast<int>(m_widgets.size()); ++slot) {
        const auto& row = m_widgets[slot];
        if (!row) continue;
        const auto quest = quests->get_quest(slot);
        if (!quest) {
            // Dismissed, so that it forgets the quest that it showed before.
            row->dismiss(true);
            row->Owner().set_active(false);
            continue;
        }
        has_quest = true;
        row->Owner().set_active(true);
        row->show(true);
        // The preview is set before the row's icons have loaded.
        icons.push_back(row->populate_async(quest, deltas));
        if (row->WillComplete()) ++will_complete;
    }
    if (m_grid) {
        m_grid->Owner().set_active(has_quest);
        if (has_quest) m_grid->reposition();
    }
    // The last text takes the count as its argument: if two of three quests would complete, it
    // receives 2. Zero and one have texts of their own without a number.
    if (!has_quest) {
        UIHelper::set_loc({m_label_message}, "DESCRIPTION_TIME_WARP_QUEST_03");
    } else if (will_complete == 0) {
        UIHelper::set_loc({m_label_message}, "DESCRIPTION_TIME_WARP_QUEST_00");
    } else if (will_complete == 1) {
        UIHelper::set_loc({m_label_message}, "DESCRIPTION_TIME_WARP_QUEST_01");
    } else {
        UIHelper::set_loc({m_label_message}, "DESCRIPTION_TIME_WARP_QUEST_02", will_complete);
    }
    // Rows, grid and message are already set at this point, so the wait concerns the icons alone.
    co_await Engine::when_all(std::move(icons));
    (void)token;
}

}  // namespace Trel
