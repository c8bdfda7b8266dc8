#pragma once

#include <memory>

#include "engine/core/lifeline.h"
#include "framework/foundation/runtime/singleton_unit_test_mode.h"
#include "framework/foundation/runtime/unit_test_mode.h"

namespace Ostrik {

/// Base of a plain service with one instance, made on first use. Main thread only.
template <class SingletonClass>
class Singleton : public Engine::Tracked {
public:
    /// While the built-in tests run this is another object, made afresh for each run, so never keep it.
    static SingletonClass& Instance() {
        if (!UnitTestMode::IsUnitTestingActive()) {
            if (!s_instance) s_instance.reset(new SingletonClass());
            return *s_instance;
        }
        // The run's record holds the test instance, and lets it go when the run ends.
        std::shared_ptr<SingletonClass> instance = s_unit_test_instance.lock();
        if (!instance) {
            instance.reset(new SingletonClass());
            s_unit_test_instance = instance;
            SingletonUnitTestMode::add_test_instance_object(std::shared_ptr<void>(instance));
        }
        return *instance;
    }

private:
    static inline std::shared_ptr<SingletonClass> s_instance;
    static inline std::weak_ptr<SingletonClass> s_unit_test_instance;
};

}  // namespace Ostrik
