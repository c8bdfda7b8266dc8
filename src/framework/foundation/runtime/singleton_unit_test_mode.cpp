#include "framework/foundation/runtime/singleton_unit_test_mode.h"

#include <algorithm>

#include "framework/foundation/runtime/unit_test_mode.h"
#include "framework/foundation/scene/game_helper.h"

namespace Ostrik {
namespace {

bool is_something(const SingletonUnitTestMode::TestObject& object) {
    return std::visit([](const auto& held) { return static_cast<bool>(held); }, object);
}

}  // namespace

void SingletonUnitTestMode::add_test_instance_object(const TestObject& unit_test_object) {
    if (!is_something(unit_test_object) || !UnitTestMode::IsUnitTestingActive()) return;
    if (std::ranges::find(s_unit_test_instance_objects, unit_test_object) == s_unit_test_instance_objects.end())
        s_unit_test_instance_objects.push_back(unit_test_object);

    UnitTestMode::on_run_complete_event.unsubscribe(&on_suite_run_complete_listener);
    UnitTestMode::on_run_complete_event.subscribe(&on_suite_run_complete_listener);
}

void SingletonUnitTestMode::remove_test_instance_object(const TestObject& unit_test_object) {
    if (is_something(unit_test_object) && UnitTestMode::IsUnitTestingActive())
        std::erase(s_unit_test_instance_objects, unit_test_object);
}

void SingletonUnitTestMode::destroy_unit_test_objects() {
    // A plain instance ends when the last hold on it goes, here.
    for (const TestObject& object : std::exchange(s_unit_test_instance_objects, {})) {
        if (const auto* scene_object = std::get_if<Engine::Ref<Engine::SceneObject>>(&object))
            GameHelper::destroy(*scene_object);
    }
}

void SingletonUnitTestMode::on_suite_run_complete_listener() {
    destroy_unit_test_objects();
}

}  // namespace Ostrik
