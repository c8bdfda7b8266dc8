/*
 * Builds small trees of scene objects and checks the helpers that place, clone, switch, name and
 * search them. Helpers for components and for whole objects promise much the same, so
 * `HelperTestCase` holds those checks as templates and each test class passes in its own helper.
 * Many tests use the four objects of `make_family`: the first is the root, the second and third
 * are its children, and the fourth is a child of the third. Expected activity is written as a
 * string with one character per object, in that order.
 */
#include "engine/core/reflection/type_info.h"
#include "engine/scene/scene.h"
#include "framework/foundation/runtime/behaviour_singleton.h"
#include "framework/foundation/runtime/coroutine_behaviour.h"
#include "framework/foundation/scene/component_extensions.h"
#include "tools/selftest/scene_test_case.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {
namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::Vec3;
using Object = SceneTestCase::Object;

class EmptyBehaviour : public Engine::Component {};

// The local placement of an object as one value, so that a test can set it, read it back and
// compare it in one step.
struct Placement {
    Vec3 position;
    Quaternion rotation;
    Vec3 scale;

    static Placement of(const ObjectRef& object) {
        return {object->LocalPosition(), object->LocalRotation(), object->LocalScale()};
    }

    // Hands the object back so that calls can be nested: `ASKEW.apply(make("TestObject2",
    // parent))` makes and places it in one expression.
    Object apply(const Object& object) const {
        object->set_local_position(position);
        object->set_local_rotation(rotation);
        object->set_local_scale(scale);
        return object;
    }

    // Goes by the `==` of the members and adds no tolerance, so a copied placement has to match as
    // it stands.
    bool operator==(const Placement&) const = default;
};

// A quaternion is written w first.
constexpr Placement ASKEW{{5, 1, 0}, {50, 100, 100, 50}, {50, 10, 0}};
// Meant for a parent: it is far from the default, so the world placement of a child can't be
// mistaken for its local one.
constexpr Placement FAR_OUT{{111, 111, 0}, {111, 111, 111, 111}, {222, 222, 0}};
constexpr Placement RESET{TransformExtensions::DEFAULT_POSITION, TransformExtensions::DEFAULT_ROTATION,
                          TransformExtensions::DEFAULT_SCALE};

// Compares the squared distance, which saves a root: 1e-10 stands for a distance of 1e-5.
bool is_near(Vec3 first, Vec3 second) {
    return glm::dot(first - second, first - second) < 1e-10f;
}

// `right_x` and `right_y` say where the object's own x axis must point. Its y axis must be that
// turned a quarter, so (0.9884282, 0.1516895) wants (-0.1516895, 0.9884282), and its z axis must
// not move. Together these allow a turn about z only, without a flip.
void expect_facing(const Object& object, float right_x, float right_y) {
    Assert::isTrue(is_near({right_x, right_y, 0}, object->Rotation() * Vec3(1, 0, 0)));
    Assert::isTrue(is_near({-right_y, right_x, 0}, object->Rotation() * Vec3(0, 1, 0)));
    Assert::isTrue(is_near({0, 0, 1}, object->Rotation() * Vec3(0, 0, 1)));
}

/// "1011" when all but the second are active.
template <class Helper, class Item>
std::string activity_of(const std::vector<Item>& items) {
    std::string flags;
    for (const auto& item : items) flags += Helper::is_active(item) ? '1' : '0';
    return flags;
}

/// `subjects` are the family's objects, or a component of each.
template <class Helper, class Item>
void expect_activity_to_follow_parents(const std::vector<Object>& family, const std::vector<Item>& subjects) {
    // Needs a family that is fully active, and leaves the second and third objects switched off,
    // so a test should call this last. Switching off the second affects it alone; switching off
    // the third also takes the fourth, which was never switched itself.
    Assert::isEqual("1111", activity_of<Helper>(subjects));
    family[1]->set_active(false);
    Assert::isEqual("1011", activity_of<Helper>(subjects));
    family[2]->set_active(false);
    Assert::isEqual("1000", activity_of<Helper>(subjects));
    Assert::isFalse(Helper::is_active(nullptr));
}

// Keeps the order: the behaviour at an index sits on the object at the same index, which
// `expect_activity_to_follow_parents` relies on.
std::vector<Ref<EmptyBehaviour>> add_behaviours(const std::vector<Object>& objects) {
    std::vector<Ref<EmptyBehaviour>> behaviours;
    for (const auto& object : objects) behaviours.push_back(object->add_component<EmptyBehaviour>());
    return behaviours;
}

