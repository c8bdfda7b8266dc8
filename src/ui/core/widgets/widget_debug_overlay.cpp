/*
 * Shows a box of text lines that are rebuilt on each update from a list of functions. The toggles
 * add or remove functions, and the box is visible while the list has entries. The frame-rate lines
 * read m_fps_counter, so the counter and those lines are added and removed together. Each rebuild
 * resizes the box to its text and then puts it back in its corner.
 */
#include "ui/core/widgets/widget_debug_overlay.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "framework/diagnostics/alerts/fps_counter.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using namespace Engine;

void WidgetDebugOverlay::describe(TypeInfo<WidgetDebugOverlay>& type) {
    type.base<WidgetBase>()
        .field("m_background_info", &WidgetDebugOverlay::m_background_info)
        .field("m_label_info", &WidgetDebugOverlay::m_label_info)
        .method("toggle_date_time_info", &WidgetDebugOverlay::toggle_date_time_info)
        .method("toggle_fps_info", &WidgetDebugOverlay::toggle_fps_info);
}

// The template's offset has to be read first, because reposition_info may overwrite it on the box.
// The box starts hidden, with no lines.
void WidgetDebugOverlay::on_create() {
    m_template_offset = m_background_info->PixelOffset();
    clear_info();
    // Bottom right is the one saved corner applied here; for another saved value the box keeps the
    // template's side.
    if (Pivot() == KitSide::BottomRight) m_background_info->set_side(KitSide::BottomRight);
    reposition_info();
}

void WidgetDebugOverlay::reposition_info() {
    // At the bottom right the block stands left of and above its corner, as far in as the template has it from its
    // own corner, so that none of it leaves the screen.
    Vec2 offset = m_template_offset;
    // Works from the template's offset, not the current one, so repeated calls give the same
    // result. A template offset of {12, -8} becomes {-12, 8}.
    if (m_background_info->Side() == KitSide::BottomRight) offset = {-std::abs(offset.x), std::abs(offset.y)};
    // This runs on each update with lines, so an unchanged offset is not set again.
    if (offset != m_background_info->PixelOffset()) m_background_info->set_pixel_offset(offset);
}

// With nothing saved, the box's present side is the answer.
KitSide WidgetDebugOverlay::Pivot() const {
    return SaveSystem::get_enum(SAVE_KEY_ANCHOR, m_background_info->Side());
}

void WidgetDebugOverlay::set_pivot(KitSide side) {
    SaveSystem::set_enum(SAVE_KEY_ANCHOR, side);
}

// Adding a function twice leaves one line, since equal delegates count as the same entry.
void WidgetDebugOverlay::add_info_tracking(const InfoFunction& info_func) {
    if (!IsShowing()) show();
    if (!is_info_active(info_func)) m_info_functions.push_back(info_func);
    m_background_info->Owner().set_active(true);
}

// Taking away the last line goes through clear_info, which hides the box.
void WidgetDebugOverlay::remove_info_tracking(const InfoFunction& info_func) {
    std::erase(m_info_functions, info_func);
    if (m_info_functions.empty()) clear_info();
}

// Also destroys the frame-rate counter, whose lines have just left the list. The exchange clears
// the member before the destroy call, so IsFPSActive() turns false.
void WidgetDebugOverlay::clear_info() {
    m_info_functions.clear();
    m_background_info->Owner().set_active(false);
    if (m_fps_counter) std::exchange(m_fps_counter, nullptr)->destroy();
}

void WidgetDebugOverlay::toggle_date_time_info() {
    if (IsDateTimeActive()) return remove_info_tracking(&get_date_time_info);
    add_info_tracking(&get_date_time_info);
}

void WidgetDebugOverlay::toggle_fps_info() {
    // Built afresh on each call; removal still works because delegates with the same object and
    // method compare equal.
    const std::array<InfoFunction, 3> lines{{{this, &WidgetDebugOverlay::get_fps_info},
                                             {this, &WidgetDebugOverlay::get_average_fps_info},
                                             {this, &WidgetDebugOverlay::get_lowest_fps_info}}};
    if (m_fps_counter) {
        // The member is null before the lines go, so if the last removal reaches clear_info, the
        // counter is not destroyed a second time.
        std::exchange(m_fps_counter, nullptr)->destroy();
        for (const InfoFunction& line : lines) remove_info_tracking(line);
    } else {
        for (const InfoFunction& line : lines) add_info_tracking(line);
        m_fps_counter = Owner().add_component<Ostrik::FPSCounter>();
    }
}

std::string WidgetDebugOverlay::get_date_time_info() {
    return Engine::format(Culture::Current(), "Current Date:\n{0:d} {0:T}\nCurrent Time:\n{1:N3}",
                          TimeManager::Date().to_local(), TimeManager::CurrentTime());
}

// Reads the counter without a null check, so this line may be in the list just while the counter
// exists. A rate of 59.946 prints as "Fps: 59.95".
std::string WidgetDebugOverlay::get_fps_info() {
    return fmt::format("Fps: {:.2f}", m_fps_counter->FPS());
}

std::string WidgetDebugOverlay::get_average_fps_info() {
    return fmt::format("Avg: {:.2f}", m_fps_counter->AverageFPS());
}

// Shows a waiting text until the counter has a lowest value to report.
std::string WidgetDebugOverlay::get_lowest_fps_info() {
    return m_fps_counter->HasLowestFPS() ? fmt::format("Low: {:.2f}", m_fps_counter->LowestFPS()) : "Low: Waiting";
}

void WidgetDebugOverlay::refresh_info() {
    if (m_info_functions.empty()) return;
    std::vector<std::string> lines;
    for (const InfoFunction& line : m_info_functions) lines.push_back(line());
    m_label_info->set_text(join(lines, "\n"));
    // Measured after set_text, so the size fits the new text. One font size is added on each axis
    // as a margin: text of 200 by 60 at font size 20 gives a box of 220 by 80.
    m_background_info->set_size(m_label_info->PrintedSize() + Vec2(m_label_info->FontSize()));
    reposition_info();
}

}  // namespace Trel
