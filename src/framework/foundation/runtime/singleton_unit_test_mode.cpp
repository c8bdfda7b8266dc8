#include "framework/foundation/runtime/singleton_unit_test_mode.h"

#include "framework/foundation/runtime/unit_test_mode.h"
#include "framework/foundation/scene/game_helper.h"

namespace Ostrik {

void SingletonUnitTestMode::add_test_instance_object(const Engine::Ref<Engine::SceneObject>& unit_test_object) {
    if (!unit_test_object || !UnitTestMode::IsUnitTestingActive()) return;
    remove_test_instance_object(unit_test_object);
    s_unit_test_instance_objects.push_back(unit_test_object);

    UnitTestMode::on_run_complete_event.unsubscribe(&on_suite_run_complete_listener);
    UnitTestMode::on_run_complete_event.subscribe(&on_suite_run_complete_listener);
}

void SingletonUnitTestMode::remove_test_instance_object(const Engine::Ref<Engine::SceneObject>& unit_test_object) {
    if (UnitTestMode::IsUnitTestingActive()) std::erase(s_unit_test_instance_objects, unit_test_object);
}

void SingletonUnitTestMode::destroy_unit_test_objects() {
    for (const auto& object : std::exchange(s_unit_test_instance_objects, {})) GameHelper::destroy(object);
}

void SingletonUnitTestMode::on_suite_run_complete_listener() {
    destroy_unit_test_objects();
}

}  // namespace Ostrik