/// The checks that the helpers for components and those for whole objects share.
class HelperTestCase : public SceneTestCase {
protected:
    // Puts the source between a parent and a child. The parent is placed far out, so a clone that
    // loses it ends up elsewhere, and the child shows whether the clone takes along what is below
    // the source.
    Object make_clone_source() {
        const Object source = ASKEW.apply(make("TestObject2", FAR_OUT.apply(make("TestObject"))));
        make("TestObject3", source);
        return source;
    }

    // `in_place` must share the parent and the world placement of the source, and have a child of
    // its own. `at_root` must have no parent and must not land where the source is.
    static void expect_clones(const Object& source, const Object& in_place, const Object& at_root) {
        Assert::isTrue(in_place != source && in_place->find_child("TestObject3"));
        Assert::isEqual(source->Parent(), in_place->Parent());
        Assert::isEqual(source->Position(), in_place->Position());
        Assert::isEqual(source->Rotation(), in_place->Rotation());
        Assert::isNull(at_root->Parent());
        Assert::isFalse(is_near(source->Position(), at_root->Position()));
        // Rotations are compared by where they turn the x axis, since `is_near` takes vectors, and
        // a quaternion and its negative are the same rotation.
        Assert::isFalse(is_near(source->Rotation() * Vec3(1, 0, 0), at_root->Rotation() * Vec3(1, 0, 0)));
    }

    // The source may be given as an object or as a component on it, and both have to copy all
    // three parts of the placement.
    template <class Helper>
    void check_set_locals() {
        const Object source = ASKEW.apply(make("transform_one"));
        const Object target = make("transform_two");
        Helper::set_locals(target, source);
        Assert::isEqual(Placement::of(source), Placement::of(target));

        // Without this reset, the second check would pass on what the first call copied.
        Helper::reset_locals(target);
        Helper::set_locals(target, source->add_component<EmptyBehaviour>());
        Assert::isEqual(Placement::of(source), Placement::of(target));
        // A null source must leave the target as it is, not reset it.
        Helper::set_locals(target, nullptr);
        Assert::isEqual(Placement::of(source), Placement::of(target));
    }

    template <class Helper>
    void check_get_hierarchy() {
        const Object head = make("Head");
        const Object knees = make("Knees", make("Shoulders", head));
        // The path has to drop the bar and what follows it, so this object is just "Toes".
        const Object toes = make("Toes|S:left");
        Assert::isEqual("Toes", Helper::get_hierarchy(toes));

        // Puts a child below `knees`, to show that a path ends at the object asked for and doesn't
        // take in what is below it.
        toes->set_parent(knees);
        Assert::isEqual("Head/Shoulders/Knees", Helper::get_hierarchy(knees));
        Assert::isEqual("Head", Helper::get_hierarchy(head));
        // With a name given, the path starts at that ancestor instead of the root, so "Head" is
        // left out.
        Assert::isEqual("Shoulders/Knees", Helper::get_hierarchy(knees, "Shoulders"));
        Assert::isEqual("", Helper::get_hierarchy(nullptr));
    }
};

}  // namespace

class TransformExtensions_UnitTest : public HelperTestCase {
public:
    void test_find_transform_in_children() {
        // A function pointer carries no default arguments, so the calls below have to pass all
        // three.
        const auto find = &TransformExtensions::find_transform_in_children;
        Assert::isNull(find(nullptr, "", false));

        const Object root = make("transform_one");
        const Object second = make("transform_two", root);
        const Object third = make("transform_three", root);
        const Object fourth = make("transform_four", third);
        // The direct children must be found either way. The fourth object is a grandchild, so it
        // is found with `recursive` and gives null without.
        for (const bool recursive : {false, true}) {
            Assert::isEqual(second, find(root, "transform_two", recursive));
            Assert::isEqual(third, find(root, "transform_three", recursive));
            Assert::isEqual(recursive ? fourth : nullptr, find(root, "transform_four", recursive));
        }
    }

    void test_is_active() {
        const auto family = make_family();
        // The objects are their own subjects here, so the family is passed twice.
        expect_activity_to_follow_parents<TransformExtensions>(family, family);
    }

