#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Ostrik {

/// The singletons made for a test run, which end with it: the scene objects are destroyed and the plain instances let
/// go, so that the next run starts from fresh ones.
class SingletonUnitTestMode {
public:
    using TestObject = std::variant<Engine::Ref<Engine::SceneObject>, std::shared_ptr<void>>;

    /// Both do nothing outside a test run, or for nothing.
    static void add_test_instance_object(const TestObject& unit_test_object);
    static void remove_test_instance_object(const TestObject& unit_test_object);

    static void destroy_unit_test_objects();

private:
    static void on_suite_run_complete_listener();

    static inline std::vector<TestObject> s_unit_test_instance_objects;
};

}  // namespace Ostrik
