#pragma once

#include <string>
#include <string_view>

#include "engine/core/reflection/field_input.h"
#include "engine/core/text/format.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// Names something to load or create. Content writes it as one path with its extension.
class ResourceID {
public:
    ResourceID() = default;

    /// Splits at the last dot; without one it logs an error and stays null.
    explicit ResourceID(std::string_view full_path);
    ResourceID(std::string_view file_path, std::string_view file_extension)
        : m_file_path(file_path), m_file_extension(file_extension) {}

    /// Also the key of its pool.
    const std::string& FilePath() const { return m_file_path; }
    const std::string& FileExtension() const { return m_file_extension; }

    bool IsNull() const { return m_file_path.empty(); }
    bool IsAddressable() const { return m_file_path.starts_with("Assets/"); }

    /// What the catalogue is asked for.
    std::string Address() const { return IsAddressable() ? m_file_path + m_file_extension : m_file_path; }

    /// It must be created under a parent.
    bool IsUI() const { return m_file_path.find("UI/") != std::string::npos; }

    bool operator==(const ResourceID&) const = default;

    /// Fails when no asset of that name exists.
    void read_field(const Engine::FieldInput& input);

private:
    std::string m_file_path;
    std::string m_file_extension;
};

/// The id of something whose root has a `TResource`.
template <class TResource>
class ResourceIDT : public ResourceID {
public:
    using Resource = TResource;
    using ResourceID::ResourceID;

    ResourceIDT() = default;
    ResourceIDT(const ResourceID& other) : ResourceID(other) {}
};

/// Ids whose path has one form in the main world and another in festivals.
class ResourceIDTrel {
public:
    using Text = std::string_view;

    template <class... Args>
    static ResourceID create(WorldType world_type, Text format_main, Text format_festival, Text extension,
                             const Args&... args) {
        return {Engine::format(world_type == WorldType::Main ? format_main : format_festival, args...), extension};
    }

    template <class... Args>
    static ResourceID create_material(WorldType world_type, Text format_main, Text format_festival,
                                      const Args&... args) {
        return create(world_type, format_main, format_festival, ".mat", args...);
    }

    template <class... Args>
    static ResourceID create_prefab(WorldType world_type, Text format_main, Text format_festival, const Args&... args) {
        return create(world_type, format_main, format_festival, ".prefab", args...);
    }

    template <class... Args>
    static ResourceID create_texture(WorldType world_type, Text format_main, Text format_festival,
                                     const Args&... args) {
        return create(world_type, format_main, format_festival, ".png", args...);
    }
};

}  // namespace Trel

template <>
struct std::hash<Trel::ResourceID> {
    /// The extension is left out, and a null id hashes to 0.
    std::size_t operator()(const Trel::ResourceID& id) const {
        return id.IsNull() ? 0 : std::hash<std::string>()(id.FilePath());
    }
};
