/*
 * Shows one tutorial at a time, from an asynchronous load to its dismissal, and keeps in the save
 * which classes are complete. One load handle is the state that the rest hangs on: `show` fills
 * it, and a failed load or the dismissal listener empties it, so a request made in between is
 * dropped rather than queued. `setup` has to run before that, since it subscribes the listeners
 * that turn a dismissal into a completion. Popup events lead to a check on the next frame, which
 * hides the current tutorial while something else covers it and brings it back later.
 */
#include "game/guidance/tutorials/tutorial_manager.h"

#include <charconv>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/views/activity_indicator.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_NAME = "TutorialManager";

// The popup that was on top when the current tutorial showed (none over a screen): the one that it belongs to.
Engine::Ref<PopupBase> s_popup_of_tutorial;
// A popup that a tap on what the current tutorial points at opened, while it is up.
Engine::Ref<PopupBase> s_popup_of_target;
// The pending call of `cover_or_uncover`, handed to the UI manager with each request.
Engine::RoutineHandle s_wait_to_cover;

// Hides a tutorial that leaves the rest of the UI usable while a popup that came after it is on top, or a screen over
// the one that it speaks of, and brings it back, pointing at its target again, once that has gone. Hidden, it still
// hears what ends it.
void cover_or_uncover() {
    // Emptied before the early returns below, because the wait that it stood for is over whichever
    // way this call ends.
    s_wait_to_cover = {};
    const TutorialManager::Tutorial current = TutorialManager::CurrentTutorial();
    if (!current || current->IsDismissInProgress()) return;
    // One with a backdrop holds the rest of the UI still: what opens over it, it opened itself, and it speaks of it,
    // unless the player opened it through the widget that it lifts; then it is hidden until no popup covers it.
    if (current->BackdropType() != BackdropType::Invalid && !s_popup_of_target && !current->IsTombstoned()) return;
    // A popup on its way in or out says so again when it is done.
    if (PopupManager::is_any_transitioning()) return;
    const Engine::Ref<PopupBase> top = PopupManager::get_active();
    // Say the tutorial showed over popup A. When B opens on top of A, `top` is B and the tutorial
    // is covered; when B goes, `top` is A again and it is not. With no popup up, only another
    // screen can cover it.
    const bool is_covered = (top && top != s_popup_of_tutorial) || current->is_under_another_screen();
    // Both branches also test the present state, so running this again with nothing changed does
    // nothing.
    if (is_covered && !current->IsTombstoned()) {
        current->tombstone();
    } else if (!is_covered && current->IsTombstoned()) {
        current->resurrect(UISource::PopupManagerResurrect);
    }
}

// Every change that may cover or uncover the tutorial comes through here instead of calling the
// check directly. Without a UI manager nothing is scheduled, and the tutorial stays as it is until
// the next change.
void wait_to_cover() {
    // A tutorial that ends on this popup does so among the popup's own listeners: the next frame tells.
    if (UIManager::Data()) UIManager::ui_wait_to_call(&cover_or_uncover, s_wait_to_cover, 0);
}

// Ties a new popup to the tutorial's target by the object last pressed: if the tutorial points at
// it, the popup counts as opened through the target. That is what lets `cover_or_uncover` hide a
// tutorial with a backdrop. A tutorial already hidden claims no popup, and the popup that it
// belongs to is never taken for one.
void on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    const TutorialManager::Tutorial current = TutorialManager::CurrentTutorial();
    const Engine::Ref<Engine::SceneObject>& pressed = Engine::KitTouches::Last().pressed;
    if (current && !current->IsTombstoned() && popup && popup != s_popup_of_tutorial && pressed &&
        current->points_at(*pressed))
        s_popup_of_target = popup;
    wait_to_cover();
}

void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup) {
    // A tutorial with a backdrop that was hidden for this popup still gets through the check after
    // this is cleared, because being tombstoned is enough there; so it can come back.
    if (popup && popup == s_popup_of_target) s_popup_of_target = nullptr;
    wait_to_cover();
}

}  // namespace

void TutorialManager::describe(Engine::TypeInfo<TutorialManager>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_tutorials_root", &TutorialManager::m_tutorials_root)
        .field("m_tutorial_step_delay_seconds", &TutorialManager::m_tutorial_step_delay_seconds);
}

void TutorialManager::on_create() {
    ManagerSingleton::on_create();
}

