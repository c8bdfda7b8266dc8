#pragma once

#include "engine/scene/scene.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/singleton_unit_test_mode.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "framework/foundation/scene/scene_object_creator.h"

namespace Ostrik {

/// Holds the one component of a class, and another on an inactive object of its own for the built-in tests.
template <class T>
class SingletonObject {
public:
    /// A component that has not set itself here is searched for, with a warning.
    Engine::Ref<T> Instance() {
        if (UnitTestMode::IsUnitTestingActive() && !m_unit_test_instance) create_unit_test_instance();
        if (m_unit_test_instance) return m_unit_test_instance;
        if (m_instance) return m_instance;

        m_instance = Engine::Scene::find_component<T>();
        DebugManager::log(LogLevel::LogWarning, "Unexpected Access of an Instance: " + Engine::type_name<T>());
        return m_instance;
    }

    void set_instance(Engine::Ref<T> value) { (m_unit_test_game_object ? m_unit_test_instance : m_instance) = value; }

    Engine::Ref<T> create_unit_test_instance(const Engine::Ref<Engine::SceneObject>& parent_object = nullptr,
                                             const SerializedFields& serialized_fields = {}) {
        if (m_unit_test_game_object) {
            SingletonUnitTestMode::remove_test_instance_object(m_unit_test_game_object);
            m_unit_test_game_object->destroy();
        }
        // Known before the component is made, so that one which registers itself leaves the live instance alone.
        m_unit_test_game_object = parent_object ? parent_object : SceneObjectCreator::create_host<T>();
        m_unit_test_instance = SceneObjectCreator::create_object<T>(m_unit_test_game_object, serialized_fields);
        m_unit_test_game_object->set_active(false);
        SingletonUnitTestMode::add_test_instance_object(m_unit_test_game_object);
        return m_unit_test_instance;
    }

private:
    Engine::Ref<Engine::SceneObject> m_unit_test_game_object;
    Engine::Ref<T> m_unit_test_instance;
    Engine::Ref<T> m_instance;
};

/// Base of a component with one instance, which calls `set_instance(this)` when it is created.
template <class T>
class BehaviourSingleton : public Engine::Component {
public:
    static Engine::Ref<T> Instance() { return s_singleton_object.Instance(); }
    static void set_instance(Engine::Ref<T> value) { s_singleton_object.set_instance(value); }

    static Engine::Ref<T> create_unit_test_instance(const Engine::Ref<Engine::SceneObject>& parent_object = nullptr,
                                                    const SerializedFields& serialized_fields = {}) {
        return s_singleton_object.create_unit_test_instance(parent_object, serialized_fields);
    }

private:
    static inline SingletonObject<T> s_singleton_object;
};

}  // namespace Ostrik
