/*
 * Checks which box a screen point picks when several cameras and boxes compete. One scene is
 * changed step by step, each step removing the current winner to uncover the next, so the order of
 * the checks matters.
 */
#include "engine/input/box_collider.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

/// One unit to a pixel, with the origin at the middle of the 540 x 960 screen.
Ref<Camera> add_camera(float depth, int layer) {
    const auto camera = SceneObject::create("Camera")->add_component<Camera>();
    // The size is half the visible height: 480 units for 960 pixels.
    camera->set_size(480);
    camera->set_depth(depth);
    camera->set_culling_mask({1u << layer});
    return camera;
}

// The box is centred, so it reaches 100 units to each side but 10 up and down. A larger z is
// farther from the camera.
Ref<SceneObject> add_box(std::string name, int layer, float z) {
    const auto object = SceneObject::create(std::move(name));
    object->set_layer(layer);
    object->set_local_position({0, 0, z});
    object->add_component<BoxCollider>()->set_size({200, 20});
    return object;
}

std::string picked(Vec2 from_middle) {
    const auto hit = BoxCollider::pick(Vec2(270, 480) + from_middle);
    return hit ? hit->collider->Name() : "";
}

TEST(BoxCollider, TheForemostCameraAndThenTheNearestBoxWins) {
    // This camera has the greater depth and is asked first, so Button at z 50 beats Near at z 1.
    add_camera(1, Layers::UI);
    add_camera(0, Layers::DEFAULT);
    const auto near = add_box("Near", Layers::DEFAULT, 1);
    const auto far = add_box("Far", Layers::DEFAULT, 2);
    const auto button = add_box("Button", Layers::UI, 50);
    add_box("OutOfReach", Layers::UI, 101);
    EXPECT_EQ(picked({90, 0}), "Button");

    // Turned by 45 degrees, the box has (60, 60) about 85 units along its length, within its 100.
    // (60, -60) is as far across it, well beyond 10. At (90, 0) OutOfReach would win if it could
    // be hit, but Near does.
    button->set_local_euler_angles({0, 0, 45});
    EXPECT_EQ(picked({60, 60}), "Button");
    EXPECT_EQ(picked({60, -60}), "");
    EXPECT_EQ(picked({90, 0}), "Near");

    // A box scaled to nothing covers no point and must not hide what lies behind it.
    button->set_local_scale(Vec3(0));
    near->destroy_now();
    EXPECT_EQ(picked({0, 0}), "Far");
    far->set_active(false);
    EXPECT_EQ(picked({0, 0}), "");
}

}  // namespace
}  // namespace Engine