// Each listener is unsubscribed before it is subscribed, so that a second call does not leave it
// subscribed twice. The scripts register even without a manager instance, but the heartbeat needs
// one to run on.
void TutorialManager::setup() {
    TutorialBase::on_tutorial_show_event.unsubscribe(&on_tutorial_show_listener);
    TutorialBase::on_tutorial_show_event.subscribe(&on_tutorial_show_listener);
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
    PopupBase::on_popup_show_event.unsubscribe(&on_popup_show_listener);
    PopupBase::on_popup_show_event.subscribe(&on_popup_show_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(&on_popup_dismiss_listener);
    PopupBase::on_popup_dismiss_event.subscribe(&on_popup_dismiss_listener);
    if (Data()) Data()->patch();
    register_tutorials();
    if (Data()) start_coroutine(heartbeat_routine(), s_heartbeat);
}

// An empty list counts as not gathered, so setting an empty one brings back the gathered classes.
// The reference, and the pointers that `find_class` takes from it, hold only until the list is
// replaced.
const std::vector<TutorialClass>& TutorialManager::TutorialTypes() {
    if (!s_tutorial_types || s_tutorial_types->empty()) s_tutorial_types = gather_tutorial_classes();
    return *s_tutorial_types;
}

void TutorialManager::register_tutorials() {
    // Forgetting the earlier registrations makes a repeated `setup` call each class's register
    // function again.
    s_is_tutorial_registered.clear();
    for (const TutorialClass& tutorial_class : TutorialTypes()) register_tutorial(tutorial_class);
}

void TutorialManager::register_tutorial(const TutorialClass& tutorial_class) {
    // The name is the key, so a class listed twice registers once.
    if (s_is_tutorial_registered.contains(tutorial_class.name)) return;
    // A class without a public static `register` is left out, and may be tried again.
    if (!tutorial_class.register_function) return;
    tutorial_class.register_function();
    s_is_tutorial_registered[std::string(tutorial_class.name)] = true;
}

// Beats once a second, the first time a second after the start, and has no end of its own.
Engine::Routine TutorialManager::heartbeat_routine() {
    while (true) {
        co_await Engine::Wait::seconds(1);
        on_tutorial_heartbeat_event.raise();
    }
}

const TutorialClass* TutorialManager::find_class(std::string_view class_name) {
    const auto& types = TutorialTypes();
    const auto found = std::ranges::find(types, class_name, &TutorialClass::name);
    return found == types.end() ? nullptr : &*found;
}

// Showing and completion

void TutorialManager::show(std::string_view class_name, const TutorialID& tutorial_id) {
    // The handle is valid from the start of the load until the dismissal, so this also refuses a
    // second request while the first is still loading.
    if (s_current_tutorial_handle.IsValid() || is_complete(class_name)) return;
    if (!Data())
        return DebugManager::log_error("TutorialManager: there is no manager to show " + std::string(class_name));
    // Stopped again by `on_tutorial_loaded`, or just below when no load could be started.
    ActivityIndicator::start();
    s_current_tutorial_handle = ResourceManager::create_async<TutorialBase>(tutorial_id, Data()->m_tutorials_root);
    if (!s_current_tutorial_handle.IsValid()) return ActivityIndicator::stop();
    // Attached only after the handle is stored: the callback ignores a handle that is not the
    // current one.
    s_current_tutorial_handle.when_done(&on_tutorial_loaded);
}

void TutorialManager::on_tutorial_loaded(const Engine::LoadHandle<TutorialBase>& handle) {
    if (handle != s_current_tutorial_handle) return;
    ActivityIndicator::stop();
    if (AsyncOperationHelper::has_result(handle)) return handle.Result()->show({UISource::TutorialManager});
    // A handle kept after a failed load would refuse every later tutorial of the run.
    DebugManager::log_error(SYSTEM_NAME, "could not load the tutorial; it is not shown");
    release_handle();
}

void TutorialManager::release_handle() {
    // The static is emptied before the release, so whatever the release sets off already finds no
    // current tutorial.
    std::exchange(s_current_tutorial_handle, {}).release();
}

// Null while the load is under way or after it failed. A tombstoned tutorial is still returned;
// `get_active` is the one that leaves it out.
TutorialManager::Tutorial TutorialManager::CurrentTutorial() {
    const auto& handle = s_current_tutorial_handle;
    if (!handle.IsValid() || !AsyncOperationHelper::has_result(handle)) return nullptr;
    return handle.Result();
}

TutorialManager::Tutorial TutorialManager::get_active() {
    const Tutorial current = CurrentTutorial();
    return current && !current->IsTombstoned() ? current : nullptr;
}

void TutorialManager::on_tutorial_show_listener(const Tutorial& tutorial) {
    const Tutorial current = CurrentTutorial();
    const std::string name = tutorial ? tutorial->Owner().Name() : "<null>";
    if (current && current == tutorial) {
        // With null here, any popup on top counts as covering the tutorial.
        s_popup_of_tutorial = tutorial->speaks_of_popup_on_top() ? PopupManager::get_active() : nullptr;
        wait_to_cover();
    }
    // A show that does not match the loaded tutorial is only logged; nothing is dismissed or
    // replaced.
    if (!current) {
        DebugManager::log_error(fmt::format("TutorialManager: Improper Tutorial Showing: {0}", name));
    } else if (current != tutorial) {
        DebugManager::log_error(
            fmt::format("TutorialManager: Premature Tutorial: {0} Still Showing: {1}", name, current->Owner().Name()));
    }
}

void TutorialManager::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (!tutorial) return;
    const Tutorial current = CurrentTutorial();
    if (current != tutorial) {
        const std::string current_name = current ? current->ClassName() : "<null>";
        return DebugManager::log_error(fmt::format("TutorialManager: Bad Tutorial Dismissal: {0} Still Showing: {1}",
                                                   tutorial->ClassName(), current_name));
    }
    // Completion comes before the release, so its listeners still find this tutorial as the
    // current one. A `show` called straight from such a listener is therefore dropped, as the
    // handle is still held.
    complete_tutorial(tutorial->ClassName(), tutorial);
    release_handle();
    s_popup_of_tutorial = nullptr;
    s_popup_of_target = nullptr;
}

