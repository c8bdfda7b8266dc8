#include "framework/foundation/scene/scene_object_creator.h"

#include "engine/core/console.h"

namespace Ostrik {

void SceneObjectCreator::set_serialized_field(Engine::Object& instance_object, std::string_view fieldname,
                                              const std::any& value) {
    const auto instance = Engine::Instance::of(instance_object);
    const auto& class_name = Engine::type_name(typeid(instance_object));
    const Engine::Field* field = instance.type ? instance.type->find_field(fieldname) : nullptr;
    if (!field) {
        return Engine::Console::warning(fmt::format(
            "SceneObjectCreator: No instance field '{}' exists in {} or any base type.", fieldname, class_name));
    }

    const auto* literal = std::any_cast<const char*>(&value);
    if (field->set(instance, literal ? std::string(*literal) : value)) return;
    Engine::Console::error(fmt::format("SceneObjectCreator: The field '{}' of {} cannot take a value of type {}.",
                                       fieldname, class_name, Engine::type_name(value.type())));
}

}  // namespace Ostrik
