#include "ui/hud/bars/hud.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/toasts/toaster.h"
#include "ui/map/city/widget_map_transport.h"

namespace Trel {

namespace {

/// How often a replaced bar looks again whether the screens have settled.
constexpr double SECONDS_BETWEEN_LOOKS = 0.1;

template <class T>
Engine::Ref<T> loaded(const Engine::LoadHandle<T>& handle) {
    return handle.IsValid() && AsyncOperationHelper::has_result(handle) ? handle.Result() : nullptr;
}

}  // namespace

// The top bar

void HUDTopBase::describe(Engine::TypeInfo<HUDTopBase>& type) {
    type.base<UIBase>().field("m_widgets_currency", &HUDTopBase::m_widgets_currency);
}

Engine::Ref<WidgetCurrency> HUDTopBase::get_widget(CurrencyType currency_type, bool include_inactive) const {
    for (const auto& widget : m_widgets_currency) {
        if (!widget || widget->CurrencyType() != currency_type) continue;
        if (include_inactive || widget->Owner().IsActiveInHierarchy()) return widget;
    }
    return nullptr;
}

void HUDTopBase::on_enable() {
    UIBase::on_enable();
    refresh();
}

void HUDTopBase::add_listeners() {
    UIBase::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &HUDTopBase::on_popup_listener);
    PopupBase::on_popup_dismiss_event.subscribe(this, &HUDTopBase::on_popup_listener);
    ScreenBase::on_screen_show_event.subscribe(this, &HUDTopBase::on_screen_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(this, &HUDTopBase::on_screen_listener);
}

void HUDTopBase::remove_listeners() {
    UIBase::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &HUDTopBase::on_popup_listener);
    PopupBase::on_popup_dismiss_event.unsubscribe(this, &HUDTopBase::on_popup_listener);
    ScreenBase::on_screen_show_event.unsubscribe(this, &HUDTopBase::on_screen_listener);
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &HUDTopBase::on_screen_listener);
}

void HUDTopBase::on_show_start() {
    UIBase::on_show_start();
    refresh();
}

void HUDTopBase::on_show_complete() {
    UIBase::on_show_complete();
    on_hud_top_show_event.raise();
}

void HUDTopBase::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    on_hud_top_dismiss_event.raise();
    HUD::on_view_dismissed(*this);
}

// The bottom bar

void HUDBottomBase::describe(Engine::TypeInfo<HUDBottomBase>& type) {
    type.base<UIBase>();
}

bool HUDBottomBase::navigate_backwards() {
    if (Owner().IsActiveSelf()) validate_disable_input_requests();
    return false;
}

void HUDBottomBase::add_listeners() {
    UIBase::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &HUDBottomBase::on_screen_show_listener);
    // The map's trucks drive on behind the bar at its foot: their loads rise above it, or go out of sight with them.
    if (const auto frame = foot()) WidgetMapTransport::keep_out_from_under(frame);
}

void HUDBottomBase::remove_listeners() {
    UIBase::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &HUDBottomBase::on_screen_show_listener);
    if (const auto frame = foot()) WidgetMapTransport::forget_cover(frame);
}

Engine::Ref<Engine::KitWidget> HUDBottomBase::foot() const {
    const auto frame = Owner().find_child("Frame");
    return frame ? frame->get_component<Engine::KitWidget>() : nullptr;
}

void HUDBottomBase::on_show_start() {
    UIBase::on_show_start();
    refresh();
}

void HUDBottomBase::on_show_complete() {
    UIBase::on_show_complete();
    on_hud_bottom_show_event.raise();
}

void HUDBottomBase::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    on_hud_bottom_dismiss_event.raise();
    HUD::on_view_dismissed(*this);
}

// The holder

template <class T>
Engine::LoadHandle<T> HUD::replace(Engine::LoadHandle<T>& handle, const ResourceID& id, const Node& parent) {
    // A bar that is up, or that a show still to come is to bring back, shows again as soon as the one that replaces it
    // has loaded, since that may be after the show has passed it by.
    bool is_wanted = s_dismiss_request_count > 0;
    if (handle.IsValid()) {
        const Engine::Ref<T> instance = loaded(handle);
        if (instance && instance->ResourceID() == id) return handle;
        if (instance) {
            is_wanted |= is_view_active(instance.get());
            is_wanted |= std::erase(s_show_after_dismiss, instance.get()) > 0;
            instance->Owner().destroy();
        }
        std::exchange(handle, {}).release();
    }
    if (id.IsNull()) return handle;
    handle = ResourceManager::create_async<T>(id, parent);
    if (is_wanted) handle.when_done([&handle](const Engine::LoadHandle<T>& done) { show_replacement(handle, done); });
    return handle;
}

