#pragma once

#include <optional>

#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// From an object's space to that of an ancestor, or the world's for null. It does not go by way of the world, so it
/// holds while the ancestor is scaled to nothing.
Placement placement_within(const SceneObject& object, const SceneObject* stage);

/// What a drawable hands down to itself and to all that lies below it in the hierarchy.
struct Inheritance {
    float alpha = 1;
    bool is_grey = false;
    /// In its own space. It cuts only what lies below.
    std::optional<Rect> clip;
};

/// Something that cameras see: a widget, a panel or a renderer.
class Drawable : public Component {
public:
    static void describe(TypeInfo<Drawable>& type);
    ~Drawable() override;

    /// Higher is in front. Without a depth of its own it has that of the nearest one of its kind above it.
    int Depth() const;
    void set_depth(int depth) { set_own_depth(depth); }
    std::optional<int> OwnDepth() const { return m_depth; }
    void set_own_depth(std::optional<int> depth);

    /// Its place in the order of drawing, or -1 while it is not shown. Neighbours are ten apart.
    int RenderQueue() const;

    /// The depth of a group orders all that is in it, before their own depths do.
    virtual bool IsGroup() const { return false; }

    /// A place in the order of drawing that overrides depths and hierarchy, or -1.
    virtual int ForcedRenderQueue() const { return -1; }
    virtual Inheritance Inherited() const { return {}; }

    /// The canvas is in the object's space, with y turned down.
    virtual void draw(Canvas& /*canvas*/) {}

protected:
    Drawable() = default;

    void on_enable() override;
    void on_disable() override;
    void on_hierarchy_changed() override;

    /// A rectangle of an object's space as the canvas wants it.
    static Rect turned_down(const Rect& rect) { return {rect.x, -rect.y - rect.height, rect.width, rect.height}; }

private:
    friend class Camera;
    friend class DrawOrder;

    std::optional<int> m_depth;
    int m_render_queue = -1;
    ScaleWatch m_scale_watch;
};

}  // namespace Engine
