/*
 * Creates popups on demand, keeps them for reuse and orders those on screen in a stack. `show`
 * finds or creates a popup and loads its assets; as the show starts, `on_popup_show_start`
 * tombstones the old top and puts the new one above it. When a dismissal completes, the popup
 * below is resurrected, or else a pending popup gets its turn. Pending popups wait in a list of
 * their own until tutorials, screens, the HUD and other popups leave room. `setup` must run first,
 * since it connects these listeners.
 */
#include "ui/core/popups/popup_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_confirmation.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/views/activity_indicator.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/toasts/toast_base.h"

namespace Trel {

using Engine::LoadHandle;

namespace {

// An absent text becomes an empty argument and is not left out, so a confirmation passes five
// arguments whichever texts are given.
Engine::Arg to_arg(PopupManager::Text text) {
    return text ? Engine::Arg(*text) : Engine::Arg();
}

template <class Event, class Listener>
void subscribe_once(Event& event, Listener listener) {
    // Unsubscribing first lets `setup` run again without a listener being called twice for one
    // event.
    event.unsubscribe(listener);
    event.subscribe(listener);
}

}  // namespace

void PopupManager::describe(Engine::TypeInfo<PopupManager>& type) {
    type.base<Engine::Component>()
        .field("m_popups_root", &PopupManager::m_popups_root)
        .field("m_popup_confirmation_id", &PopupManager::m_popup_confirmation_id)
        .field("m_popup_generic_message_id", &PopupManager::m_popup_generic_message_id)
        .field("m_popup_quit_id", &PopupManager::m_popup_quit_id)
        .field("m_global_dismiss_delay", &PopupManager::m_global_dismiss_delay);
}

void PopupManager::setup() {
    subscribe_once(TimeManager::on_unpause_event, &on_unpause_listener);
    subscribe_once(PopupBase::on_popup_dismiss_event, &on_popup_dismiss_listener);
    subscribe_once(SaveSystem::on_save_system_load_started_event, &on_save_system_load_started_listener);
    subscribe_once(ScreenBase::on_screen_show_event, &on_screen_show_listener);
    subscribe_once(ToastBase::on_toast_tweens_dismiss_event, &on_toast_dismiss_listener);
    PopupBase::register_on_show(&on_popup_show_start);
    Data()->on_setup();
}

void PopupManager::show(const PopupID& popup_id, const Args& args) {
    const std::string& key = popup_id.FilePath();
    if (popup_id.IsNull()) return;
    // A kept popup is shown again as the same object, after its assets have been loaded for the
    // new arguments.
    if (s_popups.contains(key)) return show_cached(s_popups.at(key), args);

    if (s_instantiating_popups.contains(key)) {
        // That creation loads the assets for other arguments than these.
        AsyncOperationHelper::then(preload(popup_id), [args](const Popup& popup) { show_cached(popup, args); });
    } else {
        AsyncOperationHelper::then(instantiate_popup_async(popup_id, args),
                                   [args](const Popup& popup) { popup->show(args); });
    }
}

void PopupManager::show_cached(const Popup& popup, const Args& args) {
    AsyncOperationHelper::then(popup->load_assets_async(args), [popup, args] { popup->show(args); }, true);
}

LoadHandle<PopupBase> PopupManager::preload(const PopupID& popup_id) {
    const std::string& key = popup_id.FilePath();
    if (popup_id.IsNull()) return Engine::Operations::completed(Popup());
    if (s_popups.contains(key)) return Engine::Operations::completed(s_popups.at(key));
    // Joins a creation already under way, so two requests close together do not make two copies of
    // one popup.
    if (s_instantiating_popups.contains(key)) return s_instantiating_popups.at(key);
    return instantiate_popup_async(popup_id, {});
}

LoadHandle<PopupBase> PopupManager::instantiate_popup_async(const PopupID& popup_id, const Args& args) {
    ActivityIndicator::start();
    const auto handle = ResourceManager::create_async<PopupBase>(popup_id, Data()->m_popups_root, false, args);
    // Entered before the callback is attached, so that the callback has an entry to erase even if
    // the creation is already done.
    s_instantiating_popups[popup_id.FilePath()] = handle;
    handle.when_done([key = popup_id.FilePath()](const LoadHandle<PopupBase>& done) {
        s_instantiating_popups.erase(key);
        // With two creations running, the first to end leaves the indicator on and the second
        // stops it. A failed one also gets here, but is not kept, so a later show creates it anew.
        if (!IsInstantiating()) ActivityIndicator::stop();
        if (AsyncOperationHelper::has_result(done)) s_popups[key] = done.Result();
    });
    return handle;
}

void PopupManager::show_confirmation_popup(Text title, Text message_00, Text message_01, Engine::Action<> on_confirm,
                                           Engine::Action<> on_cancel) {
    // An empty callback still holds its place among the arguments.
    show(Data()->m_popup_confirmation_id,
         {to_arg(title), to_arg(message_00), to_arg(message_01), on_confirm, on_cancel});
}

bool PopupManager::IsPopupGenericAvailable() {
    return MainState::IsGamePlayable() && !Data()->m_popup_generic_message_id.IsNull();
}

void PopupManager::show_generic_message_popup(Text title, Text message_00, Text message_01) {
    if (IsPopupGenericAvailable())
        show(Data()->m_popup_generic_message_id, {to_arg(title), to_arg(message_00), to_arg(message_01)});
}

void PopupManager::dismiss_all(Engine::Action<> on_complete) {
    while (!s_popup_stack.empty()) {
        // Popped before it is dismissed, so `on_popup_dismiss_listener` no longer finds it on the
        // stack and does not resurrect the popups below, which are to go as well.
        if (const Popup top = s_popup_stack.pop()) top->dismiss(UISource::PopupManagerDismissAll);
    }
    // Runs once each popup has been told to go, without waiting for their dismissals to complete.
    on_complete();
}

bool PopupManager::dismiss_active() {
    const Popup top = s_popup_stack.pop();
    if (!top) return false;
    top->dismiss(UISource::PopupManager);
    // The listener ignores a popup that has already left the stack, so the one below has to be
    // brought back here.
    resurrect_top();
    return true;
}

void PopupManager::forget(const Popup& popup) {
    if (s_popup_stack.remove(popup)) resurrect_top();
}

bool PopupManager::resurrect_top() {
    const Popup top = s_popup_stack.Top();
    // False also when a screen is being created, which keeps an old popup from coming back just
    // before that screen appears.
    if (!top || !top->IsTombstoned() || ScreenManager::IsInstantiating()) return false;
    top->resurrect(UISource::PopupManagerResurrect);
    return true;
}

void PopupManager::on_popup_show_start(const Popup& popup) {
    // A popup shown again while on top must not tombstone itself. With A below B, showing A
    // tombstones B and leaves A above it.
    if (const Popup top = s_popup_stack.Top(); top && top != popup) top->tombstone();
    s_popup_stack.move_to_top(popup);
}

void PopupManager::on_popup_dismiss_listener(const Popup& popup) {
    if (!popup || !s_popup_stack.remove(popup)) return;
    // This is a single try with no retry: a pending popup that is held back now waits for the next
    // `queue_pending_popups` or dismissal.
    if (!resurrect_top()) show_pending_popups(UISource::PopupManagerPending);

    const auto confirmation = popup.as<PopupConfirmation>();
    // Comes last, when the stack has settled, so a popup opened by the callback goes above the one
    // just resurrected.
    if (confirmation && confirmation->DismissOnConfirm() &&
        confirmation->DecisionState() == PopupConfirmation::State::Confirmed)
        confirmation->invoke_callback();
}

void PopupManager::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen->AllowPendingPopups()) queue_pending_popups(UISource::PopupManagerScreenShow, 0.1f);
}

