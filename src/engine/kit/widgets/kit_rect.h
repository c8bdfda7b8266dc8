#pragma once

#include <array>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/render/drawable.h"

namespace Engine {

class KitPanel;

/// A corner, the middle of an edge, or the centre. The numbers are saved.
ENGINE_ENUM(KitSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);
ENGINE_ENUM(KitEdge, Left, Top, Right, Bottom);

/// From 0,0 at the bottom left to 1,1 at the top right.
Vec2 point_of(KitSide side);

/// Ties an edge to a place in another rectangle. In content: "target,relative,absolute".
struct AnchorPoint {
    /// Null stands for the container.
    Ref<SceneObject> target;
    /// From the target's left or bottom (0) to its right or top (1).
    float relative = 0;
    /// Pixels to the right or upwards.
    int absolute = 0;
    bool is_set = false;

    void read_field(const FieldInput& input);
    void relink(const Relink& twin_of);
};

/// A rectangle of design pixels around an object, which can follow its container: the nearest one above it that has an
/// area. Objects in between move it along. Following the container costs nothing until that changes its size.
class KitRect : public Drawable {
public:
    /// A width or height that follows what is shown.
    static constexpr int NATURAL = -1;

    static void describe(TypeInfo<KitRect>& type);

    int Width() const { return static_cast<int>(Size().x); }
    int Height() const { return static_cast<int>(Size().y); }
    Vec2 Size() const;
    void set_width(int width) { set_size({std::max(width, 0), m_size.y}); }
    void set_height(int height) { set_size({m_size.x, std::max(height, 0)}); }
    /// Either may be `NATURAL`.
    void set_size(Vec2 size);

    /// The point of the rectangle that lies on the object.
    KitSide Pivot() const { return m_pivot.value_or(DefaultPivot()); }
    Vec2 PivotOffset() const { return point_of(Pivot()); }
    void set_pivot(KitSide pivot) { set_own_pivot(pivot); }

    /// In the object's space.
    virtual Rect LocalRect() const;
    /// Bottom left, top left, top right, bottom right.
    virtual std::array<Vec3, 4> WorldCorners() const { return corners_of(LocalRect()); }
    /// The upright rectangle around it, in another object's space.
    Rect bounds_in(const SceneObject& space) const;
    /// In screen pixels; empty when no camera sees it.
    Rect ScreenRect() const;

    virtual float Alpha() const { return 1; }
    virtual void set_alpha(float /*alpha*/) {}
    /// With that of every widget and panel above it.
    float FinalAlpha() const;

    /// The nearest one, on this object or above.
    Ref<KitPanel> Panel() const;
    Ref<KitRect> Container() const;

    /// The side of the container that it is held at, and how far from it: by its own same side, or by its pivot if
    /// one was set.
    KitSide Side() const { return m_side.value_or(KitSide::Center); }
    void set_side(KitSide side) { set_own_side(side); }
    Vec2 PixelOffset() const { return m_offset; }
    void set_pixel_offset(Vec2 offset);

    const AnchorPoint& anchor(KitEdge edge) const { return m_anchors[static_cast<int>(edge)]; }
    void set_anchor(KitEdge edge, const AnchorPoint& point);
    /// Ties the edge to the container's own edge if it was free.
    void set_anchor_offset(KitEdge edge, int absolute);
    /// Ties all four edges to the container's, this far inside.
    void fill(const Insets& margins = {});
    /// Some edge is tied.
    bool IsAnchored() const;
    void update_anchors();

    void parent_has_changed();

    /// Raised too when what is shown changes while the size follows it.
    Event<> on_size_changed_event;

protected:
    KitRect() = default;

    void on_enable() override;
    void on_disable() override;
    void on_hierarchy_changed() override;

    /// Those without an area pass their container's on.
    virtual bool HasArea() const { return true; }
    virtual KitSide DefaultPivot() const { return KitSide::Center; }
    virtual Vec2 NaturalSize() const { return {100, 100}; }
    virtual Vec2 constrained(Vec2 size) const { return size; }
    /// Brings the pivot to a point of the parent's space, along one axis.
    virtual void move_pivot(int axis, float to);

    /// With `NATURAL` for what was not set.
    Vec2 GivenSize() const;
    bool HasSide() const { return m_side.has_value(); }
    std::array<Vec3, 4> corners_of(const Rect& rect) const;
    void natural_size_changed();
    void rect_changed();

private:
    struct Margins;

    int GivenWidth() const { return static_cast<int>(m_size.x); }
    int GivenHeight() const { return static_cast<int>(m_size.y); }
    void set_given_width(int width) { set_size({width, m_size.y}); }
    void set_given_height(int height) { set_size({m_size.x, height}); }
    std::optional<KitSide> OwnPivot() const { return m_pivot; }
    std::optional<KitSide> OwnSide() const { return m_side; }
    void set_own_pivot(std::optional<KitSide> pivot);
    void set_own_side(std::optional<KitSide> side);
    void set_margins(const Margins& margins);
    template <KitEdge EDGE>
    AnchorPoint edge_anchor() const {
        return anchor(EDGE);
    }
    template <KitEdge EDGE>
    void set_edge_anchor(const AnchorPoint& point) {
        set_anchor(EDGE, point);
    }

    void anchors_changed();
    std::optional<float> place_of(const AnchorPoint& point, int axis, const std::optional<Rect>& container) const;

    Vec2 m_size{NATURAL};
    Vec2 m_offset{0};
    std::optional<KitSide> m_pivot;
    std::optional<KitSide> m_side;
    std::array<AnchorPoint, 4> m_anchors;
    bool m_is_live = false;
    bool m_is_watching_targets = false;
    bool m_is_updating_anchors = false;
};

/// Holds an object at a side of the screen, or of the widget that it lies in.
class KitAnchor : public KitRect {
public:
    static void describe(TypeInfo<KitAnchor>& type);

protected:
    Vec2 NaturalSize() const override { return {0, 0}; }
};

}  // namespace Engine
