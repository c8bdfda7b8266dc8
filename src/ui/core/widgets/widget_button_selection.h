#pragma once

#include "engine/core/named_enum.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/views/ui_source.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class ScreenBase;

/// A button with an unavailable, an available and a selected look. Selecting one deselects its selected siblings, so
/// the buttons under one parent form a group.
class WidgetButtonSelection : public WidgetBase {
public:
    ENGINE_NESTED_ENUM(ClickBehavior, Select = 0, Toggle = 1);

    static inline Engine::Event<Engine::Ref<WidgetButtonSelection>> on_widget_button_selection_event;

    static void describe(Engine::TypeInfo<WidgetButtonSelection>& type);

    bool IsAvailable() const { return m_is_available; }
    void set_is_available(bool is_available);
    bool IsSelected() const { return m_is_selected; }
    void set_is_selected(bool is_selected) { set_selected(is_selected); }
    void set_selected(bool is_selected);

    void refresh() override;
    virtual void on_click();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    /// After every change of the selection.
    virtual void on_selection_changed() {}
    /// While a sibling's selection takes this one's away.
    bool IsDeselectedBySibling() const { return m_is_deselected_by_sibling; }

    bool m_is_available = false;
    bool m_is_selected = false;
    Node m_display_available, m_display_unavailable, m_display_selected;

private:
    void on_application_resume_listener(bool is_new_session_on_return);
    void on_widget_button_selection_listener(const Engine::Ref<WidgetButtonSelection>& widget);

    ClickBehavior m_click_behavior = ClickBehavior::Select;
    bool m_is_deselected_by_sibling = false;
};

/// A navigation button of the HUD: selected while its screen is shown, it opens that screen, and goes home when the
/// player deselects it.
class WidgetButtonSelectionScreen : public WidgetButtonSelection {
public:
    /// Clicks wait this long after any change of screen.
    static constexpr float SCREEN_BUFFER = 0.2f;

    static void describe(Engine::TypeInfo<WidgetButtonSelectionScreen>& type);

    const ScreenID& ScreenId() const { return m_screen_id; }
    const Node& AnchorHint() const { return m_anchor_hint; }

    void on_click() override;

protected:
    void on_enable() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_selection_changed() override;
    /// The second argument of the screen's show.
    virtual Engine::Arg get_screen_args() const { return {}; }
    virtual void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    virtual void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);

    ScreenID m_screen_id;
    UISource m_source = UISource::NavigationButton;
    Node m_anchor_hint;
};

}  // namespace Trel
