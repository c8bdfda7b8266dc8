#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Ostrik {

/// Described fields by name, each with a value of exactly the field's type.
using SerializedFields = std::vector<std::pair<std::string, std::any>>;

/// Makes components with their private fields filled in, as content would.
class SceneObjectCreator {
public:
    /// With no `parent_object`, on a new inactive one, where none of its hooks run.
    template <class T>
    static Engine::Ref<T> create_object(const Engine::Ref<Engine::SceneObject>& parent_object = nullptr,
                                        const SerializedFields& serialized_fields = {}) {
        const Engine::Ref<Engine::SceneObject> host = parent_object ? parent_object : create_host<T>();
        const auto component = host->add_component<T>();
        for (const auto& [name, value] : serialized_fields) set_serialized_field(*component, name, value);
        return component;
    }

    template <class T>
    static Engine::Ref<Engine::SceneObject> create_host() {
        return Engine::SceneObject::create(Engine::type_name<T>(), nullptr, false);
    }

    /// Warns of a field that is not described; a value of another type is an error.
    static void set_serialized_field(Engine::Object& instance_object, std::string_view fieldname,
                                     const std::any& value);
};

}  // namespace Ostrik
