#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/core/markup.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// An object's Euler angles and its scale, as content writes them: one number turns about z, or scales evenly.
Vec3 read_rotation(const FieldInput& input);
Vec3 read_scale(const FieldInput& input);

/// A tree of objects and components, written as XML under views/; docs/templates.md has the format.
class Template : public Asset {
public:
    static const AssetKind KIND;

    explicit Template(Markup source) : m_source(std::move(source)) {}

    const Markup& Source() const { return m_source; }

    /// Whether instances are born active. It starts as the file says.
    bool IsActive() const;
    void set_active(bool is_active) { m_is_active = is_active; }

    /// A new instance with its local placement as written. No hook runs before every field is set.
    /// Throws `ContentError`, and then leaves nothing behind.
    Ref<SceneObject> instantiate(Ref<SceneObject> parent = nullptr) const;

    /// The same, but inactive whatever `IsActive` says.
    Ref<SceneObject> instantiate_inactive(Ref<SceneObject> parent = nullptr) const;

    /// Replaces the current scene: the children of this template's root become the scene's roots.
    /// Throws `ContentError`, and then leaves the current scene as it is.
    void open_as_scene() const;

private:
    const Markup& Expanded() const;

    Markup m_source;
    mutable std::optional<Markup> m_expanded;
    std::optional<bool> m_is_active;
};

}  // namespace Engine
