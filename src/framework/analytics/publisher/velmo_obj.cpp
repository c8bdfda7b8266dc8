#include "framework/analytics/publisher/velmo_obj.h"

#include "engine/async/wait.h"
#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "framework/analytics/publisher/velmo_support.h"
#include "framework/services/device/user_ids.h"

namespace Velmo {

VelmoObj& VelmoObj::create() {
    if (instance) return *instance;
    auto object = Engine::SceneObject::create(std::string(OBJECT_NAME));
    object->keep_across_scenes();
    return *object->get_or_add_component<VelmoObj>();
}

void VelmoObj::on_create() {
    if (!instance) instance = Engine::Ref<VelmoObj>(this);
}

void VelmoObj::Delay(int seconds, Engine::Action<> callback) {
    start_routine(delay_routine(seconds, std::move(callback)));
}

Engine::Routine VelmoObj::delay_routine(int seconds, Engine::Action<> callback) {
    co_await Engine::Wait::seconds(static_cast<float>(seconds));
    if (callback) callback();
}

// A desktop has no Java locale; the device's own locale answers in its place.
void NativeUtils::GetLocaleCountry(const Engine::Action<std::optional<std::string>>& callback) {
    const std::string country = Engine::Device::CountryCode();
    if (country.empty()) {
        Log::Warning("Couldn't get the device country, make sure you are running on an Android device: no locale");
        return callback(std::nullopt);
    }
    callback(country);
}

void NativeUtils::GetLocaleLanguage(const Engine::Action<std::optional<std::string>>& callback) {
    const std::string language = Engine::Device::LanguageCode();
    if (language.empty()) {
        Log::Warning("Couldn't get the device language, make sure you are running on an Android device: no locale");
        return callback(std::nullopt);
    }
    callback(language);
}

void NativeUtils::GetAdvertisingID(const Engine::Action<std::optional<std::string>>& callback) {
    Ostrik::UserIDs::OnAdvertiserIDObtained().subscribe(
        [callback](std::string id) { callback(id.empty() ? std::nullopt : std::optional(id)); });
}

void NativeUtils::GetDeviceID(const Engine::Action<std::optional<std::string>>& callback) {
    const std::string id = Ostrik::UserIDs::DeviceID();
    callback(id.empty() ? std::nullopt : std::optional(id));
}

void NativeUtils::GetIDFV(const Engine::Action<std::optional<std::string>>& callback) {
    callback(std::nullopt);
}

}  // namespace Velmo
