/*
 * Runs the life of screens from a request to the return of the one below. A request creates the
 * screen or takes it from the cache, loads its assets and calls its show; the screen then calls
 * back into `on_screen_show_start`, which alone puts it on the stack. Its dismissal event takes it
 * off again and resurrects the next one or shows home. Going back is a coroutine that unwinds the
 * stack itself, and while it runs the dismissal listener leaves the rest of the stack alone.
 * `setup` has to run first, as it connects these callbacks.
 */
#include "ui/core/screens/screen_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/resources/resource_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/views/activity_indicator.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

using Engine::LoadHandle;

void ScreenManager::describe(Engine::TypeInfo<ScreenManager>& type) {
    type.base<Engine::Component>()
        .field("m_screens_root", &ScreenManager::m_screens_root)
        .field("m_screen_loading_dlc_id", &ScreenManager::m_screen_loading_dlc_id)
        .method("OnLocalize", &ScreenManager::OnLocalize);
}

void ScreenManager::setup() {
    // Unsubscribing first keeps a single subscription when setup runs again; otherwise each
    // dismissal would be handled twice.
    PopupBase::on_popup_dismiss_event.unsubscribe(&on_popup_dismiss_listener);
    PopupBase::on_popup_dismiss_event.subscribe(&on_popup_dismiss_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(&on_screen_dismiss_listener);
    ScreenBase::register_on_show(&on_screen_show_start);
}

void ScreenManager::show(const ScreenID& screen_id, const Args& args) {
    // A preload counts as instantiating too, so a show during one is dropped and raises no request
    // event.
    if (screen_id.IsNull() || IsInstantiating()) return;
    on_screen_request_event.raise(screen_id, args);
    if (!is_instantiated(screen_id)) {
        instantiate_screen_async(screen_id, false, &invoke_show, args);
        return;
    }
    const Screen screen = s_screens.at(screen_id.FilePath());
    AsyncOperationHelper::then(screen->load_assets_async(args), [screen, args] { invoke_show(screen, args); }, true);
}

void ScreenManager::invoke_show(const Screen& screen, const Args& args) {
    if (!screen) return;
    // Popups go before the screen's own show begins. `on_screen_show_start` asks the same again
    // once it has begun.
    if (screen->DismissAllPopups()) PopupManager::dismiss_all();
    screen->show(args);
}

void ScreenManager::show_if_instantiated(const ScreenID& screen_id, const Args& args) {
    if (is_instantiated(screen_id)) show(screen_id, args);
}

void ScreenManager::wait_to_show(const ScreenID& screen_id, const Args& args) {
    wait_to_call([screen_id, args] { show(screen_id, args); }, s_wait_to_show);
}

void ScreenManager::wait_to_show(Slot prior, const ScreenID& screen_id, const Args& args) {
    wait_to_call([screen_id, args] { show(screen_id, args); }, s_wait_to_show, std::move(prior));
}

LoadHandle<ScreenBase> ScreenManager::preload(const ScreenID& screen_id) {
    const std::string& key = screen_id.FilePath();
    if (screen_id.IsNull()) return Engine::Operations::completed(Screen());
    if (is_instantiated(screen_id)) return Engine::Operations::completed(s_screens.at(key));
    // A second request for a screen still being created shares the running handle, so no duplicate
    // is made.
    if (s_instantiating_screens.contains(key)) return s_instantiating_screens.at(key);
    return instantiate_screen_async(screen_id, true, {}, {});
}

LoadHandle<ScreenBase> ScreenManager::instantiate_screen_async(
    const ScreenID& screen_id, bool is_preload, Engine::Action<const Screen&, const Args&> on_instantiated,
    const Args& args) {
    if (!is_preload) UIManager::enable_backdrop<ScreenManager>(BackdropType::Loading, true);
    ActivityIndicator::start();

    const auto handle = ResourceManager::create_async<ScreenBase>(screen_id, Data()->m_screens_root, false, args);
    // Stored before the callback is attached, so that the erase in it finds the entry however soon
    // it runs.
    s_instantiating_screens[screen_id.FilePath()] = handle;
    handle.when_done([key = screen_id.FilePath(), is_preload, on_instantiated = std::move(on_instantiated),
                      args](const LoadHandle<ScreenBase>& done) {
        // Erased first, since `IsInstantiating()` must no longer count this screen below. With two
        // creations running, the first to finish leaves one entry and the indicator stays; the
        // second leaves none and stops it. This happens on failure too, so later shows aren't
        // blocked.
        s_instantiating_screens.erase(key);
        if (!is_preload) UIManager::disable_backdrop<ScreenManager>(BackdropType::Loading);
        if (!IsInstantiating()) ActivityIndicator::stop();
        if (AsyncOperationHelper::has_result(done)) {
            s_screens[key] = done.Result();
            if (on_instantiated) on_instantiated(done.Result(), args);
        }
        // Runs whether or not the creation succeeded. It has to come after the erase, because
        // popups aren't resurrected while a screen is being created.
        PopupManager::resurrect_top();
    });
    return handle;
}

void ScreenManager::show_loading_dlc(std::string label, Engine::Action<> on_download_finished, bool auto_dismiss) {
    const Args args{std::move(label), std::move(on_download_finished), auto_dismiss};
    auto& handle = s_screen_loading_dlc_handle;
    // The handle is kept after the first call, so the download screen is created once. Later calls
    // show it with the new arguments, or do nothing if it has no result yet.
    if (handle.IsValid()) {
        if (AsyncOperationHelper::has_result(handle)) handle.Result()->show(args);
        return;
    }

    UIManager::enable_backdrop<ScreenManager>(BackdropType::Loading, true);
    ActivityIndicator::start();
    handle =
        ResourceManager::create_async<UIBase>(Data()->m_screen_loading_dlc_id, Data()->m_screens_root, false, args);
    handle.when_done([args](const LoadHandle<UIBase>& done) {
        UIManager::disable_backdrop<ScreenManager>(BackdropType::Loading);
        if (!IsInstantiating()) ActivityIndicator::stop();
        if (!AsyncOperationHelper::has_result(done)) return;
        PopupManager::dismiss_all();
        done.Result()->show(args);
    });
}

void ScreenManager::on_screen_show_start(const Screen& screen) {
    if (!screen) return;
    if (FlyoffManager::Data()) FlyoffManager::skip_all();
    if (screen->DismissAllPopups()) PopupManager::dismiss_all();
    // Drops a delayed show that is still waiting, so it can't cover this screen a moment later.
    ManagerSingleton::stop_coroutine(s_wait_to_show);

    if (const Screen top = s_screen_stack.Top(); top && top != screen) {
        // Home dismisses whatever is on top, and a core screen does so unless home is on top. In
        // the other cases the top is tombstoned and stays on the stack. From home, core screen A
        // leaves home below it; core screen B then replaces A, and a plain screen C covers B.
        const bool replaces = is_home_screen(screen) || (screen->IsCoreScreen() && !is_home_screen(top));
        replaces ? top->dismiss(screen->ShowSource()) : top->tombstone();
    }
    // Comes last, because `Top()` above must still give the screen being covered.
    s_screen_stack.move_to_top(screen);
}

void ScreenManager::on_screen_dismiss_listener(const Screen& screen) {
    // The order matters: the screen leaves the stack even during a go-back, whose loop relies on
    // that, but then nothing is resurrected and no home screen is shown.
    if (!screen || !s_screen_stack.remove(screen) || s_coroutine_go_back) return;
    if (s_screen_stack.empty() && !HomeScreenID().IsNull()) return show(HomeScreenID());

    if (const Screen top = s_screen_stack.Top()) top->resurrect(UISource::ScreenManagerResurrect);
    queue_pending_screens(UISource::ScreenManagerPending, 0.1f);
}

void ScreenManager::on_popup_dismiss_listener(const Engine::Ref<PopupBase>&) {
    queue_pending_screens(UISource::ScreenManagerPopupDismiss, 0.1f);
}

// Raises the event at once, not after the delay, which only sets when calm is first checked. With
// a delay of 0.1 and a UI that is busy then but calm a second later, the event is raised at 0 and
// 0.1, and the check at 1.1 ends the retries.
void ScreenManager::queue_pending_screens(UISource source, float delay) {
    s_pending_source = source;
    const auto check = [] {
        // This runs from the wait held in the slot, so the slot is emptied before a retry stores a
        // new one there.
        s_wait_to_show_pending_screens = {};
        if (!show_pending_screens()) queue_pending_screens(s_pending_source, 1);
    };
    wait_to_call(check, s_wait_to_show_pending_screens, static_cast<double>(delay));
    on_screens_queued_event.raise();
}

bool ScreenManager::show_pending_screens() {
    // Only tests for calm and shows nothing itself; showing is up to those who listen to the
    // queued event.
    return !TutorialManager::is_any_active() && !TimeManager::IsPaused() && !PopupManager::is_any_active(false) &&
           !PopupManager::is_any_transitioning() && !is_any_transitioning();
}

void ScreenManager::go_back_to(const ScreenID& screen_id, const Args& args, Engine::Action<> on_complete) {
    if (screen_id.IsNull() || s_coroutine_go_back) return;
    if (const Screen active = get_active(); active && active->IsTransitioning()) return;
    start_coroutine(go_back_routine(screen_id, args, std::move(on_complete)), s_coroutine_go_back);
}

// The parameters are taken by value because the coroutine outlives the call that started it. For a
// stack of home, A, B and home as the target, B gets the back key and is removed when its
// dismissal completes, then A is handled likewise or popped if inactive. Home ends the loop and is
// shown if it isn't up. A target that isn't on the stack empties it and is then shown.
Engine::Routine ScreenManager::go_back_routine(ScreenID screen_id, Args args, Engine::Action<> on_complete) {
    co_await Engine::Wait::frame();
    while (!s_screen_stack.empty() && s_screen_stack.Top()->ResourceID() != screen_id) {
        const Screen top = s_screen_stack.Top();
        // An inactive screen has no dismissal under way that would remove it, so it is popped
        // directly.
        if (!top->IsActiveAndEnabled() && !top->IsTransitioning()) {
            s_screen_stack.pop();
            continue;
        }
        // A refusal ends the routine without showing the target, yet `on_complete` still runs, so
        // it doesn't prove arrival.
        if (!top->navigate_backwards()) {
            on_complete();
            co_return;
        }
        co_await Engine::Wait::frame();
    }
    if (!is_active(screen_id)) {
        show(screen_id, args);
        co_await Engine::Wait::frame();
    }
    on_complete();
}

void ScreenManager::dismiss(const ScreenID& screen_id, UISource source) {
    if (const Screen screen = get(screen_id)) screen->dismiss(source);
}

bool ScreenManager::toggle_input_top_screen(const UIBase::Node& requester, bool enable) {
    return s_screen_stack.toggle_input_top(requester, enable);
}

void ScreenManager::validate_disable_input_requests() {
    if (const Screen top = s_screen_stack.Top()) top->validate_disable_input_requests();
}

bool ScreenManager::IsLoadingDLCScreenActive() {
    const auto screen = s_screen_loading_dlc_handle.Result();
    return screen && screen->IsActiveAndEnabled();
}

bool ScreenManager::is_any_active(const std::vector<ScreenID>& screen_ids) {
    return std::ranges::any_of(screen_ids, [](const ScreenID& screen_id) { return is_active(screen_id); });
}

bool ScreenManager::is_home_screen(const Screen& screen) {
    return screen && !HomeScreenID().IsNull() && screen->ResourceID() == HomeScreenID();
}

bool ScreenManager::is_on_stack(const ScreenID& screen_id) {
    // Unlike `is_active`, this also finds screens that are covered and not up.
    return !!s_screen_stack.find([&](const ScreenBase& screen) { return screen.ResourceID() == screen_id; });
}

bool ScreenManager::is_active(const Slot& routine) const {
    // The null check keeps an empty routine from matching an empty slot. The wait for pending
    // screens isn't counted.
    return routine && (routine == s_coroutine_go_back || routine == s_wait_to_show);
}

void ScreenManager::OnLocalize() {
    // Covered screens are refreshed too, but cached ones off the stack are not.
    for (const Screen& screen : s_screen_stack.Views()) screen->refresh();
}

void NavigationScreen::describe(Engine::TypeInfo<NavigationScreen>& type) {
    type.base<Engine::Component>()
        .field("m_screen_id", &NavigationScreen::m_screen_id)
        .field("m_screen_show_arg", &NavigationScreen::m_screen_show_arg)
        .field("m_source", &NavigationScreen::m_source)
        .method("on_click_show_screen", &NavigationScreen::on_click_show_screen)
        .method("on_click_toggle_screen", &NavigationScreen::on_click_toggle_screen);
}

void NavigationScreen::on_click_toggle_screen() {
    // While the download screen is up no screen counts as active, so a click then asks for a show.
    ScreenManager::is_active(m_screen_id) ? ScreenManager::dismiss(m_screen_id, m_source) : on_click_show_screen();
}

}  // namespace Trel
