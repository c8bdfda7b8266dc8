/*
 * Moves a target along a smooth curve shaped by a template of points. play fits the points to the
 * flight, then a routine advances t each frame and evaluate turns it into a position and, if
 * asked, a facing. Three lists of equal length hold the points in local space: the template, the
 * points fitted to this flight, and the jittered ones that are flown. The template must be set
 * before a flight starts. Both a full flight and skip end in finish, which hides the object and
 * tells the listeners.
 */
#include "ui/hud/flyoffs/bezier_path.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/math/math_helper.h"
#include "game/spine/helpers/layer_definitions.h"
#include "game/spine/helpers/trel_helper.h"
#include "ui/core/widgets/ui_helper.h"

namespace Trel {
namespace {

using namespace Engine;

// get_t_for_x halves its step from 0.5 down to about 0.00098, the last value not below half of
// this, which makes at most ten steps.
constexpr float SEARCH_PRECISION = 0.001f;

// A zero vector counts as "not given", so a flight cannot switch off the template's jitter by
// passing zero.
Vec3 or_own(Vec3 of_flight, Vec3 own) {
    return of_flight != Vec3(0) ? of_flight : own;
}

bool is_given(const BezierPath::Place& place) {
    return !std::holds_alternative<std::monostate>(place);
}

}  // namespace

void BezierPath::Options::clear_event(const Action<>& listener) {
    OnPlayEvent.unsubscribe(listener);
    OnFinishedEvent.unsubscribe(listener);
}

void BezierPath::Options::clear_events() {
    OnPlayEvent.clear();
    OnFinishedEvent.clear();
}

void BezierPath::describe(TypeInfo<BezierPath>& type) {
    type.base<Component>()
        .property("points", &BezierPath::Layout, &BezierPath::set_layout)
        .field("m_path_type", &BezierPath::m_path_type)
        .field("m_target", &BezierPath::m_target)
        .field("m_fit_on_screen", &BezierPath::m_fit_on_screen)
        .field("m_fit_margin", &BezierPath::m_fit_margin)
        .field("m_look_at_path", &BezierPath::m_look_at_path)
        .field("m_bends_towards_end", &BezierPath::m_bends_towards_end)
        .field("m_duration", &BezierPath::m_duration)
        .field("m_jitter_start", &BezierPath::m_jitter_start)
        .field("m_jitter_waypoints", &BezierPath::m_jitter_waypoints)
        .field("m_jitter_end", &BezierPath::m_jitter_end);
}

void BezierPath::set_layout(std::vector<Vec3> points) {
    if (points.size() < 2) throw ArgumentError("a path needs at least two points");
    // All three lists are replaced together, because the other methods use the size of m_layout as
    // the bound for each of them.
    m_layout = m_cached_points = m_jittered_points = std::move(points);
}

// Quadratic curve that begins at start, ends at end and is only pulled towards control. With 0, 0
// and control 10, t = 0.5 gives 5.
Vec3 BezierPath::get_bezier_interpolate(Vec3 start, Vec3 end, Vec3 control, float t) {
    return (1 - t) * (1 - t) * start + 2 * (1 - t) * t * control + t * t * end;
}

// Derivative of the curve above, not normalised: 2 * (control - start) at t = 0 and 2 * (end -
// control) at t = 1. Only its direction and signs are used here.
Vec3 BezierPath::get_bezier_direction(Vec3 start, Vec3 end, Vec3 control, float t) {
    return 2.0f * (control - start) + t * (2.0f * start - 4.0f * control + 2.0f * end);
}

void BezierPath::play(const Options& bezier_params) {
    Owner().set_active(true);
    reset_to_beginning(bezier_params);
    m_play_handle = start_routine(play_routine());
}

void BezierPath::reset_to_beginning(const Options& bezier_params) {
    if (m_layout.empty()) throw StateError("BezierPath: the template gives no points");
    // A flight still under way ends silently: its options are overwritten next, so its finished
    // listeners are not called.
    stop_coroutine(m_play_handle);
    m_options = bezier_params;
    refresh_end_point(0, m_options.Start, Vec3(0));
    refresh_end_point(m_layout.size() - 1, m_options.End, Vec3(0));
    // Has to follow the two end points, since the shift is measured from the one that anchors the
    // path.
    if (m_path_type != BezierPathType::Absolute) update_relative_points();
    // Puts the target at the start right away, so it does not show at its old place before the
    // routine's first step.
    evaluate(0);
}

void BezierPath::skip() {
    stop_coroutine(m_play_handle);
    evaluate(m_options.T_End.value_or(1));
    finish();
}

Routine BezierPath::play_routine() {
    m_options.OnPlayEvent.raise();
    refresh_end_point(0, m_options.Start, or_own(m_options.JitterStart, m_jitter_start));
    // Leaves out both ends, which belong to the options' places. The jitter is added to the fitted
    // points, not to those of an earlier flight.
    for (std::size_t index = 1; index + 1 < m_layout.size(); ++index)
        place_point(index, m_cached_points[index], or_own(m_options.JitterWaypoints, m_jitter_waypoints));

    // A duration of 2 gives a rate of 0.5, so a frame of 0.1 advances t by 0.05. Zero or less
    // flies as if the duration were 1.
    const float rate = Duration() > 0 ? 1 / Duration() : 1;
    const float t_end = m_options.T_End.value_or(1);
    for (float t = m_options.T_Start.value_or(0); t < t_end;) {
        evaluate(t);
        t += FrameTime::Delta() * rate;
        co_await Wait::frame();
    }
    // The last step usually passes t_end, so the end is evaluated exactly. This also covers a
    // start that is not below t_end, where the loop does not run.
    evaluate(t_end);
    finish();
}

// The options are reset with each flight's end, so listeners serve one flight and must be passed
// again for the next. The event is moved out first because the reset would drop them.
void BezierPath::finish() {
    // The listeners come last, since one of them may play this path again.
    const Event<> on_finished_event = std::exchange(m_options, {}).OnFinishedEvent;
    m_play_handle = nullptr;
    Owner().set_active(false);
    on_finished_event.raise();
}

std::vector<Vec3> BezierPath::CachedPoints() const {
    std::vector<Vec3> points;
    for (const Vec3 point : m_cached_points) points.push_back(Owner().transform_point(point));
    return points;
}

// Takes world positions, as CachedPoints returns them, and converts them to local ones. A list of
// another length is refused whole, with nothing changed.
void BezierPath::set_points(const std::vector<Vec3>& points) {
    if (points.size() != m_layout.size()) return log_error("BezierPath: Cannot assign points of different length");
    for (std::size_t index = 0; index < points.size(); ++index)
        place_point(index, Owner().inverse_transform_point(points[index]));
}

Vec3 BezierPath::get_start(const Options& options) const {
    return world_point_of(options.Start).value_or(Owner().transform_point(m_cached_points.at(0)));
}

Vec3 BezierPath::get_end(const Options& options) const {
    return world_point_of(options.End).value_or(Owner().transform_point(m_cached_points.at(m_layout.size() - 1)));
}

// Empty for a place that is not given and for a null object. On the UI layer an object counts by
// its screen position with z at 0, elsewhere by its world position.
std::optional<Vec3> BezierPath::world_point_of(const Place& place) const {
    if (const auto* point = std::get_if<Vec3>(&place)) return *point;
    const auto* object = std::get_if<Ref<SceneObject>>(&place);
    if (!object || !*object) return std::nullopt;
    if (Owner().Layer() != LayerDefinitions::UI()) return (*object)->Position();
    return Vec3(Vec2(TrelHelper::screen_position(*object)), 0);
}

// The plain point is kept beside the jittered one, so jittering again starts from the plain point
// and offsets do not add up.
void BezierPath::place_point(std::size_t index, Vec3 local_point, Vec3 jitter) {
    m_cached_points[index] = local_point;
    m_jittered_points[index] = jitter == Vec3(0) ? local_point : Ostrik::MathHelper::jitter(local_point, jitter);
}

// Without a usable place the point stays as it was.
void BezierPath::refresh_end_point(std::size_t index, const Place& place, Vec3 jitter) {
    if (const auto point = world_point_of(place)) place_point(index, Owner().inverse_transform_point(*point), jitter);
}

void BezierPath::refresh_end() {
    refresh_end_point(m_layout.size() - 1, m_options.End,
                      IsPlaying() ? or_own(m_options.JitterEnd, m_jitter_end) : Vec3(0));
}

void BezierPath::update_relative_points() {
    const std::size_t last = m_layout.size() - 1;
    const bool follows_start = m_path_type == BezierPathType::RelativeToStart;
    const std::size_t anchor = follows_start ? 0 : last;
    const bool is_other_end_given = is_given(follows_start ? m_options.End : m_options.Start);

    // With template x values 0, 5, 10 and a start placed at 100, the shift is 100: the waypoint
    // goes to 105 and the end to 110, unless an end was given.
    const Vec3 shift = m_cached_points[anchor] - m_layout[anchor];
    for (std::size_t index = 0; index <= last; ++index) {
        // last - anchor is the index of the opposite end: last when the start anchors the path, 0
        // when the end does. A given place there must not be overwritten by the template.
        if (index != last - anchor || !is_other_end_given) place_point(index, m_layout[index] + shift);
    }
    if (!m_bends_towards_end) return;
    // A waypoint that stands to one side of the start is moved to the side on which the end lies.
    const Vec3 start = m_cached_points[0];
    const float towards_end = m_cached_points[last].x - start.x;
    for (std::size_t index = 1; index < last; ++index) {
        const Vec3 point = m_cached_points[index];
        // Mirrors x about the start and keeps y and z. With the start at 100, the end at 40 and a
        // waypoint at 105, the product is 5 * -60, so the waypoint moves to 95.
        if ((point.x - start.x) * towards_end < 0) place_point(index, {2 * start.x - point.x, point.y, point.z});
    }
}

// Gives each point one equal share of t. An inner point is the control of a curve between the
// midpoints to its neighbours, so the path only passes near it; the first and last shares are
// straight halves that touch the end points. Neighbouring shares meet at a midpoint with the same
// direction, which keeps the path smooth. With 4 points, t = 0.375 gives 1.5: segment 1, halfway.
BezierPath::Sample BezierPath::sample(float t) {
    const int count = static_cast<int>(m_layout.size());
    // t = 1 would give an index one past the last; the clamp keeps the last segment, where u
    // becomes 1 and yields the end point.
    const int segment = std::clamp(static_cast<int>(std::floor(count * t)), 0, count - 1);
    const float u = std::clamp(count * t - segment, 0.0f, 1.0f);
    // Earlier segments do not use the last point, and in the final one it stays fixed so that the
    // straight finish holds its line. A path of two points has no such segment and does not
    // refresh.
    if (m_options.IsEndMoving && segment == count - 2 && segment > 0) refresh_end();

    const auto point = [this](int index) { return Owner().transform_point(m_jittered_points.at(index)); };
    const Vec3 control = point(segment);
    const Vec3 start = segment == 0 ? control : (point(segment - 1) + control) * 0.5f;
    const Vec3 end = segment == count - 1 ? control : (control + point(segment + 1)) * 0.5f;
    if (segment == 0 || segment == count - 1) return {start + u * (end - start), end - start};
    return {get_bezier_interpolate(start, end, control, u), get_bezier_direction(start, end, control, u)};
}

void BezierPath::evaluate(float t) {
    if (!m_target) return;
    const auto [position, direction] = sample(t);
    m_target->set_position(position);
    if (m_fit_on_screen || m_options.FitOnScreen) UIHelper::fit_on_screen(m_target, m_fit_margin);

    if (m_look_at_path || m_options.LookAtPath) {
        // Looking along the path takes precedence over facing by mirroring, which is tried only
        // when neither look flag is set.
        m_target->set_euler_angles({0, 0, glm::degrees(std::atan2(direction.y, direction.x))});
    } else if (m_options.FaceNextPoint && direction.x != 0) {
        const Vec3 scale = m_target->LocalScale();
        // Only the sign changes: a scale of 2 with a direction of -0.3 becomes -2. A purely
        // vertical direction keeps the current facing.
        m_target->set_local_scale({std::copysign(scale.x, direction.x), scale.y, scale.z});
    }
}

// Binary search over t, so x must grow from start to end; a path running the other way gives -1
// for every x. On a straight two-point path from 0 to 100, x = 75 is found by trying 0, 0.5 and
// 0.75.
float BezierPath::get_t_for_x(float x, float tolerance_x) {
    if (x < get_position(0).x || x > get_position(1).x) return -1;
    float t = 0;
    for (float step = 0.5f; step >= SEARCH_PRECISION / 2; step /= 2) {
        const float miss = get_position(t).x - x;
        if (std::abs(miss) <= tolerance_x) return t;
        t += miss > 0 ? -step : step;
    }
    // Ten steps upwards add up to about 0.99902 and never reach 1, so the end point is tested
    // separately. Otherwise -1 reports that nothing came within the tolerance.
    return t > 1 - SEARCH_PRECISION && std::abs(get_position(1).x - x) <= tolerance_x ? 1 : -1;
}

}  // namespace Trel