bool PopupManager::toggle_input_top_popup(const UIBase::Node& requester, bool enable) {
    return s_popup_stack.toggle_input_top(requester, enable);
}

void PopupManager::validate_disable_input_requests() {
    if (const Popup top = s_popup_stack.Top()) top->validate_disable_input_requests();
}

void PopupManager::add_pending_popup(const PopupID& popup_id, bool insert_at_first, Args args) {
    if (popup_id.IsNull()) return;
    clear_pending_popup(popup_id);
    s_pending_popups.insert(insert_at_first ? s_pending_popups.begin() : s_pending_popups.end(), popup_id);
    // `emplace` does not overwrite, so new arguments take hold only because the old entry under
    // this id was cleared above.
    if (!args.empty()) s_pending_args.emplace(popup_id, std::move(args));
}

void PopupManager::queue_pending_popups(UISource source, float delay) {
    s_pending_source = source;
    const auto check = [] {
        s_wait_to_show = {};
        // False means held back, so it tries again after a delay of 1 with the same source. True
        // ends the retries, whether a popup was shown or none was pending.
        if (!show_pending_popups(s_pending_source)) queue_pending_popups(s_pending_source, 1);
    };
    wait_to_call(check, s_wait_to_show, static_cast<double>(delay));
    on_popups_queued_event.raise();
}

