/*
 * Keeps a label, an action and a screen rectangle, and shows them as a button while both label and
 * action are set.
 */
#pragma once

#include <string>

#include "engine/gui/gui.h"

namespace Ostrik {

/// One on-screen shortcut of debug builds, whose label and action the code of the moment sets and clears.
class DebugMenuQuickContextButton : public Engine::GuiBehaviour {
public:
    static constexpr std::string_view BLOCKER_KEY = "DebugMenuQuickContext.Button";

    static DebugMenuQuickContextButton& Instance();

    void initialize();
    bool IsSystemEnabled() const { return m_system_enabled; }

    // Checks both parts and logs an error if one is empty, unlike the two single setters below.
    void set_quick_button_action(const std::string& label, Engine::Action<> action);
    void clear_quick_button();
    void on_display_options_changed_listener();

    const std::string& CurrentButtonText() const { return m_current_button_text; }
    void set_current_button_text(std::string text);
    const Engine::Action<>& CurrentButtonAction() const { return m_current_button_action; }
    void set_current_button_action(Engine::Action<> action);
    const Engine::Rect& ButtonRect() const { return m_button_rect; }
    int FontSize() const { return m_gui_style.font_size; }

    void on_gui() override;

private:
    void fit_font_size();

    static inline Engine::Ref<DebugMenuQuickContextButton> s_instance;

    bool m_system_enabled = false;
    // The font size carries over from one draw to the next, where fit_font_size starts from it.
    Engine::GuiStyle m_gui_style;
    Engine::Rect m_button_rect;
    // Raised by each change and lowered by on_gui, so the blocked input area is updated only when
    // needed.
    bool m_display_changed = false;
    std::string m_current_button_text;
    Engine::Action<> m_current_button_action;
};

}  // namespace Ostrik
