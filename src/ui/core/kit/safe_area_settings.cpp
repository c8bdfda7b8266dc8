/*
 * Moves the four anchor offsets of a widget inwards by the device's safe area, once, when the
 * component is created. In the editor the test bounds stand in for the device's.
 */
#include "ui/core/kit/safe_area_settings.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/services/device/device_utilities.h"

namespace Trel {
namespace {

using Engine::KitEdge;

SafeAreaSettings::Edges device_insets() {
    const auto bounds = Ostrik::DeviceUtilities::ScreenSafeArea();
    // The order must match the indices 0 to 3 used in on_create and the multipliers.
    return {bounds.Top, bounds.Bottom, bounds.Left, bounds.Right};
}

}  // namespace

void SafeAreaSettings::describe(Engine::TypeInfo<SafeAreaSettings>& type) {
    type.base<Engine::Component>()
        .field("m_safe_area_multiplier", &SafeAreaSettings::m_safe_area_multiplier)
        .field("m_editor_test_bounds", &SafeAreaSettings::m_editor_test_bounds);
}

void SafeAreaSettings::on_create() {
    const auto widget = Owner().get_component<Engine::KitWidget>();
    // Returning here also leaves Latest pointing at the previous object.
    if (!widget) return Engine::Console::error(fmt::format("SafeAreaSettings: {} has no widget component", Name()));
    widget->set_is_enabled(true);
    s_latest = &Owner();

    const Edges insets = Engine::Device::IsEditor() ? m_editor_test_bounds : device_insets();
    const auto inset = [&](int edge) {
        // The sign is dropped and the fraction cut off, so an inset of 45 with a multiplier of 0.5
        // gives 22. The calls below choose the direction: negative for top and right, positive for
        // bottom and left.
        return static_cast<int>(std::abs(insets[edge] * m_safe_area_multiplier[edge]));
    };
    widget->set_anchor_offset(KitEdge::Top, -inset(0));
    widget->set_anchor_offset(KitEdge::Bottom, inset(1));
    widget->set_anchor_offset(KitEdge::Left, inset(2));
    widget->set_anchor_offset(KitEdge::Right, -inset(3));
}

}  // namespace Trel