void TutorialManager::complete_tutorial(std::string_view class_name, const Tutorial& tutorial) {
    const std::string key = get_save_key(class_name);
    if (SaveSystem::get_bool(key)) return;
    // Written before the event, so that a listener asking `is_complete` gets true.
    SaveSystem::set_bool(key, true);
    on_tutorial_complete_event.raise(tutorial, class_name);
}

// A tutorial on screen is dismissed and becomes complete through the dismissal listener. One that
// is not is marked at once, and its event carries a null tutorial.
void TutorialManager::skip(std::string_view class_name) {
    if (is_complete(class_name)) return;
    const Tutorial current = CurrentTutorial();
    if (current && is_active(class_name)) return current->dismiss(UISource::TutorialSkip);
    complete_tutorial(class_name, nullptr);
}

bool TutorialManager::dismiss_active() {
    const Tutorial current = CurrentTutorial();
    if (!current) return false;
    current->dismiss(UISource::TutorialManager);
    return true;
}

void TutorialManager::finish_dismissal() {
    if (const Tutorial current = CurrentTutorial()) current->finish_dismiss();
}

bool TutorialManager::navigate_backwards() {
    const Tutorial current = CurrentTutorial();
    return !current || current->navigate_backwards();
}

void TutorialManager::keep_over(const Engine::Ref<PopupBase>& popup) {
    if (!CurrentTutorial() || !popup) return;
    s_popup_of_tutorial = popup;
    // A popup cannot be both the one spoken of and the one opened through the target. If the
    // tutorial was already hidden for it, the check that follows finds it uncovered and brings it
    // back.
    if (popup == s_popup_of_target) s_popup_of_target = nullptr;
    wait_to_cover();
}

void TutorialManager::look_again_at_what_covers() {
    wait_to_cover();
}

void TutorialManager::validate_disable_input_requests() {
    if (const Tutorial current = CurrentTutorial()) current->validate_disable_input_requests();
}

// Queries

bool TutorialManager::is_complete(std::string_view class_name) {
    return SaveSystem::get_bool(get_save_key(class_name));
}

// This query can write to the save. With step 00 complete and step 01 not, it clears 00 and
// returns false, so the chain starts over from 00.
bool TutorialManager::is_complete(std::string_view class_name, std::string_view later_class_name) {
    if (is_complete(later_class_name)) return is_complete(class_name);
    set_complete(class_name, false);
    return false;
}

// Writes the flag alone, without the completion event that `complete_tutorial` raises.
void TutorialManager::set_complete(std::string_view class_name, bool is_complete) {
    SaveSystem::set_bool(get_save_key(class_name), is_complete);
}

bool TutorialManager::has_started(std::string_view class_name) {
    return is_complete(class_name) || is_active(class_name);
}

bool TutorialManager::is_active(std::string_view class_name) {
    const Tutorial current = CurrentTutorial();
    if (!current) return false;
    const TutorialClass* tutorial_class = find_class(class_name);
    // The class's own test decides when there is one; the plain name comparison serves classes
    // that are not listed or have no test.
    if (tutorial_class && tutorial_class->is_instance) return tutorial_class->is_instance(*current);
    return current->ClassName() == class_name;
}

// `TutorialFestival_00` gives `TutorialManager::TutorialFestival_00`. Progress is stored under
// this key, so renaming a class or changing the prefix loses what was saved.
std::string TutorialManager::get_save_key(std::string_view class_name) {
    const auto found = s_save_keys.find(class_name);
    if (found != s_save_keys.end()) return found->second;
    std::string key = std::string(SAVE_KEY_TUTORIAL_PREFIX).append(class_name);
    s_save_keys.emplace(std::string(class_name), key);
    return key;
}

std::string TutorialManager::get_save_key(const Tutorial& tutorial) {
    return tutorial ? get_save_key(tutorial->ClassName()) : std::string();
}