template <class T>
void HUD::show_replacement(const Engine::LoadHandle<T>& handle, const Engine::LoadHandle<T>& done) {
    // Replaced once more meanwhile, or away until the show that balances the dismissals, which shows it then.
    if (done != handle || s_dismiss_request_count > 0) return;
    // A screen on its way in, such as the reveal of a rank-up, may be about to ask the bars away: the bar waits for it
    // rather than slide in and straight out again.
    if (ScreenManager::is_any_transitioning() && UIManager::Data()) {
        UIManager::ui_wait_to_call([&handle, done] { show_replacement(handle, done); }, s_wait_to_show_replacement,
                                   SECONDS_BETWEEN_LOOKS);
        return;
    }
    const Engine::Ref<T> view = loaded(done);
    if (view && !is_view_active(view.get())) view->show({s_show_after_dismiss_source});
}

void HUD::setup(const ResourceID& hud_bottom_id, const ResourceID& hud_top_id, const ResourceID& toaster_id,
                const Node& parent) {
    if (!hud_bottom_id.IsNull()) s_bottom_handle = ResourceManager::create_async<HUDBottomBase>(hud_bottom_id, parent);
    if (!hud_top_id.IsNull()) s_top_handle = ResourceManager::create_async<HUDTopBase>(hud_top_id, parent);
    if (!toaster_id.IsNull()) s_toaster_handle = ResourceManager::create_async<Trel::Toaster>(toaster_id, parent);
}

Engine::LoadHandle<HUDBottomBase> HUD::set_hud_bottom(const ResourceID& hud_bottom_id, const Node& parent) {
    return replace(s_bottom_handle, hud_bottom_id, parent);
}

Engine::LoadHandle<HUDTopBase> HUD::set_hud_top(const ResourceID& hud_top_id, const Node& parent) {
    return replace(s_top_handle, hud_top_id, parent);
}

Engine::Ref<HUDBottomBase> HUD::Bottom() {
    return loaded(s_bottom_handle);
}

Engine::Ref<HUDTopBase> HUD::Top() {
    return loaded(s_top_handle);
}

Engine::Ref<Trel::Toaster> HUD::Toaster() {
    return loaded(s_toaster_handle);
}

UIBase* HUD::toaster_view() {
    return Toaster().get();
}

std::vector<UIBase*> HUD::loaded_views() {
    std::vector<UIBase*> views;
    for (UIBase* view : {static_cast<UIBase*>(Bottom().get()), static_cast<UIBase*>(Top().get()), toaster_view()}) {
        if (view) views.push_back(view);
    }
    return views;
}

bool HUD::is_view_active(const UIBase* view) {
    return view && (view->IsIdle() || view->IsShowInProgress());
}

bool HUD::is_visible() {
    const auto views = loaded_views();
    if (std::ranges::any_of(views, [](const UIBase* view) { return !view->IsIdle(); })) return false;
    return std::ranges::none_of(views, [](const UIBase* view) { return view->is_obstructed_by_any(); });
}

void HUD::dismiss(UISource source) {
    ++s_dismiss_request_count;
    s_show_after_dismiss.clear();
    if (is_active<HUDBottomBase>()) Bottom()->dismiss(source);
    if (is_active<HUDTopBase>()) Top()->dismiss(source);
    if (is_active<Trel::Toaster>()) Toaster()->dismiss(source);
}

void HUD::show(UISource source) {
    if (--s_dismiss_request_count > 0) return;
    s_dismiss_request_count = 0;
    // A view that is still playing its dismiss would only be refreshed by a show, and then go: it comes back once it
    // has gone, or a quick hide and show would leave the bars away for good.
    s_show_after_dismiss.clear();
    s_show_after_dismiss_source = source;
    for (UIBase* view : loaded_views()) {
        if (view->IsDismissInProgress()) {
            s_show_after_dismiss.push_back(view);
        } else if (!is_view_active(view)) {
            view->show({source});
        }
    }
}

void HUD::on_view_dismissed(UIBase& view) {
    const auto found = std::ranges::find(s_show_after_dismiss, &view);
    if (found == s_show_after_dismiss.end()) return;
    s_show_after_dismiss.erase(found);
    if (s_dismiss_request_count == 0) view.show({s_show_after_dismiss_source});
}

void HUD::refresh() {
    for (UIBase* view : loaded_views()) {
        if (view->IsIdle()) view->refresh();
    }
}

void HUD::disable_input(const Node& requester) {
    if (is_active<HUDBottomBase>()) Bottom()->disable_input(requester);
    if (is_active<HUDTopBase>()) Top()->disable_input(requester);
    if (is_active<Trel::Toaster>()) Toaster()->disable_input(requester);
}

void HUD::enable_input(const Node& requester) {
    if (is_active<HUDBottomBase>()) Bottom()->enable_input(requester);
    if (is_active<HUDTopBase>()) Top()->enable_input(requester);
    if (is_active<Trel::Toaster>()) Toaster()->enable_input(requester);
}

void HUD::validate_disable_input_requests() {
    for (UIBase* view : loaded_views()) view->validate_disable_input_requests();
}

}  // namespace Trel
