#pragma once

#include <optional>
#include <variant>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "ui/core/widgets/ui_helper.h"

namespace Trel {

/// Whether only the ends move, or the whole shape follows one of them.
ENGINE_ENUM(BezierPathType, Absolute = 100, RelativeToEnd = 1805, RelativeToStart = 1819);

/// Moves a target along a smooth curve through its ends and the midpoints between its points.
/// Its object is active only during a flight, so the target must not lie under it.
class BezierPath : public Ostrik::ValidationBehavior {
public:
    using Vec3 = Engine::Vec3;
    /// An object, a point of the world, or nothing for where the template has it.
    using Place = std::variant<std::monostate, Engine::Ref<Engine::SceneObject>, Vec3>;

    /// One flight. A zero leaves the path's own value in force.
    struct Options {
        void reset() { *this = {}; }
        void clear_event(const Engine::Action<>& listener);
        void clear_events();

        Engine::Event<> OnPlayEvent;
        /// Also raised by a skip.
        Engine::Event<> OnFinishedEvent;
        Place Start, End;
        Vec3 JitterStart{0}, JitterWaypoints{0}, JitterEnd{0};
        std::optional<float> T_Start, T_End;
        float Duration = 0;
        /// `End` is an object that is followed.
        bool IsEndMoving = false;
        /// Mirrors the target while it flies to the left.
        bool FaceNextPoint = false;
        bool FitOnScreen = false;
        bool LookAtPath = false;
    };

    struct Sample {
        Vec3 position, direction;
    };

    static void describe(Engine::TypeInfo<BezierPath>& type);

    static Vec3 get_bezier_interpolate(Vec3 start, Vec3 end, Vec3 control, float t);
    static Vec3 get_bezier_direction(Vec3 start, Vec3 end, Vec3 control, float t);

    const Engine::Ref<Engine::SceneObject>& Target() const { return m_target; }
    /// The share of the screen's width that it keeps its target from the edges, where it keeps it on the screen.
    float FitMargin() const { return m_fit_margin; }
    /// Whether its target is kept on the screen at every step.
    bool FitsOnScreen() const { return m_fit_on_screen || m_options.FitOnScreen; }
    void set_target(Engine::Ref<Engine::SceneObject> target) { m_target = std::move(target); }
    float Duration() const { return m_options.Duration > 0 ? m_options.Duration : m_duration; }
    bool IsPlaying() const { return static_cast<bool>(m_play_handle); }

    void play(const Options& bezier_params);
    void reset_to_beginning(const Options& bezier_params);
    void skip();

    void clear_event(const Engine::Action<>& listener) { m_options.clear_event(listener); }
    void clear_events() { m_options.clear_events(); }

    // All points below are of the world.

    /// As last placed, without jitter.
    std::vector<Vec3> CachedPoints() const;
    void set_points(const std::vector<Vec3>& points);
    Vec3 get_start(const Options& options) const;
    Vec3 get_end(const Options& options) const;

    /// Every point has the same share of `t`, however far it lies from the next.
    Sample sample(float t);
    Vec3 get_position(float t) { return sample(t).position; }
    /// Places the target.
    void evaluate(float t);
    /// For a path that runs from left to right; -1 where it does not reach.
    float get_t_for_x(float x, float tolerance_x);

    bool is_active(const Engine::RoutineHandle& handle) const override { return handle && handle == m_play_handle; }

private:
    const std::vector<Vec3>& Layout() const { return m_layout; }
    void set_layout(std::vector<Vec3> points);
    std::optional<Vec3> world_point_of(const Place& place) const;
    void place_point(std::size_t index, Vec3 local_point, Vec3 jitter = Vec3(0));
    void refresh_end_point(std::size_t index, const Place& place, Vec3 jitter);
    void refresh_end();
    void update_relative_points();
    Engine::Routine play_routine();
    void finish();

    /// In this object's space, like the two below, so that they outlast a resize and a hidden panel.
    std::vector<Vec3> m_layout;
    std::vector<Vec3> m_cached_points;
    std::vector<Vec3> m_jittered_points;

    BezierPathType m_path_type = BezierPathType::Absolute;
    Engine::Ref<Engine::SceneObject> m_target;
    bool m_fit_on_screen = false;
    /// How far from the screen's edges it keeps the target, as a share of the screen's width.
    float m_fit_margin = UIHelper::DEFAULT_SCREEN_MARGIN_SHARE;
    bool m_look_at_path = false;
    /// Waypoints to one side of the start go to the side of the end, so that a flight leaves sideways towards it.
    bool m_bends_towards_end = false;
    float m_duration = 0;
    Vec3 m_jitter_start{0}, m_jitter_waypoints{0}, m_jitter_end{0};

    Options m_options;
    Engine::RoutineHandle m_play_handle;
};

}  // namespace Trel
