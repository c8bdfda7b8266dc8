/*
 * Declares the common base of popups and the two ways others follow them. The events take many
 * listeners and pass on the popup concerned, while `register_on_show` fills one static slot that
 * runs at the start of a show, ahead of `on_popup_show_event`.
 */
#pragma once

#include "engine/core/event.h"
#include "ui/core/manager/backdrop_definition.h"
#include "ui/core/views/ui_base.h"

namespace Trel {

/// A dialog over the backdrop, on the stack of `PopupManager`.
class PopupBase : public UIBase {
public:
    using Popup = Engine::Ref<PopupBase>;

    static inline Engine::Event<Popup> on_popup_show_event;
    static inline Engine::Event<Popup> on_popup_dismiss_start_event;
    static inline Engine::Event<Popup> on_popup_dismiss_event;

    static void describe(Engine::TypeInfo<PopupBase>& type);
    static void register_on_show(Engine::Action<Popup> callback) { on_show_start_callback = std::move(callback); }

    // Not virtual, so the show and dismiss steps of the base name the same backdrop type for each
    // popup, and a request is matched by its release.
    Trel::BackdropType BackdropType() const { return Trel::BackdropType::Popup; }
    Trel::FlyoffDepth FlyoffDepth() const override { return Trel::FlyoffDepth::Popup; }
    std::string_view CategoryKey() const override { return CLASS_NAME_POPUP; }
    virtual Source UISourceIronSource() const { return Source::Invalid; }
    virtual Source UISourceTapjoy() const { return Source::Invalid; }
    virtual Source UISourceVideo() const { return Source::Invalid; }

    void on_dismiss_click() override { wait_to_dismiss(UISourceDismiss()); }
    using UIBase::wait_to_dismiss;
    /// At once when it has dismiss tweens; else after the manager's delay.
    Slot wait_to_dismiss(Source source);

protected:
    void on_show_start() override;
    void on_show_complete() override;
    void on_show_failed() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;

private:
    // Shared by all popups; registering again replaces the callback.
    static inline Engine::Action<Popup> on_show_start_callback;
};

}  // namespace Trel
