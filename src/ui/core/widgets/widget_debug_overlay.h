#pragma once

#include "engine/kit/widgets/kit_rect.h"
#include "ui/core/widgets/widget_base.h"

namespace Ostrik {
class FPSCounter;
}

namespace Trel {

/// A block of live lines for developers in a corner of the screen: the game clock and the frame rate.
class WidgetDebugOverlay : public WidgetBase {
public:
    using InfoFunction = Engine::Delegate<std::string()>;

    static constexpr std::string_view SAVE_KEY_ANCHOR = "DebugOverlay::Anchor";

    static void describe(Engine::TypeInfo<WidgetDebugOverlay>& type);

    /// The corner. It is saved, and holds from the next start.
    Engine::KitSide Pivot() const;
    void set_pivot(Engine::KitSide side);

    void add_info_tracking(const InfoFunction& info_func);
    void remove_info_tracking(const InfoFunction& info_func);
    void clear_info();
    bool is_info_active(const InfoFunction& info_func) const {
        return std::ranges::count(m_info_functions, info_func) > 0;
    }

    bool IsDateTimeActive() const { return is_info_active(&get_date_time_info); }
    bool IsFPSActive() const { return m_fps_counter != nullptr; }
    void toggle_date_time_info();
    void toggle_fps_info();

    /// Keeps the block inside the screen at its corner.
    void reposition_info();

protected:
    void on_create() override;
    void on_update() override { refresh_info(); }

private:
    static std::string get_date_time_info();
    std::string get_fps_info();
    std::string get_average_fps_info();
    std::string get_lowest_fps_info();
    void refresh_info();

    /// The box behind the label, which holds the block in its corner.
    Engine::Ref<Engine::KitWidget> m_background_info;
    Label m_label_info;
    Engine::Ref<Ostrik::FPSCounter> m_fps_counter;
    /// How far from its corner the template holds the block.
    Engine::Vec2 m_template_offset{0};
    std::vector<InfoFunction> m_info_functions;
};

}  // namespace Trel
