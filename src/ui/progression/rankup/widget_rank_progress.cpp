/*
 * Drives the rank progress bar of the current world, with its ticks, rank-up displays and
 * unclaimed-quest fill. populate takes a value and a maximum and lays out the ticks, while refresh
 * works out what is visible from the rank manager, the active screens and the quests. Rank and
 * world changes populate again because the maximum may differ; progress, quest and screen events
 * only refresh. m_value and m_value_max carry the populated numbers over to refresh, so they have
 * to be current before it runs.
 */
#include "ui/progression/rankup/widget_rank_progress.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/progression/rankup/popup_rank_up.h"

namespace Trel {

namespace {

// Built on the first call and then reused, so it does not depend on the initialisation order of
// other globals.
const ScreenID& screen_choose_business() {
    static const ScreenID id = ScreenID::from_name("ScreenChooseBusiness");
    return id;
}

const ScreenID& screen_lucky_event_video_offer() {
    static const ScreenID id = ScreenID::from_name("ScreenLuckyEventVideoOffer");
    return id;
}

// Compares resource paths, so a screen can be recognised without including its class. A null
// screen matches nothing.
bool is_screen(const Engine::Ref<ScreenBase>& screen, const ScreenID& id) {
    return screen && screen->ResourceFilePath() == id.FilePath();
}

}  // namespace

void WidgetRankProgress::describe(Engine::TypeInfo<WidgetRankProgress>& type) {
    type.base<WidgetProgressBar>()
        .field("m_display_rank_up_available", &WidgetRankProgress::m_display_rank_up_available)
        .field("m_display_highest_rank", &WidgetRankProgress::m_display_highest_rank)
        .field("m_displays_rank_unavailable", &WidgetRankProgress::m_displays_rank_unavailable)
        .field("m_grid_ticks", &WidgetRankProgress::m_grid_ticks)
        .field("m_ticks", &WidgetRankProgress::m_ticks)
        .field("m_sprite_bar", &WidgetRankProgress::m_sprite_bar)
        .field("m_anchor_hint", &WidgetRankProgress::m_anchor_hint)
        .field("m_display_progress_text", &WidgetRankProgress::m_display_progress_text)
        .field("m_icon_festival_reward", &WidgetRankProgress::m_icon_festival_reward)
        .field("m_sprite_fill_unclaimed", &WidgetRankProgress::m_sprite_fill_unclaimed)
        .method("on_rank_up_click", &WidgetRankProgress::on_rank_up_click)
        .method("on_festival_rewards_click", &WidgetRankProgress::on_festival_rewards_click);
}

void WidgetRankProgress::on_enable() {
    WidgetProgressBar::on_enable();
    // Events may have changed the rank while the widget was disabled, so the numbers are read
    // again on every enable.
    populate_current_world();
}

void WidgetRankProgress::populate_current_world() {
    const auto ranks = PlayerRankManager::CurrentWorldSpecific();
    // Without a manager or a requirement the bar keeps its previous content.
    if (ranks && ranks->PrestigeRequirement() != 0) populate(ranks->RankProgress(), ranks->PrestigeRequirement());
}

void WidgetRankProgress::populate(double value, double value_max, std::string progress_override_format) {
    // A zero maximum would make the fill a division by zero, so the call is ignored and the old
    // numbers stay.
    if (value_max == 0) return;
    stop_tweens();
    // Stored before the base call, so a refresh made during it would already see the new pair.
    m_value = value;
    m_value_max = value_max;
    WidgetProgressBar::populate(value, value_max, std::move(progress_override_format));
    layout_ticks(static_cast<int>(value_max));
}

void WidgetRankProgress::layout_ticks(int maximum) {
    for (int i = 0; i < static_cast<int>(m_ticks.size()); ++i) {
        // Ticks separate the steps, so one fewer than the maximum is shown: 5 activates indexes 0
        // to 3, and 1 activates none. A maximum beyond the number of bound ticks simply shows them
        // all.
        if (m_ticks[i]) m_ticks[i]->set_active(i < maximum - 1);
    }
    if (!m_grid_ticks || maximum <= 0) return;
    // A bar 300 wide with a maximum of 5 gets cells of 60. The width and the active ticks must be
    // settled before reposition, which arranges the grid from them.
    if (m_sprite_bar) m_grid_ticks->set_cell_width(static_cast<float>(m_sprite_bar->Width() / maximum));
    m_grid_ticks->reposition();
}

void WidgetRankProgress::refresh() {
    WidgetProgressBar::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    const auto ranks = PlayerRankManager::get_world_specific(world);
    // Without a rank manager the displays below stay as they were.
    if (!ranks) return;
    const bool can = ranks->CanPrestige();
    // The rank-up is held back while either of these screens is active; on_screen_show_listener
    // refreshes when one of them or a home screen shows, which keeps this state up to date.
    const bool is_blocked = ScreenManager::is_active(screen_lucky_event_video_offer()) ||
                            ScreenManager::is_active(screen_choose_business());
    const bool shown = world == WorldType::Main && can && !is_blocked;
    // The settings are checked before RankMax is read; without them no rank counts as the highest.
    const bool is_highest = TrelSettings::Data() && ranks->Rank() >= TrelSettings::RankMax();
    if (m_display_rank_up_available) m_display_rank_up_available->set_active(shown && !is_highest);
    if (m_display_highest_rank) m_display_highest_rank->set_active(shown && is_highest);
    // These follow shown, not can: a rank that is ready but blocked, or in another world, still
    // displays as unavailable. The progress text goes by can alone, so in that case both the text
    // and the rank-up displays are off.
    for (const auto& display : m_displays_rank_unavailable) {
        if (display) display->set_active(!shown);
    }
    if (m_display_progress_text) m_display_progress_text->set_active(!can);

    if (world != WorldType::Main && m_icon_festival_reward) {
        std::string icon;
        if (const auto rewards = FestivalRewardManager::get_world_specific(world)) {
            for (const auto& tier : rewards->FestivalRewardTiers()) {
                // The loop does not stop at a match, so if several tiers share the rank, the last
                // one supplies the icon.
                if (tier && tier->Rank() == ranks->Rank()) icon = tier->IconUnclaimed();
            }
        }
        m_icon_festival_reward->set_sprite(icon);
    }
    if (m_sprite_fill_unclaimed) {
        m_sprite_fill_unclaimed->Owner().set_active(!can);
        const auto quests = QuestManager::get_world_specific(world);
        const double unclaimed = quests ? quests->NumCompleteQuests() : 0;
        // Adds completed quests to the claimed ones: 3 claimed and 1 complete out of 5 fill 0.8,
        // while 4 and 3 would give 1.4 and are capped at 1. Before the first populate the maximum
        // is 0 and the fill is left alone.
        if (m_value_max > 0)
            m_sprite_fill_unclaimed->set_fill_amount(
                static_cast<float>(std::min(1.0, (m_value + unclaimed) / m_value_max)));
    }
}

void WidgetRankProgress::on_rank_up_click() {
    PopupManager::show(PopupID::from_class<PopupRankUp>());
}

void WidgetRankProgress::on_festival_rewards_click() {
    // Identified by name, so the popup's class need not be included here.
    PopupManager::show(PopupID::from_name("PopupFestivalRewards"));
}

void WidgetRankProgress::on_rank_changed_listener(Trel::WorldType, int, int,
                                                  const std::vector<std::shared_ptr<RewardBase>>&) {
    // The event's arguments are ignored: both progress and requirement are read again for the
    // current world, so an event from another world does no more than repeat the same numbers.
    populate_current_world();
}

void WidgetRankProgress::on_world_changed_listener(Trel::WorldType) {
    populate_current_world();
}

void WidgetRankProgress::on_rank_progress_changed_listener(Trel::WorldType world, int progress) {
    // The bar shows the current world: a festival's reset to 0 must not empty the main world's bar.
    if (world != WorldManager::CurrentWorld()) return;
    // This path bypasses populate, so m_value is updated by hand; otherwise refresh would compute
    // the unclaimed fill from the old progress.
    m_value = progress;
    set_value(progress);
    refresh();
}

void WidgetRankProgress::on_quest_activated_listener(const std::shared_ptr<Quest>&, int) {
    // The count of complete quests may differ now, but the bar's value and maximum do not depend
    // on it.
    refresh();
}

void WidgetRankProgress::on_quest_progress_listener(const std::shared_ptr<Quest>& quest, double) {
    // Partial progress leaves the number of complete quests unchanged, so the refresh waits for
    // completion.
    if (quest && quest->IsComplete()) refresh();
}

void WidgetRankProgress::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // The two blocking screens hide the rank-up offer when they show, and returning to a home
    // screen can bring it back.
    if (ScreenManager::is_home_screen(screen) || is_screen(screen, screen_lucky_event_video_offer()) ||
        is_screen(screen, screen_choose_business()))
        refresh();
}

