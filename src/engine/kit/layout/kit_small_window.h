#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

/// Places its object otherwise while texts are drawn larger on a small window (see `KitRoot`), so that a box gives its
/// grown text room: another `size`, `width`, `height`, `offset` or `position`, and for a label another count of
/// `lines`. What it does not name stays as written, and all comes back as written on a larger window.
class KitSmallWindow : public Component {
public:
    static void describe(TypeInfo<KitSmallWindow>& type);

    bool IsSmall() const { return m_is_small; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void follow_text_scale();
    void swap();

    std::optional<Vec2> m_size, m_offset;
    std::optional<int> m_width, m_height;
    std::optional<Vec3> m_position;
    std::optional<int> m_lines;
    bool m_is_small = false;
};

}  // namespace Engine
