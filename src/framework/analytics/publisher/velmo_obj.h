#pragma once

#include <string_view>

#include "engine/async/routine.h"
#include "engine/core/delegate.h"
#include "engine/scene/component.h"

namespace Velmo {

/// The library's scene behaviour: it hosts the library's routines and outlasts scene changes.
class VelmoObj : public Engine::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "VelmoObj";

    /// The first one made, or null.
    static inline Engine::Ref<VelmoObj> instance;

    /// Makes the object when there is none yet.
    static VelmoObj& create();

    /// Calls back after that many seconds.
    void Delay(int seconds, Engine::Action<> callback);

protected:
    void on_create() override;

private:
    static Engine::Routine delay_routine(int seconds, Engine::Action<> callback);
};

/// What the library asks of the device; each answer comes through its callback.
class NativeUtils {
public:
    static void GetLocaleCountry(const Engine::Action<std::optional<std::string>>& callback);
    static void GetLocaleLanguage(const Engine::Action<std::optional<std::string>>& callback);
    static void GetAdvertisingID(const Engine::Action<std::optional<std::string>>& callback);
    static void GetDeviceID(const Engine::Action<std::optional<std::string>>& callback);
    static void GetIDFV(const Engine::Action<std::optional<std::string>>& callback);
};

}  // namespace Velmo
