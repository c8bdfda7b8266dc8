#pragma once

#include <optional>
#include <queue>

#include "engine/gui/gui.h"

namespace Ostrik {

/// Shows testers short alerts across the screen, one at a time. Only in debug builds or with the QA companion.
class TextAlertDisplay : public Engine::GuiBehaviour {
public:
    static constexpr float DISPLAY_TIME = 5;
    static constexpr float FLASH_TIME = 0.5f;
    static constexpr Engine::Color DEFAULT_TEXT_COLOR{1, 0, 0, 1};

    /// Hides the box; alerts still run out.
    static inline bool IsSystemHidden = false;

    static TextAlertDisplay& Instance();
    /// The colour that `color` flashes with.
    static Engine::Color invert_color(Engine::Color color);

    void initialize();
    bool IsSystemEnabled() const { return m_is_system_enabled; }

    /// Dropped unless the display is enabled, as it is not before `initialize`.
    void display_debug_alert(std::string alert_text, bool flashing_enabled = false,
                             std::optional<Engine::Color> text_color = {});
    void dismiss();

    void on_gui() override;

private:
    struct DisplayInfo {
        std::string m_text;
        bool m_flashing_enabled;
        Engine::Color m_text_color, m_inverted_text_color;
    };

    Engine::Routine display_routine();
    Engine::Routine show(DisplayInfo info);

    static inline Engine::Ref<TextAlertDisplay> s_instance;
    static inline bool s_has_initialized = false;

    std::string m_current_text;
    std::queue<DisplayInfo> m_current_text_queue;
    Engine::GuiStyle m_gui_style;
    bool m_is_system_enabled = false;
    bool m_color_inverted = false;
    bool m_display_changed = false;
};

}  // namespace Ostrik
