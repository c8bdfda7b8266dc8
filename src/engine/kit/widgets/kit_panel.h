#pragma once

#include "engine/kit/widgets/kit_rect.h"

namespace Engine {

/// Fades, clips and orders the widgets below it. Without a depth of its own it is drawn where it stands in its parent
/// panel; without a size or an anchor it passes its container's area on.
class KitPanel : public KitRect {
public:
    static void describe(TypeInfo<KitPanel>& type);

    bool IsGroup() const override { return true; }
    Inheritance Inherited() const override;

    float Alpha() const override { return m_alpha; }
    void set_alpha(float alpha) override { m_alpha = std::clamp(alpha, 0.0f, 1.0f); }

    /// Anchors never move the object of a panel that clips, only its region: its position is left for scrolling.
    bool IsClipping() const { return m_is_clipping; }
    void set_is_clipping(bool is_clipping);

    /// Moves the clip, but not what is anchored to the panel.
    Vec2 ClipOffset() const { return m_clip_offset; }
    void set_clip_offset(Vec2 offset);

    /// Moves the object to a local position and the clip the opposite way, so that it stays where it is on screen.
    void scroll_to(Vec3 position);

    /// The region without the offset.
    Rect LocalRect() const override;
    void set_clip_region(const Rect& region);
    /// The region with the offset: what is seen, in the panel's space.
    Rect ClipRect() const;
    std::array<Vec3, 4> WorldCorners() const override { return corners_of(ClipRect()); }

    /// How far `bounds`, in the panel's space, must move so that they fill the clip, or lie in it if they are smaller.
    Vec2 calculate_constrain_offset(const Rect& bounds) const;

    /// Not cut away by this panel or one above it.
    bool is_visible(Vec3 world_point) const;
    bool is_visible(const KitRect& rect) const;

    Event<> on_clip_moved_event;

protected:
    bool HasArea() const override;
    Vec2 NaturalSize() const override;
    void move_pivot(int axis, float to) override;

private:
    Ref<KitPanel> ParentPanel() const;

    float m_alpha = 1;
    bool m_is_clipping = false;
    Vec2 m_clip_offset{0};
    /// Where the region's pivot lies in the panel's space.
    Vec2 m_region_position{0};
};

}  // namespace Engine