    void test_reset_locals() {
        const Object object = ASKEW.apply(make("transform"));
        TransformExtensions::reset_locals(object);
        Assert::isEqual(RESET, Placement::of(object));
    }

    void test_set_locals() { check_set_locals<TransformExtensions>(); }

    void test_face_direction() {
        // The directions aren't unit vectors and must be normalised: (101, 15.5) has length
        // 102.18, and 101 / 102.18 gives 0.98843. A zero vector can't be normalised, and has to
        // give the default facing to the right.
        const std::pair<Engine::Vec2, Engine::Vec2> cases[] = {
            {VECTOR2_ZERO, {1, 0}},
            {VECTOR2_RIGHT, {1, 0}},
            {{-17.707f, -3.33f}, {-0.9827722f, -0.1848213f}},
            {{-140.1f, 54.321f}, {-0.9323694f, 0.3615076f}},
            {{101, 15.5f}, {0.9884282f, 0.1516895f}},
        };
        const Object object = make("UnitTest_Transform_FaceDirection");
        for (const auto& [direction, right] : cases) {
            // The same object is turned each time, so a facing must replace the one before it and
            // not add to it.
            TransformExtensions::face_direction(object, direction);
            expect_facing(object, right.x, right.y);
        }
        // Nothing to compare: the call only has to cope with null.
        TransformExtensions::face_direction(nullptr, VECTOR2_RIGHT);
    }

private:
    static constexpr Engine::Vec2 VECTOR2_ZERO{0, 0}, VECTOR2_RIGHT{1, 0};
};

class ComponentExtensions_UnitTest : public HelperTestCase {
public:
    void test_clone() {
        const Object source = make_clone_source();
        const auto behaviour = source->add_component<EmptyBehaviour>();
        // C++ leaves open which of the two clones is made first, so `expect_clones` must not
        // depend on their order.
        expect_clones(source, adopt(ComponentExtensions::clone(behaviour, true)),
                      adopt(ComponentExtensions::clone(behaviour, false)));
    }

    void test_set_enabled() {
        const auto behaviour = make("TestObject")->add_component<EmptyBehaviour>();
        Assert::isTrue(BehaviourExtensions::is_active(behaviour));
        // Off comes first because the behaviour starts out enabled; setting it to true at once
        // would show nothing.
        for (const bool is_enabled : {false, true}) {
            ComponentExtensions::set_enabled(behaviour, is_enabled);
            Assert::isEqual(is_enabled, BehaviourExtensions::is_active(behaviour));
        }
        ComponentExtensions::set_enabled(nullptr, true);
    }

    void test_set_enabled_list() {
        ComponentExtensions::set_enabled(std::vector<Ref<EmptyBehaviour>>(), false);
        auto behaviours = add_behaviours(make_family());
        // Puts an empty reference in the middle, so there are five entries. The call has to skip
        // it and still reach the two behind it, hence "11011" after switching on.
        behaviours.emplace(behaviours.begin() + 2);
        ComponentExtensions::set_enabled(behaviours, false);
        Assert::isEqual("00000", activity_of<BehaviourExtensions>(behaviours));
        ComponentExtensions::set_enabled(behaviours, true);
        Assert::isEqual("11011", activity_of<BehaviourExtensions>(behaviours));
    }

    void test_get_hierarchy() { check_get_hierarchy<ComponentExtensions>(); }
};

class BehaviourExtensions_UnitTest : public SceneTestCase {
public:
    void test_is_active() {
        const auto family = make_family();
        const auto behaviours = add_behaviours(family);
        // The first and third behaviours sit on parents, yet "0101" is wanted: disabling a
        // behaviour doesn't reach the objects below, unlike deactivating its object.
        for (const int index : {0, 2}) behaviours[index]->set_is_enabled(false);
        Assert::isEqual("0101", activity_of<BehaviourExtensions>(behaviours));
        // All have to be enabled again, since the shared check starts by expecting "1111".
        for (const int index : {0, 2}) behaviours[index]->set_is_enabled(true);
        expect_activity_to_follow_parents<BehaviourExtensions>(family, behaviours);
    }

