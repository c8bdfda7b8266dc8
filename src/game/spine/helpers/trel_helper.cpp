/*
 * Maps a scene object's position into the UI's world and passes one amount on to a list of number
 * widgets.
 */
#include "game/spine/helpers/trel_helper.h"

#include "engine/render/camera.h"
#include "ui/core/widgets/widget_number.h"

namespace Trel {

using namespace Engine;

Vec2 TrelHelper::screen_position(const Ref<SceneObject>& transform, Vec3 offset) {
    const auto camera = transform ? Camera::seeing(*transform) : nullptr;
    const auto ui_camera = UIHelper::get_ui_camera(Layers::UI);
    // A null transform also ends here, since it leaves camera null. Callers cannot tell this zero
    // from a real position at the origin.
    if (!camera || !ui_camera) return Vec2(0);
    // The screen is the common ground of the two cameras: one projects the world point onto it,
    // the other turns that point into UI space. The offset is added before projection, so it is in
    // world units.
    return ui_camera->screen_to_world(camera->world_to_screen(transform->Position() + offset));
}

void TrelHelper::set_amount(const std::vector<Ref<WidgetNumberSimple>>& widgets, double amount,
                            bool update_immediately) {
    for (const auto& widget : widgets) {
        // Null entries are skipped, so a list may have gaps.
        if (widget) widget->set_amount(amount, update_immediately);
    }
}

}  // namespace Trel
