#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Ostrik {

/// The scene objects of the singletons made for a test run, which end with it. Plain test singletons live on.
class SingletonUnitTestMode {
public:
    /// Both do nothing outside a test run.
    static void add_test_instance_object(const Engine::Ref<Engine::SceneObject>& unit_test_object);
    static void remove_test_instance_object(const Engine::Ref<Engine::SceneObject>& unit_test_object);

    static void destroy_unit_test_objects();

private:
    static void on_suite_run_complete_listener();

    static inline std::vector<Engine::Ref<Engine::SceneObject>> s_unit_test_instance_objects;
};

}  // namespace Ostrik
