#pragma once

#include <string_view>

#include "engine/core/reflection/type.h"
#include "framework/foundation/runtime/validation_scriptable.h"

namespace Trel {

/// Loads the managers' assets and reports what is missing; the part of the manager bases that needs no template.
class ManagerLoader {
public:
    using Text = std::string_view;
    using Asset = Engine::Ref<Engine::DataAsset>;

    ManagerLoader(const Engine::Type& type, Text parent_directory = {}) : m_type(type), m_directory(parent_directory) {}

    Asset load_resource(Text resource_path) const;
    Asset load_variant(Text variant) const;
    Asset load_variant(Text variant, Text default_variant, Text log_system) const;

private:
    const Engine::Type& m_type;
    Text m_directory;
};

/// A manager that is a data asset: its tuning data are its fields, and `setup` makes it the one instance.
template <class T>
class ManagerScriptable : public Ostrik::ValidationScriptable {
public:
    /// Null until an instance is set up.
    static const Engine::Ref<T>& Data() { return s_data; }

    /// Overrides call this first.
    virtual void setup() { s_data = static_cast<T*>(this); }
    virtual void shutdown() { s_data = nullptr; }

    /// These log what they cannot find, and leave `Data` alone.
    static Engine::Ref<T> load_resource(std::string_view resource_path) {
        return ManagerLoader(Engine::Types::of<T>()).load_resource(resource_path).template as<T>();
    }

    static Engine::Ref<T> load_variant(std::string_view variant, std::string_view parent_directory = {}) {
        return ManagerLoader(Engine::Types::of<T>(), parent_directory).load_variant(variant).template as<T>();
    }

    static Engine::Ref<T> load_variant(std::string_view variant_name, std::string_view default_variant,
                                       std::string_view parent_directory) {
        const ManagerLoader loader(Engine::Types::of<T>(), parent_directory);
        return loader.load_variant(variant_name, default_variant, "ManagerScriptable").template as<T>();
    }

private:
    static inline Engine::Ref<T> s_data;
};

}  // namespace Trel