    void test_add_child() {
        // The parent is placed askew, so the child shows that its local values are reset and not
        // taken from the parent.
        const Object parent = ASKEW.apply(make("TestObject"));
        const auto child =
            BehaviourExtensions::add_child<EmptyBehaviour>(parent->add_component<EmptyBehaviour>(), "new_child");
        Assert::isEqual("new_child", child->Name());
        Assert::isEqual(parent, child->Owner().Parent());
        Assert::isEqual(RESET, Placement::of(child));
    }
};

class BehaviourSingleton_UnitTest : public SceneTestCase {
public:
    class TestBehaviourSingleton : public BehaviourSingleton<TestBehaviourSingleton> {
    protected:
        // Makes the newest component the instance, which is how `test_instance` gets its own
        // component back in place of the first one.
        void on_create() override { set_instance(this); }
    };

    // During a run `Instance` makes a test instance by itself, so that comes first for the component to replace.
    void test_instance() {
        const auto made_for_tests = TestBehaviourSingleton::Instance();
        // The instance made for tests has to sit on an object that is switched off.
        Assert::isFalse(made_for_tests->Owner().IsActiveSelf());
        const auto added = make("SingletonTest")->add_component<TestBehaviourSingleton>();
        Assert::isEqual(added, TestBehaviourSingleton::Instance());
    }
};

class SceneObjectExtensions_UnitTest : public HelperTestCase {
public:
    void test_is_active() {
        const auto family = make_family();
        expect_activity_to_follow_parents<SceneObjectExtensions>(family, family);
    }

    void test_clone() {
        const Object source = make_clone_source();
        expect_clones(source, adopt(SceneObjectExtensions::clone(source, true)),
                      adopt(SceneObjectExtensions::clone(source, false)));
    }

    void test_set_locals() { check_set_locals<SceneObjectExtensions>(); }
    void test_get_hierarchy() { check_get_hierarchy<SceneObjectExtensions>(); }

    void test_face_direction() {
        SceneObjectExtensions::face_direction(nullptr, {101, 15.5f});
        const Object object = make("TestObject");
        // One direction is enough to show that the call turns the object;
        // `TransformExtensions_UnitTest` goes through the special cases.
        SceneObjectExtensions::face_direction(object, {101, 15.5f});
        expect_facing(object, 0.9884282f, 0.1516895f);
    }
};

class SceneObjectCreator_UnitTest : public SceneTestCase {
public:
    class SceneObjectCreator_UnitTest_Behaviour : public Engine::Component {
    public:
        // Ties each name to its member. Tests set the fields through these strings, so they must
        // match the ones used below letter for letter; the compiler can't check that.
        static void describe(Engine::TypeInfo<SceneObjectCreator_UnitTest_Behaviour>& type) {
            type.base<Component>()
                .field("m_bool_field", &SceneObjectCreator_UnitTest_Behaviour::m_bool_field)
                .field("m_string_field", &SceneObjectCreator_UnitTest_Behaviour::m_string_field)
                .field("m_int_field", &SceneObjectCreator_UnitTest_Behaviour::m_int_field);
        }

        // Shows the private fields as one line of text, so that a test sees a change to one field
        // and the lack of change in the others at once.
        std::string Fields() const { return fmt::format("{}, {}, {}", m_bool_field, m_string_field, m_int_field); }

    private:
        bool m_bool_field = true;
        std::string m_string_field = "string value";
        int m_int_field = 81923;
    };

    void test_create_unit_test_object() {
        // Without a host, the call has to make an object of its own, and that object must be
        // inactive. It then serves as host for the other two components.
        const auto one = SceneObjectCreator::create_object<SceneObjectCreator_UnitTest_Behaviour>();
        const Object host = adopt(one);
        Assert::isFalse(host->IsActiveSelf());

        const auto two = SceneObjectCreator::create_object<SceneObjectCreator_UnitTest_Behaviour>(host);
        const auto three = SceneObjectCreator::create_object<SceneObjectCreator_UnitTest_Behaviour>(
            host, {{"m_bool_field", false}, {"m_string_field", "new string value"}, {"m_int_field", 1}});
        // Both later calls must add to the given host and not make new objects, and the components
        // must be listed in the order they were added.
        Assert::isEqual({one, two, three}, host->get_components<SceneObjectCreator_UnitTest_Behaviour>());
        // The first two keep the initial values of the class, so the fields set for the third must
        // not leak into them.
        Assert::isEqual("true, string value, 81923", one->Fields());
        Assert::isEqual("true, string value, 81923", two->Fields());
        Assert::isEqual("false, new string value, 1", three->Fields());
    }

