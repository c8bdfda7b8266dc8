#pragma once

#include "engine/core/console.h"
#include "engine/gui/gui.h"
#include "framework/diagnostics/gui/imgui_helper.h"

namespace Ostrik {

/// The error overlay's banner at the bottom of the screen, under its row of buttons.
class ErrorDisplayDrawer : public Engine::GuiBehaviour {
public:
    static inline bool IsSystemHidden = false;

    /// An empty text hides the banner.
    void set_current_display(std::string text, Engine::LogKind kind);

    void on_gui() override;

private:
    void initial_setup();
    void load_color_options();
    const IMGUIHelper::Texture& get_error_background();
    const IMGUIHelper::Texture& get_warning_background();
    std::shared_ptr<Engine::GuiSkin> get_scrollview_gui_skin();
    const Engine::GuiStyle& get_button_style() const;
    void calculate_current_text_rect();

    void draw_paging(float top);
    void draw_dismiss_and_minimize(float top);
    void draw_text(const Engine::Rect& area);
    bool draw_button(const char* area_name, const Engine::Rect& rect, std::string_view label, bool is_enabled);
    void block_input(const char* area_name, const Engine::Rect& rect) const;

    Engine::Color m_error_background_color{1, 0, 0, 0.78f};
    Engine::Color m_warning_background_color{1, 0.686f, 0, 0.78f};
    Engine::Color m_base_button_color{0, 0, 0, 0.65f};
    Engine::Color m_disabled_button_color;
    /// Taken once the colours are known.
    IMGUIHelper::Texture m_warning_background, m_error_background;
    Engine::GuiStyle m_gui_style, m_button_style, m_button_disabled_style;
    std::shared_ptr<Engine::GuiSkin> m_scrollview_gui_skin;

    /// The screen size that the styles were made for.
    Engine::Vec2 m_screen_size{0};
    Engine::Rect m_button_rect, m_text_rect;
    float m_button_buffer = 5;
    float m_scrollbar_size = 0;
    float m_minimized_buffer_height = 0;

    std::string m_current_text;
    Engine::LogKind m_error_log_type = Engine::LogKind::Log;
    Engine::Vec2 m_scrollview_current_position{0};
    bool m_minimized = false;
    bool m_text_changed = false;
    bool m_display_changed = true;
    /// This pass registers the controls' areas anew.
    bool m_is_publishing = false;
};

}  // namespace Ostrik
