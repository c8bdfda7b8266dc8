#pragma once

#include <memory>

#include "engine/core/lifeline.h"
#include "framework/foundation/runtime/unit_test_mode.h"

namespace Ostrik {

/// Base of a plain service with one instance, made on first use. Main thread only.
template <class SingletonClass>
class Singleton : public Engine::Tracked {
public:
    /// While the built-in tests run this is another object, so never keep it.
    static SingletonClass& Instance() {
        auto& instance = UnitTestMode::IsUnitTestingActive() ? s_unit_test_instance : s_instance;
        if (!instance) instance.reset(new SingletonClass());
        return *instance;
    }

private:
    static inline std::shared_ptr<SingletonClass> s_instance;
    static inline std::shared_ptr<SingletonClass> s_unit_test_instance;
};

}  // namespace Ostrik