bool TutorialManager::is_any_recent() {
    const double now = TimeManager::SecondsInGame();
    const double shown = UIBase::get_time_show(UIBase::CLASS_NAME_TUTORIAL);
    const double dismissed = UIBase::get_time_dismiss(UIBase::CLASS_NAME_TUTORIAL);
    // A negative time is skipped as no time at all. Shown at 10.0, a tutorial is recent at 10.5
    // but no longer at 10.75, as the comparison is strict.
    return (shown >= 0 && now - shown < TUTORIAL_BUFFER) || (dismissed >= 0 && now - dismissed < TUTORIAL_BUFFER);
}

bool TutorialManager::is_ui_busy(bool include_input) {
    // A tutorial that is still loading does not count, only one on screen.
    if (TimeManager::IsPaused() || is_any_active()) return true;
    if (include_input && Engine::KitTouches::HeldCount() > 0) return true;
    if (UIManager::Data() && UIManager::IsLoading()) return true;
    return ScreenManager::IsLoadingDLCScreenActive() || PopupManager::is_any_transitioning() ||
           ScreenManager::is_any_transitioning() || PopupManager::is_any_active(true) ||
           PopupManager::is_any_recent(static_cast<float>(TUTORIAL_BUFFER)) || PopupManager::IsPopupPending();
}

// Chains: a class is named `Tutorial<Chain>_<NN>`.

std::string TutorialManager::get_chain_name(const Tutorial& tutorial) {
    return tutorial ? get_chain_name(tutorial->ClassName()) : std::string();
}

// `TutorialFestival_01` gives `TutorialFestival`; a name without an underscore is its own chain.
std::string TutorialManager::get_chain_name(std::string_view class_name) {
    const auto found = s_chain_names.find(class_name);
    if (found != s_chain_names.end()) return found->second;
    std::string chain(class_name.substr(0, class_name.find('_')));
    s_chain_names.emplace(std::string(class_name), chain);
    return chain;
}

int TutorialManager::get_index_in_chain(const Tutorial& tutorial) {
    return tutorial ? get_index_in_chain(tutorial->ClassName()) : -1;
}

int TutorialManager::get_index_in_chain(std::string_view class_name) {
    const auto found = s_chain_indexes.find(class_name);
    if (found != s_chain_indexes.end()) return found->second;
    const std::size_t separator = class_name.find('_');
    int index = -1;
    const std::string_view digits = separator == std::string_view::npos ? "" : class_name.substr(separator + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest of the name has to be a number: `_01` gives 1, while `_01b` stops early and
    // gives -1, as does a name with no underscore.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        DebugManager::log_error(SYSTEM_NAME, "Could not parse tutorial chain index");
        return -1;
    }
    // Only successes are cached, so a name that cannot be parsed logs an error on each call.
    s_chain_indexes.emplace(std::string(class_name), index);
    return index;
}

void TutorialManager::toggle_all_tutorials(bool is_complete, std::string_view prefix, std::string_view exclusion) {
    if (TutorialTypes().empty()) return;
    for (const TutorialClass& tutorial_class : TutorialTypes()) {
        const std::string_view name = tutorial_class.name;
        // The exclusion wins over the prefix: with prefix `TutorialFestival` and exclusion
        // `TutorialFestival_01`, step 00 is set and step 01 is left alone. An empty prefix matches
        // every class.
        if (name.empty() || (!exclusion.empty() && name.starts_with(exclusion))) continue;
        if (!prefix.empty() && !name.starts_with(prefix)) continue;
        set_complete(name, is_complete);
    }
    if (const Tutorial current = CurrentTutorial()) current->dismiss(UISource::TutorialManager);
}

void TutorialManager::rearm(std::string_view class_name) {
    set_complete(class_name, false);
    const TutorialClass* tutorial_class = find_class(class_name);
    if (!tutorial_class || !tutorial_class->register_function) return;
    // Without this, `register_tutorial` would take the class for registered and return early.
    s_is_tutorial_registered.erase(std::string(class_name));
    register_tutorial(*tutorial_class);
}

// The game's manager

void TutorialManagerTrel::describe(Engine::TypeInfo<TutorialManagerTrel>& type) {
    type.base<TutorialManager>();
}

void TutorialManagerTrel::reset_world(WorldType world_type) {
    // Only a festival world has festival lessons to bring back.
    if (world_type == WorldType::Main || world_type == WorldType::Invalid) return;
    rearm(CLASS_NAME_FESTIVAL_00);
    // A stored count of 2 still re-arms the second lesson, and 3 does not; the first lesson comes
    // back on each festival reset.
    if (SaveSystem::get_int(SAVE_KEY_FESTIVAL_01_SHOW_COUNT) <= FESTIVAL_01_MAX_SHOWS) rearm(CLASS_NAME_FESTIVAL_01);
}

}  // namespace Trel
