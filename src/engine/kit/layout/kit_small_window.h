#pragma once

#include <array>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/kit/widgets/kit_rect.h"
#include "engine/scene/component.h"

namespace Engine {

/// Places its object otherwise while texts are drawn larger on a small window (see `KitRoot`), so that a box gives its
/// grown text room: another `size`, `width`, `height`, `offset`, `fill` (edges held inside the container, "_" for one
/// left as written), `position` or `scale`, for a label another count of `lines` or `font_size`, for a grid another
/// `cell`, and for a grid or table another count of `columns`. What it does not name stays as written, and all comes
/// back as written on a larger window. Where `fill` holds an edge that is written free, name the `width` or `height`
/// too, so that the written size comes back with the free edge.
class KitSmallWindow : public Component {
public:
    static void describe(TypeInfo<KitSmallWindow>& type);

    bool IsSmall() const { return m_is_small; }
    /// Keeps its object as written whatever the text scale, for as long as it is held, or lets it follow the scale
    /// again: for a box that stands over another screen than the one that its small place was made for.
    void set_held_as_written(bool is_held);
    /// Whether its object takes another size on a small window.
    bool ResizesItsObject() const { return m_size || m_width || m_height; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    /// One anchor for each edge that is held otherwise.
    struct Edges {
        std::array<std::optional<AnchorPoint>, 4> anchors;

        void read_field(const FieldInput& input);
        void relink(const Relink& twin_of);
    };

    void follow_text_scale();
    void swap();
    void trade_edges(KitRect& rect);

    std::optional<Vec2> m_size, m_offset, m_cell;
    std::optional<int> m_width, m_height;
    std::optional<Vec3> m_position, m_scale;
    std::optional<float> m_font_size;
    std::optional<int> m_lines, m_columns;
    Edges m_fill;
    bool m_is_small = false;
    bool m_is_held = false;
};

}  // namespace Engine
