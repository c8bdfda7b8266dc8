/*
 * Builds a small tree of objects for each test and runs the scene helpers on it: component
 * searches, destruction of children, reparenting, a timed move and creation with field values.
 * Search results are joined into one string of names, so a single comparison checks both which
 * objects were found and in what order. Destruction and the timed move take effect while the test
 * runs frames, so their results are read after those calls.
 */
#include <gmock/gmock.h>

#include "framework/foundation/scene/component_extensions.h"
#include "framework/foundation/scene/game_helper.h"
#include "framework/foundation/scene/scene_object_creator.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec3;

struct Mark : Engine::Component {};

class SceneHelpers : public testing::Test {
protected:
    // Adding the component gives a reference whose owner is the new object, so the fixture can
    // hold objects while each of them carries a Mark.
    static Ref<SceneObject> marked(const char* name, const Ref<SceneObject>& parent = nullptr, bool is_active = true) {
        return &SceneObject::create(name, parent, is_active)->add_component<Mark>()->Owner();
    }

    static std::string names(const std::vector<Ref<Mark>>& marks) {
        std::string text;
        for (const auto& mark : marks) text += mark->Name();
        return text;
    }

    // Members are initialised in declaration order, so a parent must stand above its children. The
    // tree is r with C, the inactive a, and b; z is under C and y under a. The mixed case makes
    // name order (a, b, C) differ from creation order (C, a, b).
    Ref<SceneObject> m_root = marked("r");
    Ref<SceneObject> m_first = marked("C", m_root);
    Ref<SceneObject> m_hidden = marked("a", m_root, false);
    Ref<SceneObject> m_last = marked("b", m_root);
    Ref<SceneObject> m_grandchild = marked("z", m_first);
    Ref<SceneObject> m_under_hidden = marked("y", m_hidden);
};

TEST_F(SceneHelpers, SearchesByLevelActivityAndName) {
    using Find = ComponentExtensions;
    EXPECT_EQ(names(Find::get_components_in_direct_children<Mark>(m_root)), "Cb");
    EXPECT_EQ(names(Find::get_sorted_components_in_direct_children<Mark>(m_root, true)), "abC");
    // Level 1 skips the direct children and gives the grandchildren. Without the last flag y is
    // left out, although it is itself active, because its parent a is not.
    EXPECT_EQ(names(Find::get_sorted_components_in_children<Mark>(m_root, 1)), "z");
    EXPECT_EQ(names(Find::get_sorted_components_in_children<Mark>(m_root, 1, true)), "yz");
    // The list search includes the object it starts from, hence the r, and a null start gives an
    // empty list.
    EXPECT_EQ(names(Find::get_sorted_component_list<Mark>(m_root)), "bCrz");
    EXPECT_EQ(names(Find::get_sorted_component_list<Mark>(nullptr)), "");
    EXPECT_EQ(Find::get_component_in_direct_children<Mark>(m_root)->Name(), "C");
    // The upward search begins at the object itself. Without the flag y and a are passed over as
    // inactive, so r is the first hit; with it y matches at once.
    EXPECT_EQ(Find::get_component_in_parent<Mark>(m_under_hidden)->Name(), "r");
    EXPECT_EQ(Find::get_component_in_parent<Mark>(m_under_hidden, true)->Name(), "y");
}

TEST_F(SceneHelpers, DestroysChildrenAtTheEndOfTheFrame) {
    const auto bare = BehaviourExtensions::add_child(m_root, "bare");
    ComponentExtensions::destroy_children_with_component<Mark>(m_root);
    // Nothing has gone yet: C, a, b and bare still count as 4 until a frame ends. The inactive a
    // is destroyed as well, since bare alone remains.
    EXPECT_EQ(m_root->ChildCount(), 4);
    Testing::run_frames();
    EXPECT_THAT(m_root->Children(), testing::ElementsAre(bare));
    ComponentExtensions::destroy_children(m_root);
    Testing::run_frames();
    EXPECT_FALSE(bare);
}

TEST_F(SceneHelpers, ReparentsAndNamesThePath) {
    m_last->set_local_position({1, 2, 3});
    m_first->set_local_position({5, 5, 5});
    // The object already has this parent, so the call changes nothing, even with false: the
    // position set above survives it.
    GameHelper::add_child_to_parent(m_last, m_root, false);
    GameHelper::add_child_to_parent(m_last, m_first, true);
    // With true the local position is kept, not the place in the world. Under C at (5, 5, 5),
    // keeping the world place would have given (-4, -3, -2).
    EXPECT_EQ(m_last->LocalPosition(), Vec3(1, 2, 3));
    GameHelper::add_child_to_parent(m_last, m_grandchild, false);
    EXPECT_EQ(m_last->LocalPosition(), Vec3(0));

    Engine::Scene::set_name("Main");
    EXPECT_EQ(GameHelper::get_game_object_hierarchy(m_last), "Main/r/C/z/b");
    EXPECT_TRUE(GameHelper::is_in_hierarchy(m_root, m_last));
    EXPECT_FALSE(GameHelper::is_in_hierarchy(m_last, m_last));
}

TEST_F(SceneHelpers, ALerpRestsWhileTheWorldIsPausedAndArrives) {
    const auto lerp = m_root->get_component<Mark>()->start_routine(
        GameHelper::lerp_position_coroutine(m_last, {0, 0, 0}, {60, 0, 0}, 1));
    Testing::run_seconds(0.5);
    GameHelper::set_is_world_paused(true);
    Testing::run_seconds(2);
    // Half of a one-second move from 0 to 60 is 30, and the margin allows for the length of a
    // frame. Had the 2 paused seconds counted, the move would have been over.
    EXPECT_NEAR(m_last->LocalPosition().x, 30, 1.5);
    GameHelper::set_is_world_paused(false);
    Testing::run_seconds(0.6);
    EXPECT_EQ(m_last->LocalPosition(), Vec3(60, 0, 0));
    // The handle of a routine turns false once the routine has ended.
    EXPECT_FALSE(lerp);
}

TEST_F(SceneHelpers, FieldsAreSetThroughBasesAndOnlyWithTheirOwnType) {
    const Testing::LogCapture log;
    // An unknown field is skipped without an error, while "enabled" is found although Mark
    // declares no fields of its own.
    EXPECT_FALSE(SceneObjectCreator::create_object<Mark>(nullptr, {{"missing", 1}, {"enabled", false}})->IsEnabled());
    // The integer 0 is not converted to a bool: the field keeps its default and one error is
    // logged.
    EXPECT_TRUE(SceneObjectCreator::create_object<Mark>(nullptr, {{"enabled", 0}})->IsEnabled());
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("'enabled'")));
}

}  // namespace
}  // namespace Ostrik