    void test_set_serialized_field() {
        const auto behaviour = SceneObjectCreator::create_object<SceneObjectCreator_UnitTest_Behaviour>();
        adopt(behaviour);
        // The changes add up: after each call, the fields set before must still hold and the ones
        // not yet set must keep their initial values.
        SceneObjectCreator::set_serialized_field(*behaviour, "m_bool_field", false);
        Assert::isEqual("false, string value, 81923", behaviour->Fields());
        SceneObjectCreator::set_serialized_field(*behaviour, "m_string_field", "new string value");
        Assert::isEqual("false, new string value, 81923", behaviour->Fields());
        SceneObjectCreator::set_serialized_field(*behaviour, "m_int_field", 1);
        Assert::isEqual("false, new string value, 1", behaviour->Fields());
    }
};

class CoroutineBehaviour_UnitTest : public SceneTestCase {
public:
    struct StopRecordingBehaviour : CoroutineBehaviour {
        void on_stop_all_coroutines() override { is_stop_called = true; }

        bool is_stop_called = false;
    };

    // Overrides the answer to show that `is_active` can be replaced by a subclass, even when
    // called through the base.
    struct AlwaysActiveBehaviour : CoroutineBehaviour {
        bool is_active(const Engine::RoutineHandle&) const override { return true; }
    };

    void test_is_active() {
        // Takes the base type by reference, so the call is virtual and no copy cuts off the
        // subclass. The null handle must count as not active unless a subclass says otherwise.
        const auto is_active = [](const CoroutineBehaviour& behaviour) { return behaviour.is_active(nullptr); };
        Assert::isFalse(is_active(StopRecordingBehaviour()));
        Assert::isTrue(is_active(AlwaysActiveBehaviour()));
    }

    void test_on_stop_all_coroutines() {
        Assert::isFalse(StopRecordingBehaviour().is_stop_called);
        const auto behaviour = make("TestObject")->add_component<StopRecordingBehaviour>();
        Assert::isFalse(behaviour->is_stop_called);
        // Nothing here stops a coroutine directly: switching off the owner has to be enough to
        // call the hook. The checks before rule out that making or adding the component already
        // did.
        behaviour->Owner().set_active(false);
        Assert::isTrue(behaviour->is_stop_called);
    }
};

class GameHelper_UnitTest : public SceneTestCase {
public:
    // The paused state is global. It is put back before the first check, so a failed check can't
    // pass a changed state on to other tests.
    void test_IsWorldPaused() {
        const bool was_paused = GameHelper::IsWorldPaused();
        GameHelper::set_is_world_paused(!was_paused);
        const bool is_paused = GameHelper::IsWorldPaused();
        GameHelper::set_is_world_paused(was_paused);
        Assert::isEqual(!was_paused, is_paused);
        Assert::isEqual(was_paused, GameHelper::IsWorldPaused());
    }

    void test_get_game_object_hierarchy() {
        expect_paths(&GameHelper::get_game_object_hierarchy, Engine::Scene::Name());
    }
    void test_game_object_scene_hierarchy() { expect_paths(&GameHelper::get_game_object_scene_hierarchy, ""); }

    void test_get_game_objects_in_hierarchy() {
        const auto family = make_family();
        // Each list starts with the object itself, and a parent comes before its child. The
        // comparison covers the order too, so the same objects in another order would fail.
        const std::vector<Object> wanted[] = {family, {family[1]}, {family[2], family[3]}, {family[3]}};
        for (int i = 0; i < 4; ++i) Assert::isTrue(wanted[i] == GameHelper::get_game_objects_in_hierarchy(family[i]));
    }

    void test_is_in_hierarchy() {
        const auto family = make_family();
        std::string outcomes;
        // One group of letters for each parent and one letter for each child. "FTTT" says that the
        // root holds the other three, the grandchild included. An object isn't in its own
        // hierarchy, so the diagonal is F, although `get_game_objects_in_hierarchy` does list the
        // object itself.
        for (const Object& parent : family) {
            for (const Object& child : family) outcomes += GameHelper::is_in_hierarchy(parent, child) ? 'T' : 'F';
            outcomes += ' ';
        }
        Assert::isEqual("FTTT FFFF FFFT FFFF ", outcomes);
    }