void WidgetRankProgress::add_listeners() {
    // Every subscription here has its counterpart in remove_listeners; add or remove them in
    // pairs, or an event would go on calling a widget that has stopped listening.
    WidgetProgressBar::add_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &WidgetRankProgress::on_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(
        this, &WidgetRankProgress::on_rank_progress_changed_listener);
    WorldManager::on_world_changed_event.subscribe(this, &WidgetRankProgress::on_world_changed_listener);
    QuestManager::on_quest_activated_event.subscribe(this, &WidgetRankProgress::on_quest_activated_listener);
    Quest::on_quest_progress_event.subscribe(this, &WidgetRankProgress::on_quest_progress_listener);
    ScreenBase::on_screen_show_event.subscribe(this, &WidgetRankProgress::on_screen_show_listener);
}

void WidgetRankProgress::remove_listeners() {
    WidgetProgressBar::remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this, &WidgetRankProgress::on_rank_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &WidgetRankProgress::on_rank_progress_changed_listener);
    WorldManager::on_world_changed_event.unsubscribe(this, &WidgetRankProgress::on_world_changed_listener);
    QuestManager::on_quest_activated_event.unsubscribe(this, &WidgetRankProgress::on_quest_activated_listener);
    Quest::on_quest_progress_event.unsubscribe(this, &WidgetRankProgress::on_quest_progress_listener);
    ScreenBase::on_screen_show_event.unsubscribe(this, &WidgetRankProgress::on_screen_show_listener);
}

}  // namespace Trel
