#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/event.h"
#include "game/content/resources/resource_id.h"
#include "ui/core/views/ui_base.h"
#include "ui/hud/currency/widget_currency.h"

namespace Engine {
class KitWidget;
}

namespace Trel {

class PopupBase;
class ScreenBase;
class Toaster;

/// The base of the top bar: rank and currency counters.
class HUDTopBase : public UIBase {
public:
    static inline Engine::Event<> on_hud_top_show_event;
    static inline Engine::Event<> on_hud_top_dismiss_event;

    static void describe(Engine::TypeInfo<HUDTopBase>& type);

    /// The first of its counters that shows the currency, and is active unless `include_inactive`.
    Engine::Ref<WidgetCurrency> get_widget(CurrencyType currency_type, bool include_inactive) const;

protected:
    void on_enable() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_dismiss_complete() override;
    void on_show_complete() override;
    void on_show_start() override;
    void on_unpause_listener() override { refresh(); }

    std::vector<Engine::Ref<WidgetCurrency>> m_widgets_currency;

private:
    void on_popup_listener(const Engine::Ref<PopupBase>&) { refresh(); }
    void on_screen_listener(const Engine::Ref<ScreenBase>&) { refresh(); }
};

/// The base of the bottom bar: the navigation buttons.
class HUDBottomBase : public UIBase {
public:
    static inline Engine::Event<> on_hud_bottom_show_event;
    static inline Engine::Event<> on_hud_bottom_dismiss_event;

    static void describe(Engine::TypeInfo<HUDBottomBase>& type);

    /// It never takes the back key.
    bool navigate_backwards() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_dismiss_complete() override;
    void on_show_complete() override;
    void on_show_start() override;

private:
    void on_screen_show_listener(const Engine::Ref<ScreenBase>&) { refresh(); }
    /// The bar's frame, drawn over the foot of the map.
    Engine::Ref<Engine::KitWidget> foot() const;
};

/// The bars and the toaster, loaded once and shown, dismissed and blocked as one.
class HUD {
public:
    using Node = UIBase::Node;

    static void setup(const ResourceID& hud_bottom_id, const ResourceID& hud_top_id, const ResourceID& toaster_id,
                      const Node& parent);
    static Engine::LoadHandle<HUDBottomBase> set_hud_bottom(const ResourceID& hud_bottom_id, const Node& parent);
    static Engine::LoadHandle<HUDTopBase> set_hud_top(const ResourceID& hud_top_id, const Node& parent);

    static const Engine::LoadHandle<HUDBottomBase>& BottomHandle() { return s_bottom_handle; }
    static const Engine::LoadHandle<HUDTopBase>& TopHandle() { return s_top_handle; }
    static const Engine::LoadHandle<Trel::Toaster>& ToasterHandle() { return s_toaster_handle; }
    static Engine::Ref<HUDBottomBase> Bottom();
    static Engine::Ref<HUDTopBase> Top();
    static Engine::Ref<Trel::Toaster> Toaster();
    static int DismissRequestCount() { return s_dismiss_request_count; }

    /// Loaded, and idle or showing. Only for the bars and the toaster.
    template <class T>
    static bool is_active() {
        if constexpr (std::same_as<T, HUDBottomBase>)
            return is_view_active(Bottom().get());
        else if constexpr (std::same_as<T, HUDTopBase>)
            return is_view_active(Top().get());
        else if constexpr (std::same_as<T, Trel::Toaster>)
            return is_view_active(toaster_view());
        else
            return false;
    }
    static bool is_visible();

    /// Counted: only the `show` that balances the last `dismiss` brings the HUD back.
    static void dismiss(UISource source);
    static void show(UISource source);
    static void refresh();
    /// The bars and the toaster report the end of their dismiss: one that the last `show` found still leaving comes
    /// back now.
    static void on_view_dismissed(UIBase& view);
    static void disable_input(const Node& requester);
    static void enable_input(const Node& requester);
    static void validate_disable_input_requests();

private:
    /// Releases the old instance unless it already comes from `id`, and starts the new one.
    template <class T>
    static Engine::LoadHandle<T> replace(Engine::LoadHandle<T>& handle, const ResourceID& id, const Node& parent);
    template <class T>
    static void show_replacement(const Engine::LoadHandle<T>& handle, const Engine::LoadHandle<T>& done);
    static bool is_view_active(const UIBase* view);
    static UIBase* toaster_view();
    static std::vector<UIBase*> loaded_views();

    static inline Engine::LoadHandle<HUDBottomBase> s_bottom_handle;
    static inline Engine::LoadHandle<HUDTopBase> s_top_handle;
    static inline Engine::LoadHandle<Trel::Toaster> s_toaster_handle;
    static inline int s_dismiss_request_count = 0;
    /// Views that were still leaving when the count fell to 0, and the source of that show.
    static inline std::vector<const UIBase*> s_show_after_dismiss;
    static inline UISource s_show_after_dismiss_source = UISource::Invalid;
    static inline UIBase::Slot s_wait_to_show_replacement;
};

}  // namespace Trel
