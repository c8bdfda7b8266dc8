#include "framework/foundation/runtime/platforms.h"

#include "engine/device/device.h"
#include "framework/foundation/runtime/aspect_ratios.h"

namespace Ostrik {
namespace {

Platform calculate_platform() {
    if (Engine::Device::IsEditor()) return Platform::Standalone;
    if (Engine::Device::IsAndroid()) return Platform::Android;
    return AspectRatios::GetAspectRatio() == ScreenAspectRatio::a_3_x_4 ? Platform::iPad : Platform::iPhone;
}

}  // namespace

Platform Platforms::platform() {
    if (!s_calculated_platform) s_calculated_platform = calculate_platform();
    return *s_calculated_platform;
}

bool Platforms::IsiOS() {
    using enum Platform;
    return platform() == iPad || platform() == iPhone || platform() == iPadRetina || platform() == iPhoneRetina;
}

bool Platforms::IsPlatformAspectBased(std::string_view plat) {
    if (platform() == Platform::iPhone && AspectRatios::GetAspectRatio() == ScreenAspectRatio::a_9_x_16) return true;
    const auto named = Engine::enum_from_name<Platform>(plat);
    return named && *named >= Platform::Standalone && *named <= Platform::NaCl;
}

}  // namespace Ostrik