bool PopupManager::show_pending_popups(UISource source) {
    if (TutorialManager::is_any_active() || !HUD::is_visible()) return false;
    if (TimeManager::IsPaused() || ScreenManager::is_any_transitioning() || is_any_active(false) ||
        is_any_transitioning())
        return false;
    if (!IsPopupPending()) return true;

    // The id and the arguments are copied, because `clear_pending_popup` removes the entries they
    // come from.
    const PopupID next = s_pending_popups.front();
    const auto args = s_pending_args.find(next);
    Args shown = args != s_pending_args.end() ? args->second : Args{};
    // The source goes last, behind the popup's own arguments. Only one popup is shown per call;
    // the rest follow as popups are dismissed.
    shown.push_back(source);
    clear_pending_popup(next);
    show(next, shown);
    return true;
}

bool PopupManager::is_any_active(bool include_tombstone) {
    return !!s_popup_stack.find([&](const PopupBase& popup) {
        // A tombstoned popup counts only on request, and not once its dismissal is in progress.
        return popup.IsUp() || (include_tombstone && popup.IsTombstoned() && !popup.IsDismissInProgress());
    });
}

bool PopupManager::is_any_active(const std::vector<PopupID>& popup_ids) {
    return std::ranges::any_of(popup_ids, [](const PopupID& popup_id) { return is_active(popup_id); });
}

void PopupManagerTrel::describe(Engine::TypeInfo<PopupManagerTrel>& type) {
    type.base<PopupManager>().field("m_popup_festival_quit_id", &PopupManagerTrel::m_popup_festival_quit_id);
}

void PopupManagerTrel::show_crate_info(const Args& args) {
    const CrateBase* crate = nullptr;
    const auto quest = args.get<std::shared_ptr<Quest>>();
    const auto product = args.get<std::shared_ptr<ProductCrate>>();
    // The quest's reward comes first, then the product's crate, then a crate passed directly. A
    // quest whose reward is not a crate falls through to the next two.
    if (const auto reward = quest ? std::dynamic_pointer_cast<RewardCrate>(quest->Reward()) : nullptr) {
        crate = reward->Crate();
    } else if (product && product->Crate()) {
        crate = product->Crate();
    } else if (const auto passed = args.find<Engine::Ref<CrateBase>>()) {
        crate = passed->get();
    }
    // With no crate found, or one that guarantees nothing above `Common`, the plain info popup is
    // shown.
    const bool has_payouts = crate && crate->MaxRarityGuaranteed() != AdvisorRarityType::Common;
    show(PopupID::from_name(has_payouts ? "PopupCrateInfoPayouts" : "PopupCrateInfo"), args);
}

void PopupManagerTrel::show_quit_popup_internal(UISource source) {
    // Only the main world uses the common quit popup; in a festival the player gets
    // `m_popup_festival_quit_id`.
    if (WorldManager::IsCurrentWorldMain()) return PopupManager::show_quit_popup_internal(source);
    show(m_popup_festival_quit_id, {source});
}

void NavigationPopup::describe(Engine::TypeInfo<NavigationPopup>& type) {
    type.base<Engine::Component>()
        .field("m_popup_id", &NavigationPopup::m_popup_id)
        .field("m_source", &NavigationPopup::m_source)
        .method("show_popup", &NavigationPopup::show_popup);
}

}  // namespace Trel
