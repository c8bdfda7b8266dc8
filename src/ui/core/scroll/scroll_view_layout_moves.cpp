/*
 * Moves the grid to a target with coroutines that hand over to each other. Scrolling to a row runs
 * frame by frame until that row is nearest and then centres it, while snapping jumps by whole
 * cells without waiting; both finish with a line-up in small steps. A routine waits for another by
 * watching its handle, so each must clear its own handle on every way out, or the waiting one
 * would never go on and IsBusy would stay true.
 */
#include "engine/async/frame_time.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "ui/core/scroll/scroll_view_layout.h"

// The grid's movements towards a row or a point. Each is one routine at a time.
namespace Trel {

using Engine::FrameTime;
using Engine::Wait;

namespace {

float sign_of(float value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

/// Within the threshold, or past the centre on the far side of where it began.
bool has_arrived(float target_y, float center_y, bool is_above) {
    if (std::abs(target_y - center_y) <= ScrollViewLayoutGrid::THRESHOLD) return true;
    return is_above ? target_y <= center_y : target_y >= center_y;
}

}  // namespace

ScrollViewLayoutGrid::Slot ScrollViewLayoutGrid::center_on_transform(Node target, bool scroll,
                                                                     Engine::Action<> callback) {
    stop_all();
    m_center_on_transform = start_routine(center_routine(std::move(target), scroll, std::move(callback)));
    return m_center_on_transform;
}

ScrollViewLayoutGrid::Slot ScrollViewLayoutGrid::snap_to_data(Row data) {
    stop_all();
    if (!data || m_data.empty()) return {};
    m_snap_to_data = start_routine(snap_routine(std::move(data)));
    return m_snap_to_data;
}

Engine::Routine ScrollViewLayoutGrid::center_routine(Node target, bool scroll, Engine::Action<> callback) {
    if (!target || !m_center) {
        m_center_on_transform = {};
        co_return;
    }
    log_inactive(target);
    if (m_scroll_speed <= 0) m_scroll_speed = 1;
    // The starting side is fixed here so that has_arrived can count a step past the centre as
    // arrival instead of swinging back.
    const bool is_above = target->Position().y > m_center->Position().y;
    while (scroll && target && m_center && !has_arrived(target->Position().y, m_center->Position().y, is_above)) {
        // The step is a share of the remaining distance, so the movement slows down: with a frame
        // of 0.02, a speed of 5 and 100 to go it is 10, then 9.
        const float dy = FrameTime::Delta() * m_scroll_speed * (m_center->Position().y - target->Position().y);
        if (!move_scroll_view_transform(dy, false, true)) break;
        co_await Wait::frame();
    }
    m_line_up = start_routine(line_up_routine(target));
    while (m_line_up) co_await Wait::frame();
    if (callback) callback();
    m_center_on_transform = {};
}

Engine::Routine ScrollViewLayoutGrid::line_up_routine(Node target) {
    co_await Wait::frame();
    if (!target || !m_center) {
        m_line_up = {};
        co_return;
    }
    log_inactive(target);
    const bool is_above = target->Position().y > m_center->Position().y;
    // Moves one unit a step and at most one cell in all. It yields after steps 0, 10, 20 and so
    // on, so about ten units pass in a frame.
    for (int step = 0; step < m_cell_height; ++step) {
        if (!target || !m_center || has_arrived(target->Position().y, m_center->Position().y, is_above)) break;
        const float dy = sign_of(m_center->Position().y - target->Position().y);
        if (!move_scroll_view_transform(dy, true, true)) break;
        if (step % 10 == 0) co_await Wait::frame();
    }
    m_line_up = {};
}

Engine::Routine ScrollViewLayoutGrid::scroll_to_data_coroutine(Row data, Node target) {
    const auto closest = ClosestWidget();
    const int wanted = get_index(data), from = closest ? get_index(closest->Data()) : -1;
    if (wanted < 0 || from < 0) {
        m_scroll_to_data = {};
        co_return;
    }
    // With a top pivot, later rows need a higher y: going from row 2 to row 7 gives +1. Another
    // pivot flips the sign.
    float direction = from < wanted ? 1.0f : -1.0f;
    if (!IsTopPivot()) direction = -direction;
    while (ClosestData() != data) {
        const float step = m_scroll_speed * FrameTime::Delta() * direction;
        // At a speed of 1 and a frame of 0.016 the step is 0.016, which the default minimum raises
        // to 1.
        const float dy = sign_of(step) * std::clamp(std::abs(step), m_scroll_dy_min, m_scroll_dy_max);
        if (!move_scroll_view_transform(dy, false, true)) break;
        co_await Wait::frame();
    }
    if (!target) {
        const auto now_closest = ClosestWidget();
        target = now_closest ? Node(&now_closest->Owner()) : nullptr;
    }
    if (target) {
        // Started directly because center_on_transform would first stop all routines, this one
        // included.
        m_center_on_transform = start_routine(center_routine(target, true, nullptr));
        while (m_center_on_transform) co_await Wait::frame();
    }
    m_scroll_to_data = {};
}

Engine::Routine ScrollViewLayoutGrid::snap_routine(Row data) {
    if (m_data.empty() || get_index(data) < 0) {
        m_snap_to_data = {};
        co_return;
    }
    m_snap_target = nullptr;
    if (const auto closest = ClosestWidget()) {
        m_scan_direction = get_index(data) < get_index(closest->Data()) ? -1 : 1;
        if (!IsTopPivot()) m_scan_direction = -m_scan_direction;
        m_snap_target = data;
        m_snap_to_target = start_routine(snap_target_routine());
        while (m_snap_to_target) co_await Wait::frame();
    }
    m_snap_to_data = {};
}

Engine::Routine ScrollViewLayoutGrid::snap_target_routine() {
    const int last = static_cast<int>(m_data.size()) - 1;
    while (m_snap_target && ClosestData() != m_snap_target) {
        const int at = get_index(ClosestData());
        int direction = m_scan_direction;
        // At either end of the list only one way leads to other rows, so the scan direction gives
        // way there.
        if (at == 0) direction = IsTopPivot() ? 1 : -1;
        if (at == last) direction = IsTopPivot() ? -1 : 1;
        // From row 7 to row 3 takes about four moves of one cell, all in the same frame. Each one
        // evaluates the widgets, so ClosestData sees the new rows.
        if (!move_scroll_view_transform(static_cast<float>(direction * m_cell_height), true, true)) break;
    }
    m_snap_target = nullptr;
    if (const auto closest = ClosestWidget()) {
        m_line_up = start_routine(line_up_routine(closest->ScrollTarget()));
        while (m_line_up) co_await Wait::frame();
    }
    m_snap_to_target = {};
}

}  // namespace Trel