    void test_add_child_to_parent() {
        const Object first = Placement{{1, 1, 1}, {1, 10, 100, 1000}, {1, 1, 1}}.apply(make("TestObject"));
        const Object second = Placement{{2, 2, 2}, {2, 20, 200, 2000}, {2, 2, 2}}.apply(make("TestObject2"));
        const Object third = Placement{{3, 3, -3}, {3, 30, 300, 3000}, {3, 3, 3}}.apply(make("TestObject3"));
        const Object fourth = Placement{{4, 4, 4}, {4, 40, 400, 4000}, {4, 4, 4}}.apply(make("TestObject4"));

        // With `false` the child has to lose its local placement and take the default one; with
        // `true`, tested below, it must keep it.
        GameHelper::add_child_to_parent(second, first, false);
        Assert::isTrue(GameHelper::is_in_hierarchy(first, second));
        Assert::isTrue(RESET == Placement::of(second));

        // Read back from the object instead of repeating the literals, so only what the move
        // itself changes can make the check fail. These are local values: they stay the same under
        // either parent, while the world placement may differ.
        const auto before = Placement::of(third);
        for (const Object& parent : {first, fourth}) {
            GameHelper::add_child_to_parent(third, parent, true);
            Assert::isTrue(GameHelper::is_in_hierarchy(parent, third));
            Assert::isTrue(before == Placement::of(third));
        }
        // The second move must also take the object away from its first parent.
        Assert::isFalse(GameHelper::is_in_hierarchy(first, third));
    }

private:
    // `scene` is what must stand before the first slash. The lone object is asked for first; the
    // last of the family has the same name, and its path must still run through its parents:
    // "/TestObject/TestObject3/TestObject4".
    void expect_paths(std::string (*path_of)(const ObjectRef&), const std::string& scene) {
        Assert::isEqual(scene + "/TestObject4", path_of(make("TestObject4")));
        const auto family = make_family();
        const char* wanted[] = {"", "/TestObject2", "/TestObject3", "/TestObject3/TestObject4"};
        for (int i = 0; i < 4; ++i) Assert::isEqual(scene + "/TestObject" + wanted[i], path_of(family[i]));
    }
};

// Names such as `test_is_active` occur in more than one class, so a test has to be listed under
// its own class. `HelperTestCase` isn't added itself, as it only holds checks for others to call.
void add_scene_suites(TestCatalog& catalog) {
    catalog.add<GameHelper_UnitTest>({
        UNIT_TEST(test_IsWorldPaused),
        UNIT_TEST(test_get_game_object_hierarchy),
        UNIT_TEST(test_game_object_scene_hierarchy),
        UNIT_TEST(test_get_game_objects_in_hierarchy),
        UNIT_TEST(test_is_in_hierarchy),
        UNIT_TEST(test_add_child_to_parent),
    });
    catalog.add<TransformExtensions_UnitTest>({
        UNIT_TEST(test_find_transform_in_children),
        UNIT_TEST(test_is_active),
        UNIT_TEST(test_reset_locals),
        UNIT_TEST(test_set_locals),
        UNIT_TEST(test_face_direction),
    });
    catalog.add<ComponentExtensions_UnitTest>({
        UNIT_TEST(test_clone),
        UNIT_TEST(test_set_enabled),
        UNIT_TEST(test_set_enabled_list),
        UNIT_TEST(test_get_hierarchy),
    });
    catalog.add<BehaviourExtensions_UnitTest>({UNIT_TEST(test_is_active), UNIT_TEST(test_add_child)});
    catalog.add<BehaviourSingleton_UnitTest>({UNIT_TEST(test_instance)});
    catalog.add<SceneObjectExtensions_UnitTest>({
        UNIT_TEST(test_is_active),
        UNIT_TEST(test_clone),
        UNIT_TEST(test_set_locals),
        UNIT_TEST(test_get_hierarchy),
        UNIT_TEST(test_face_direction),
    });
    catalog.add<SceneObjectCreator_UnitTest>({
        UNIT_TEST(test_create_unit_test_object),
        UNIT_TEST(test_set_serialized_field),
    });
    catalog.add<CoroutineBehaviour_UnitTest>({
        UNIT_TEST(test_is_active),
        UNIT_TEST_MARKED(test_on_stop_all_coroutines, EditorPlayUnitTestMethod),
    });
}

}  // namespace Ostrik
