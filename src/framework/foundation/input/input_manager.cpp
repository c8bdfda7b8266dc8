#include "framework/foundation/input/input_manager.h"

#include <algorithm>

#include "engine/async/frame_time.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/input/box_collider.h"
#include "engine/kit/input/kit_touches.h"
#include "framework/foundation/runtime/persistent_component.h"

namespace Ostrik {
namespace {

const Engine::Touch& touch_at(int index) {
    const auto touches = Engine::Input::Touches();
    if (index < 0 || index >= std::ssize(touches))
        throw Engine::ArgumentError(fmt::format("There is no touch {}.", index));
    return touches[index];
}

}  // namespace

bool InputManager::BoundingBox::contains(Engine::Vec2 point) const {
    return point.x >= TopLeft.x && point.x <= BottomRight.x && point.y >= BottomRight.y && point.y <= TopLeft.y;
}

std::string InputManager::BoundingBox::to_string() const {
    return Engine::format("X ({0} - {1}), Y ({2} - {3})", TopLeft.x, BottomRight.x, TopLeft.y, BottomRight.y);
}

void InputManager::describe(Engine::TypeInfo<InputManager>& type) {
    type.base<Component>()
        .field("m_layers_to_ignore", &InputManager::m_layers_to_ignore)
        .field("m_output_debug_info", &InputManager::m_output_debug_info);
}

InputManager& InputManager::Instance() {
    return find_or_create_persistent(s_instance, INPUT_MANAGER_NAME);
}

float InputManager::TimeSinceLastTouch() {
    return static_cast<float>(Engine::FrameTime::Time() - s_time_of_last_touch);
}

void InputManager::add_input_layer(const Engine::Ref<IInputLayer>& layer) {
    if (layer && !contains_input_layer(layer)) Instance().m_input_layers.push_back(layer);
}

void InputManager::remove_input_layer(const Engine::Ref<IInputLayer>& layer) {
    std::erase(Instance().m_input_layers, layer);
}

bool InputManager::contains_input_layer(const Engine::Ref<IInputLayer>& layer) {
    return layer && std::ranges::count(Instance().m_input_layers, layer) > 0;
}

void InputManager::simulate_touch(Engine::Vec2 position, Engine::TouchPhase phase) {
    Instance().process_input(TouchResult{.ScreenTouchPosition = position, .Phase = phase});
}

void InputManager::set_invalid_bounds(const std::string& key, const Engine::Rect& rect) {
    set_invalid_bounds(key, rect.x, rect.y + rect.height, rect.x + rect.width, rect.y);
}

void InputManager::set_invalid_bounds(const std::string& key, float top_left_x, float top_left_y, float bottom_right_x,
                                      float bottom_right_y) {
    m_invalid_ui_rects[key] = {{top_left_x, top_left_y}, {bottom_right_x, bottom_right_y}};
}

bool InputManager::is_input_valid(Engine::Vec2 touch_position) const {
    return std::ranges::none_of(m_invalid_ui_rects,
                                [&](const auto& entry) { return entry.second.contains(touch_position); });
}

void InputManager::remove_blocked_results(std::vector<TouchResult>& results) const {
    std::erase_if(results, [&](const TouchResult& result) { return !is_input_valid(result.ScreenTouchPosition); });
}

int InputManager::get_touch_count() {
    return static_cast<int>(Engine::Input::Touches().size());
}

Engine::TouchPhase InputManager::get_touch_phase(int touch_index) {
    return touch_at(touch_index).phase;
}

Engine::Vec2 InputManager::get_touch_position(int touch_index) {
    return touch_at(touch_index).position;
}

void InputManager::process_input(std::optional<TouchResult> simulated_touch) {
    std::vector<TouchResult> results;
    for (const auto& touch : Engine::Input::Touches()) {
        results.push_back({.ScreenTouchPosition = touch.position, .Phase = touch.phase});
    }
    if (simulated_touch) results.push_back(*simulated_touch);
    if (results.empty()) return;
    for (int index = 0; auto& result : results) result.TouchIndex = index++;

    s_time_of_last_touch = Engine::FrameTime::Time();
    if (!on_touch_result_event.HasListeners()) return;
    for (const auto& layer : std::vector(m_input_layers)) {
        if (layer && !layer->should_continue_processing(results)) return;
    }
    remove_blocked_results(results);
    if (results.empty()) return;

    for (auto& result : results) find_touched_object(result);
    if (m_output_debug_info && results.front().TouchedObject) {
        Engine::Console::warning("InputManager: process_input: touch event for " +
                                 results.front().TouchedObject->Name());
    }
    on_touch_result_event.raise(results);
}

void InputManager::on_create() {
    Engine::KitTouches::set_filter({this, &InputManager::is_input_valid});
    m_ignored_layer_mask = 1 << IGNORE_RAYCAST_LAYER;
    for (const int layer : m_layers_to_ignore) m_ignored_layer_mask |= 1 << (layer & 31);
}

void InputManager::find_touched_object(TouchResult& result) const {
    float best_depth = std::numeric_limits<float>::lowest();
    for (const auto& camera : Engine::Camera::All()) {
        if (camera->Depth() == best_depth) {
            Engine::Console::error(
                fmt::format("InputManager: process_input: \"{}\" has the same depth as another camera in the scene.",
                            camera->Name()));
        }
        if (camera->Depth() <= best_depth) continue;

        const Engine::LayerMask layers{camera->CullingMask().bits & ~static_cast<std::uint32_t>(m_ignored_layer_mask)};
        const auto hit = Engine::BoxCollider::cast_ray(*camera, result.ScreenTouchPosition, layers, RAY_CAST_DISTANCE);
        if (!hit) continue;
        best_depth = camera->Depth();
        result.RaycastCamera = camera;
        result.RaycastIntersectionPosition = hit->point;
        result.TouchedObject = &hit->collider->Owner();
    }
}

}  // namespace Ostrik
