/*
 * Introduces festivals in three steps: the news that they are open, a welcome on entering a
 * festival world, and how to play. Each is armed by register_tutorial, waits on static listeners
 * and drops them before it shows. The first tries again on each heartbeat until festivals are
 * unlocked and the map is free. The second starts from a world change, and the third from the
 * dismissal of the second, with its number of showings kept in the save.
 */
#include "game/guidance/tutorials/scripts/tutorial_events.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "game/content/resources/task_operation.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

// Events are open

void TutorialEventsUnlocked_00::describe(Engine::TypeInfo<TutorialEventsUnlocked_00>& type) {
    // The field names are plain strings, so renaming a member does not rename them along with it.
    type.base<TutorialBase>()
        .field("m_animation", &TutorialEventsUnlocked_00::m_animation)
        .field("m_animation_clip_outro", &TutorialEventsUnlocked_00::m_animation_clip_outro);
}

void TutorialEventsUnlocked_00::register_tutorial() {
    // Festivals already open at registration leave nothing to announce, so the step is armed only
    // while they are still shut.
    if (TutorialManager::is_complete<TutorialEventsUnlocked_00>() || FestivalManager::IsUnlocked()) return;
    // Clearing first keeps a repeated registration from adding the same listeners twice.
    unsubscribe();
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&on_player_rank_progress_changed_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialEventsUnlocked_00::unsubscribe() {
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&on_player_rank_progress_changed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

bool TutorialEventsUnlocked_00::CanPrestige() {
    const auto& ranks = PlayerRankManager::CurrentWorldSpecific();
    // Without ranks for the current world the answer is simply no.
    return ranks && ranks->CanPrestige();
}

// Both arguments are ignored: the check reads the ranks of the current world, even if the event
// speaks of another.
void TutorialEventsUnlocked_00::on_player_rank_progress_changed_listener(WorldType, int) {
    if (CanPrestige()) unsubscribe_and_show();
}

void TutorialEventsUnlocked_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen && screen.as<ScreenMap>() && CanPrestige()) unsubscribe_and_show();
}

void TutorialEventsUnlocked_00::unsubscribe_and_show() {
    // Returning here or on the next line keeps all three subscriptions, so a later event or
    // heartbeat tries again.
    if (!FestivalManager::IsUnlocked() || !TutorialLookup::IsMapIdle()) return;
    if (TutorialLookup::is_busy(true)) return;
    // Dropped before the show, so an event raised while the step opens cannot start it a second
    // time.
    unsubscribe();
    TutorialManager::show<TutorialEventsUnlocked_00>();
}

void TutorialEventsUnlocked_00::on_dismiss_start() {
    // The first call marks the step and starts the outro; a later call finds the mark and goes
    // straight to the base, so the outro is not started again.
    if (is_dismissed) return TutorialBase::on_dismiss_start();
    is_dismissed = true;
    float length = 0;
    // If either is missing, length stays 0 and no outro plays. With a clip of 0.8 seconds, the
    // wait asked for below is 0.8.
    if (m_animation && m_animation_clip_outro) {
        m_animation->set_clip(m_animation_clip_outro);
        m_animation->play(m_animation_clip_outro);
        length = m_animation_clip_outro->Length();
    }
    // Not on screen any more, it cannot wait: it goes at once.
    if (!wait_to_dismiss(length, Source::Tutorial)) TutorialBase::on_dismiss_start();
}

// The festival's welcome

void TutorialFestival_00::describe(Engine::TypeInfo<TutorialFestival_00>& type) {
    type.base<TutorialBase>().field("m_icon_vorsk", &TutorialFestival_00::m_icon_vorsk);
}

void TutorialFestival_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialFestival_00>()) return;
    WorldManager::on_world_changed_event.unsubscribe(&on_world_changed_listener);
    WorldManager::on_world_changed_event.subscribe(&on_world_changed_listener);
}

void TutorialFestival_00::on_world_changed_listener(WorldType world) {
    // Every world other than Main and Invalid counts as a festival world here.
    if (world != WorldType::Main && world != WorldType::Invalid) unsubscribe_and_show();
}

void TutorialFestival_00::unsubscribe_and_show() {
    // Unsubscribed without further checks, so one registration gives at most one welcome from a
    // world change.
    WorldManager::on_world_changed_event.unsubscribe(&on_world_changed_listener);
    TutorialManager::show<TutorialFestival_00>();
}

Engine::AsyncHandle<> TutorialFestival_00::load_assets_async(const Args&) {
    const auto lineages = LineageEnums::get_lineages(WorldManager::CurrentWorld());
    // With no icon or no lineage there is no portrait to load, and an empty handle is returned.
    // This check also has to come before front(), which needs at least one element.
    if (!m_icon_vorsk || lineages.empty()) return {};
    const Trel::ResourceID bust = VorskManager::get_vorsk_texture_name(lineages.front(), VorskTextureType::Bust);
    return TaskOperation<>::start(m_icon_vorsk->set_texture_async(bust), "TutorialFestival_00.load_assets_async");
}

void TutorialFestival_00::on_show_start() {
    TutorialBase::on_show_start();
    // The key ends in the enumerator's name: a world called Foo gives TUTORIAL_FESTIVAL_00_Foo.
    // Renaming an enumerator therefore changes the text that is looked up.
    const std::string key =
        fmt::format(fmt::runtime(LOCALIZATION_KEY_FORMAT), Engine::enum_name(WorldManager::CurrentWorld()));
    UIHelper::set_loc(LabelsTextStep(), key);
}

// How a festival is played

void TutorialFestival_01::describe(Engine::TypeInfo<TutorialFestival_01>& type) {
    type.base<TutorialBase>().field("m_label_how_to_play", &TutorialFestival_01::m_label_how_to_play);
}

int TutorialFestival_01::ShowCount() {
    return SaveSystem::get_int(SAVE_KEY_SHOW_COUNT);
}

void TutorialFestival_01::set_show_count(int count) {
    SaveSystem::set_int(SAVE_KEY_SHOW_COUNT, count);
}

void TutorialFestival_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialFestival_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialFestival_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialFestival_00>()) unsubscribe_and_show();
}

void TutorialFestival_01::unsubscribe_and_show() {
    // Comes before the choice below, so the listener is gone whether the step is shown or skipped.
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    // With a limit of 3, stored counts of 0, 1 and 2 still show the step; at 3 it is skipped
    // instead.
    if (ShowCount() < MAX_SHOW_COUNT) return TutorialManager::show<TutorialFestival_01>();
    TutorialManager::skip<TutorialFestival_01>();
}

void TutorialFestival_01::on_show_start() {
    TutorialBase::on_show_start();
    // Counted when the showing starts, not when it is dismissed, so one that is cut short uses up
    // a turn as well.
    set_show_count(ShowCount() + 1);
    UIHelper::set_loc(m_label_how_to_play, LOCALIZATION_KEY_HOW_TO_PLAY,
                      FestivalManager::get_display_name(WorldManager::CurrentWorld()));
}

}  // namespace Trel
