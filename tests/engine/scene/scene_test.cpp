/*
 * Records component hooks in one shared string and compares it with the expected sequence, running
 * frames by hand in between. Reading the string also empties it, so an expectation covers just
 * what happened since the last read. Actions that a test plugs into the update and disable hooks
 * change the scene in the middle of a frame. Reparenting is checked separately, by numbers.
 */
#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::run_frames;

std::string s_log;

std::string take_log() {
    return std::exchange(s_log, "");
}

class Tracer : public Component {
public:
    // Called after the hook is noted, so what an action causes stands behind that hook in the log.
    Action<> while_updating, while_disabling;

protected:
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_late_update() override { note("late"); }
    void on_destroy() override { note("destroy"); }
    void on_application_quit() override { note("quit"); }

    void on_update() override {
        note("update");
        while_updating();
    }

    void on_disable() override {
        note("disable");
        while_disabling();
    }

private:
    void note(std::string_view hook) { s_log += fmt::format("{}.{} ", Name(), hook); }
};

Ref<Tracer> make_tracer(std::string name, Ref<SceneObject> parent = nullptr, bool is_active = true) {
    return SceneObject::create(std::move(name), parent, is_active)->add_component<Tracer>();
}

TEST(Scene, RunsHooksInOrderAndOnlyOnActiveObjects) {
    const auto a = make_tracer("a", nullptr, false);
    const auto b = make_tracer("b", &a->Owner());
    // Not even create is logged: a is inactive and b stands below it, so both wait for the first
    // activation.
    run_frames();
    Scene::notify_quit();
    EXPECT_EQ(take_log(), "");

    a->Owner().set_active(true);
    EXPECT_EQ(take_log(), "a.create a.enable b.create b.enable ");
    run_frames();
    EXPECT_EQ(take_log(), "a.start b.start a.update b.update a.late b.late ");

    b->set_is_enabled(false);
    // The destruction waits for the end of the frame, so a still updates once more. b is already
    // disabled and gets destroy without a second disable.
    a->Owner().destroy();
    EXPECT_TRUE(a);
    run_frames();
    EXPECT_EQ(take_log(), "b.disable a.update a.late a.disable a.destroy b.destroy ");
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST(Scene, ADisableHookSeesItsAncestorInactiveAndMayDestroyIt) {
    const auto parent = SceneObject::create("parent");
    const auto child = make_tracer("child", parent);
    child->while_disabling = [&] {
        EXPECT_FALSE(parent->IsActiveInHierarchy());
        parent->destroy_now();
    };
    take_log();
    parent->set_active(false);
    EXPECT_EQ(take_log(), "child.disable child.destroy ");
    EXPECT_FALSE(child);
    run_frames();
}

TEST(Scene, ANullRefInAHookIsLoggedAndTheFrameGoesOn) {
    const Testing::LogCapture log;
    const auto first = make_tracer("a");
    const auto victim = make_tracer("b");
    make_tracer("c");
    // a destroys b and then uses the dead ref. The error costs neither c its update nor a its late
    // update.
    first->while_updating = [&] {
        victim->Owner().destroy_now();
        victim->set_is_enabled(true);
    };
    run_frames();
    EXPECT_THAT(take_log(), testing::EndsWith("a.update b.disable b.destroy c.update a.late c.late "));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Tracer was used that is unset or destroyed")));
}

TEST(Scene, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    const auto parent = SceneObject::create("parent");
    parent->set_local_position({10, 0, 0});
    parent->set_local_euler_angles({0, 0, 90});
    parent->set_local_scale(Vec3(2));
    const auto child = SceneObject::create("child");
    child->set_local_position({10, 4, 0});

    child->set_parent(parent);
    // The child is (0, 4) away from the parent. Turned back by 90 degrees that is (4, 0), and
    // halved by the scale (2, 0).
    EXPECT_NEAR(child->LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(child->LocalEulerAngles().z, 270, 1e-3);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 0.5f);

    parent->set_local_position({0, 1, 0});
    // The local (2, 0) doubles to (4, 0), turns to (0, 4) and moves up by 1 to y = 5.
    EXPECT_NEAR(child->Position().y, 5, 1e-4);
    // With false the local numbers stay, so x = 2 becomes the world position.
    child->set_parent(nullptr, false);
    EXPECT_NEAR(child->Position().x, 2, 1e-4);
    EXPECT_THROW(child->set_parent(child), ArgumentError);
}

}  // namespace
}  // namespace Engine
