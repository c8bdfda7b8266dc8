#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Drawable;
class SceneObject;

/// The active drawables from back to front: by panel depth, then by their own depth, then as they stand in the
/// hierarchy. It is worked out only when asked for after a change; where only a few trees changed (shown, hidden or
/// moved), only theirs are walked again, and the rest is kept.
///
/// An object on the default layer counts as on its parent's. One on another layer than its parent starts afresh: it
/// inherits no depth, alpha or clip.
class DrawOrder {
public:
    struct Node {
        Drawable* drawable;
        /// The index of the node that it inherits from, which is lower than its own, or -1.
        int parent;
        int layer;
        int own_layer;
    };

    /// Parents first. Both lists are good until the scene next changes.
    static const std::vector<Node>& Nodes();
    /// Indices into `Nodes`, back to front.
    static const std::vector<int>& Sorted();

    static int layer_of(const SceneObject& object);

    static void invalidate() { s_is_stale = true; }
    /// Only what lies at and below `where` has changed: its place in the hierarchy, its activity, its drawables.
    static void invalidate(SceneObject& where);
    static void refresh();
    /// Notices changed layers too, once any object's layer has changed since it last looked.
    static void refresh_layers();

private:
    static inline bool s_is_stale = true;
    /// `SceneObject::LayerChanges` when the layers were last compared.
    static inline std::uint64_t s_layer_changes_seen = 0;
};

}  // namespace Engine
