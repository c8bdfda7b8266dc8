#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class Camera;
}

namespace Ostrik {

/// A touch and what lies under it. Screen positions are pixels from the bottom left.
struct TouchResult {
    Engine::Ref<Engine::SceneObject> TouchedObject;
    Engine::Vec3 RaycastIntersectionPosition{0};
    Engine::Ref<Engine::Camera> RaycastCamera;
    Engine::Vec2 ScreenTouchPosition{0};
    Engine::TouchPhase Phase = Engine::TouchPhase::Stationary;
    int TouchIndex = -1;

    void reset() { *this = {}; }
};

/// Gets a frame's touches before anyone else. An implementation derives from `Engine::Tracked` too.
class IInputLayer {
public:
    virtual ~IInputLayer() = default;

    /// False when it has consumed them.
    virtual bool should_continue_processing(std::vector<TouchResult>& touches) = 0;
};

/// Gathers each frame's touches, drops those in blocked rectangles and finds the objects under the rest.
class InputManager : public Engine::Component {
public:
    /// Its borders belong to it.
    struct BoundingBox {
        Engine::Vec2 TopLeft;
        Engine::Vec2 BottomRight;

        bool contains(Engine::Vec2 point) const;
        std::string to_string() const;
    };

    static constexpr std::string_view INPUT_MANAGER_NAME = "InputManager";
    static constexpr float RAY_CAST_DISTANCE = 100;
    static constexpr int IGNORE_RAYCAST_LAYER = Engine::Layers::IGNORE_RAYCAST;

    static void describe(Engine::TypeInfo<InputManager>& type);

    static InputManager& Instance();
    static Engine::Event<std::vector<TouchResult>>& OnTouchResultEvent() { return Instance().on_touch_result_event; }
    static float TimeSinceLastTouch();

    static void add_input_layer(const Engine::Ref<IInputLayer>& layer);
    static void remove_input_layer(const Engine::Ref<IInputLayer>& layer);
    static bool contains_input_layer(const Engine::Ref<IInputLayer>& layer);

    /// Processes one more touch now, together with this frame's real ones.
    static void simulate_touch(Engine::Vec2 position, Engine::TouchPhase phase);

    int IgnoredLayerMask() const { return m_ignored_layer_mask; }
    void set_ignored_layer_mask(int mask) { m_ignored_layer_mask = mask; }

    void set_invalid_bounds(const std::string& key, const Engine::Rect& rect);
    void set_invalid_bounds(const std::string& key, float top_left_x, float top_left_y, float bottom_right_x,
                            float bottom_right_y);
    void remove_invalid_rect(const std::string& key) { m_invalid_ui_rects.erase(key); }

    /// The widget kit asks this too, so a blocked rectangle also stops its clicks.
    bool is_input_valid(Engine::Vec2 touch_position) const;
    void remove_blocked_results(std::vector<TouchResult>& results) const;

    static int get_touch_count();
    static Engine::TouchPhase get_touch_phase(int touch_index);
    static Engine::Vec2 get_touch_position(int touch_index);

    void process_input(std::optional<TouchResult> simulated_touch = {});

protected:
    void on_create() override;
    void on_late_update() override { process_input(); }

private:
    void find_touched_object(TouchResult& result) const;

    static inline Engine::Ref<InputManager> s_instance;
    static inline double s_time_of_last_touch = 0;

    std::vector<int> m_layers_to_ignore;
    bool m_output_debug_info = false;
    int m_ignored_layer_mask = 0;
    std::vector<Engine::Ref<IInputLayer>> m_input_layers;
    std::map<std::string, BoundingBox> m_invalid_ui_rects;
    Engine::Event<std::vector<TouchResult>> on_touch_result_event;
};

}  // namespace Ostrik
