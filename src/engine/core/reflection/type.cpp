/*
 * Keeps the descriptions of classes in one registry and uses them to reach an object's parts and
 * fields at run time. `Types::declare` makes the entry for a class, and `Types::add` also lists it
 * by name. Each `Type` points to its base, so lookups climb from the derived class upwards, and
 * `Instance` adjusts its address on the same climb.
 */
#include "engine/core/reflection/type.h"

#include <unordered_map>

#include <fmt/format.h>

namespace Engine {
namespace {

struct Registry {
    // A rehash leaves the elements of an `unordered_map` where they are, so pointers to a `Type`
    // held elsewhere stay valid.
    std::unordered_map<std::type_index, Type> by_id;
    std::unordered_map<std::string_view, const Type*> by_name;
    std::vector<const Type*> added;
};

Registry& registry() {
    static Registry s_registry;
    return s_registry;
}

template <class Kind>
const Kind* find_member(const std::vector<std::unique_ptr<Kind>>& members, std::string_view name) {
    const auto found = std::ranges::find_if(members, [&](const auto& member) { return member->Name() == name; });
    return found == members.end() ? nullptr : found->get();
}

}  // namespace

Instance Instance::of(Object& object) {
    // `typeid` gives the most derived class and the cast to `void*` the address of that same whole
    // object, so the two match.
    return {Types::find(typeid(object)), dynamic_cast<void*>(&object)};
}

void* Instance::as(const Type& base) const {
    void* part = address;
    for (const Type* step = type; step; step = step->m_base) {
        if (step == &base) return part;
        // A base part may lie at another address than the whole, as under multiple inheritance, so
        // each step converts the pointer.
        if (step->m_base) part = step->m_to_base(part);
    }
    return nullptr;
}

void Instance::read(const Markup& element, BindContext& context, std::string_view skipped_attribute) const {
    const auto read_field = [&](std::string_view name, const FieldInput& input) {
        const Field* field = type->find_field(name);
        if (!field) input.fail(fmt::format("{} has no field '{}'", type->Name(), name));
        field->read(*this, input);
    };
    for (const auto& attribute : element.attributes) {
        if (attribute.name != skipped_attribute) read_field(attribute.name, FieldInput::of(attribute, context));
    }
    for (const Markup& child : element.children) read_field(child.tag, FieldInput::of(child, context));
}

bool Type::is_a(const Type& other) const {
    return this == &other || (m_base && m_base->is_a(other));
}

const Field* Type::find_field(std::string_view name) const {
    // The class's own field wins over one of the same name in a base.
    const Field* field = find_member(m_fields, name);
    return field || !m_base ? field : m_base->find_field(name);
}

const Method* Type::find_method(std::string_view name) const {
    const Method* method = find_member(m_methods, name);
    return method || !m_base ? method : m_base->find_method(name);
}

std::vector<const Field*> Type::Fields() const {
    auto fields = m_base ? m_base->Fields() : std::vector<const Field*>();
    for (const auto& field : m_fields) fields.push_back(field.get());
    return fields;
}

Type& Types::declare(std::type_index id) {
    return registry().by_id.try_emplace(id, id).first->second;
}

void Types::add(const Type& type) {
    const auto [entry, is_new] = registry().by_name.try_emplace(type.Name(), &type);
    // Adding the same class again changes nothing; two classes whose names differ only by
    // namespace collide here.
    if (is_new) {
        registry().added.push_back(&type);
    } else if (entry->second != &type) {
        throw ArgumentError(fmt::format("{} and {} share a name", entry->second->FullName(), type.FullName()));
    }
}

const Type* Types::find(std::string_view name) {
    const auto found = registry().by_name.find(name);
    return found == registry().by_name.end() ? nullptr : found->second;
}

const Type* Types::find(std::type_index id) {
    // Also finds classes that were described but never added, unlike the search by name.
    const auto found = registry().by_id.find(id);
    return found == registry().by_id.end() ? nullptr : &found->second;
}

const std::vector<const Type*>& Types::All() {
    return registry().added;
}

}  // namespace Engine
