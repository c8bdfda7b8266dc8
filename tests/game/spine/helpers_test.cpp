/*
 * Checks the collection, enum, maths and scene-object helpers by their results on small inputs
 * that can be worked out by hand. Rows that differ as objects but may share an id take the place
 * of game definitions, and a component type with a subclass takes the place of scene panels. The
 * weighted draws use the global random generator, so their test seeds it first. Where the
 * duplicate check reports through the log, the log is captured and held against the returned
 * verdict.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "game/spine/collections/collection_helper.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "game/spine/worlds/world_type.h"
#include "support/log_capture.h"

namespace Trel {
namespace {

using Engine::Args;
using testing::ElementsAre;
using testing::HasSubstr;

// Sets the inherited id directly, so two rows can carry the same id and still have different
// addresses. The duplicate tests need that to tell a repeated entry from a repeated id.
struct Row : DefinitionBase {
    explicit Row(std::string id) { m_unique_id = std::move(id); }
};

TEST(WeightedObjectHelper, DrawsInProportionAndAlwaysTakesTheHeaviestMark) {
    // The fixed seed makes the draws repeat from run to run, so the tolerance below cannot fail by
    // chance.
    Engine::Random::Global().set_seed(1);
    std::vector<WeightedValue<int>> entries = {{0, 1}, {1, 0}, {2, 3}};
    std::array<int, 3> drawn{};
    // The drawn value doubles as the index into the tally, so the entry values must stay within 0
    // to 2.
    for (int draw = 0; draw < 4000; ++draw) ++drawn[WeightedObjectHelper::get_random_weighted_value(entries)];
    EXPECT_EQ(drawn[1], 0);
    // The weights 1, 0 and 3 add up to 4, so value 2 is due 4000 * 3 / 4 = 3000 times. One
    // standard deviation is about 27 draws, which puts 120 beyond four of them.
    EXPECT_NEAR(drawn[2], 3000, 120);

    // A weight of WEIGHT_MAX wins outright instead of by proportion: heavy weighs just one less
    // and would otherwise take about half of the 20 draws. The null entry in the list must be
    // passed over.
    WeightedObject heavy(WeightedObject::WEIGHT_MAX - 1), marked(WeightedObject::WEIGHT_MAX), negative(-4);
    std::vector<WeightedObject*> pointers = {nullptr, &heavy, &marked};
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(WeightedObjectHelper::get_random_object(pointers), &marked);
    // A negative weight leaves nothing to draw from, and the answer is null rather than the sole
    // entry.
    pointers = {&negative};
    EXPECT_EQ(WeightedObjectHelper::get_random_object(pointers), nullptr);
}

TEST(SortingHelper, PutsMissingEntriesLastWhenAscending) {
    // The mixed case matters: by character code "B" comes before "a", but the expected order is a,
    // B.
    const Row a("a"), b("B");
    std::vector<const Row*> rows = {&b, nullptr, &a};
    SortingHelper::sort(rows, SortType::UniqueID);
    EXPECT_THAT(rows, ElementsAre(&a, &b, nullptr));
    SortingHelper::sort(rows, SortType::UniqueID, false);
    EXPECT_THAT(rows, ElementsAre(nullptr, &b, &a));
}

TEST(CollectionHelper, ANestedListEndsTheSearchForAValueButNotForAText) {
    // The nested list holds no int and ends the search, so the 7 behind it is not reached and the
    // result is 0.
    EXPECT_EQ(CollectionHelper::get(Args{Args{"text", true}, 7}, 0), 0);
    // For text the search goes on past a nested list without any, and finds "b".
    EXPECT_EQ(CollectionHelper::get<std::string>(Args{Args{1, 2}, "b"}), "b");
    // The fallback -1 comes back, neither the 2.0 inside the nested list nor the 3.0 after it.
    EXPECT_EQ(CollectionHelper::get_double(Args{1.0, Args{2.0, "x"}, 3.0}, 1, -1), -1);
    EXPECT_EQ(CollectionHelper::get_string(Args{"Title", "Message"}, 1), "Message");
    EXPECT_EQ(CollectionHelper::get_string(Args{Args{"a", 1}, "Title"}, 1), "a");
    // Positions count through the nested list: a is 0, b is 1, c is 2 and d is 3.
    EXPECT_EQ(CollectionHelper::get_at<std::string>(Args{"a", Args{"b", "c"}, "d"}, 3), "d");
}

TEST(CollectionHelper, FindsTwinsAndNeighbours) {
    const Row a("a"), twin("a"), b("b");
    // One null is allowed in a unique list; the third case shows that a second one is not.
    EXPECT_TRUE(CollectionHelper::is_list_unique(std::vector<const Row*>{&a, nullptr, &b}));
    EXPECT_FALSE(CollectionHelper::is_list_unique(std::vector<const Row*>{&a, &b, &twin}));
    EXPECT_FALSE(CollectionHelper::is_list_unique(std::vector<const Row*>{nullptr, &a, nullptr}));

    const std::vector numbers = {4, 5, 6};
    EXPECT_EQ(CollectionHelper::get_next(numbers, 6), 4);
    EXPECT_EQ(CollectionHelper::get_previous(numbers, 4), 6);
    // 9 is not in the list, so there is no neighbour and the result is 0, not the last element.
    EXPECT_EQ(CollectionHelper::get_previous(numbers, 9), 0);
    // Doubles are compared with a tolerance: these two differ by 0.00000005.
    EXPECT_TRUE(CollectionHelper::contains(std::vector{0.10000005}, 0.1));
}

TEST(CollectionHelper, ANullPairOneEntryTwiceOrOneIdTwiceIsNoUniqueList) {
    const Row a("a"), twin("a"), b("b");
    const int seven = 7, other_seven = 7;
    // Ties the verdict to the log: a list is unique exactly when no error was written. The errors
    // are returned by value, so they outlive the capture, which ends with the call.
    const auto check = [](const auto& list) {
        const Testing::LogCapture log;
        const bool is_unique = CollectionHelper::is_list_unique(list);
        EXPECT_EQ(is_unique, log.Errors().empty());
        return log.Errors();
    };
    using Rows = std::vector<const Row*>;
    // This list has both a repeated entry and a twin id, but just one error is expected, the one
    // for the repeated entry.
    EXPECT_THAT(check(Rows{&a, nullptr, &b, &a, &twin}),
                ElementsAre(HasSubstr("CollectionHelper: List contains duplicate. [")));
    EXPECT_THAT(check(Rows{&b, &twin, &a}), ElementsAre(HasSubstr("CollectionHelper: List contains duplicate IDs. [")));
    EXPECT_THAT(check(Rows{nullptr, &a, nullptr}),
                ElementsAre(HasSubstr("CollectionHelper: List contains more than one null")));
    EXPECT_THAT(check(std::vector{3, 4, 3}),
                ElementsAre(HasSubstr("CollectionHelper: List contains duplicate. [3] and [3] are the same")));
    // Pointers to plain values are compared by address, so two different ints that both hold 7 are
    // no duplicate.
    EXPECT_THAT(check(std::vector<const int*>{&seven, &other_seven}), testing::IsEmpty());
}

TEST(EnumHelper, ParsesExactNamesAndNumbers) {
    EXPECT_EQ(EnumHelper::parse_enum<WorldType>("F03"), WorldType::F03);
    // Text made of digits is matched against the enumerator's number instead of its name.
    EXPECT_EQ(EnumHelper::parse_enum<WorldType>("130100000"), WorldType::Main);
    EXPECT_EQ(EnumHelper::parse_enum<WorldType>("main", false), WorldType::Invalid);
    EXPECT_EQ(EnumList::valid<WorldType>().front(), WorldType::F00);
}

TEST(MathHelperTrel, RoundsAndWraps) {
    EXPECT_EQ(MathHelperTrel::to_int(1e300), INT_MAX);
    // A plain cast would cut -0.5 to 0; here it goes down to -1.
    EXPECT_EQ(MathHelperTrel::to_int(-0.5), -1);
    // The sign of the multiple does not matter: 7.2 goes up to 10 for -5 as it would for 5.
    EXPECT_EQ(MathHelperTrel::ceil_to_multiple(7.2, -5), 10);
    EXPECT_EQ(MathHelperTrel::round_to_multiple(7.5, 5), 10);
    EXPECT_EQ(MathHelperTrel::round_to_multiple(7.4, 5), 5);
    // Both bounds belong to the range, so 0 to 4 is a cycle of five values: -1 wraps to 4 and 5
    // wraps to 0.
    EXPECT_EQ(MathHelperTrel::wrap(-1, 0, 4), 4);
    EXPECT_EQ(MathHelperTrel::wrap(5, 0, 4), 0);
    // The mean is 3 and the squared deviations add up to 2. Dividing by n - 1 = 1 gives the root
    // of 2; dividing by n would give 1.
    EXPECT_FLOAT_EQ(MathHelperTrel::standard_deviation(std::vector{2.0f, 4.0f}), std::sqrt(2.0f));
}

struct Panel : Engine::Component {
    static void describe(Engine::TypeInfo<Panel>& type) { type.base<Engine::Component>(); }
};
// Adds nothing to Panel, so its class is all that sets it apart in the index test.
struct WidePanel : Panel {};

TEST(SceneObjectHelper, PrefersTheExactClassAndSkipsInactiveChildren) {
    const auto root = Engine::SceneObject::create("Root");
    const auto hidden = Engine::SceneObject::create("Hidden", root, false);
    const std::vector<Engine::Ref<Panel>> panels = {hidden->add_component<WidePanel>(), root->add_component<Panel>()};

    // Entry 0 is a Panel too, through its base, but the entry whose class is exactly Panel is
    // preferred.
    EXPECT_EQ(SceneObjectHelper::get_index<Panel>(panels), 1);
    EXPECT_EQ(SceneObjectHelper::get_active_transform(panels), root);
    // The call reaches the root's own panel but not the one on the inactive child, which stays
    // enabled.
    SceneObjectHelper::set_enabled<Panel>(root, false);
    EXPECT_TRUE(panels[0]->IsEnabled());
    EXPECT_FALSE(panels[1]->IsEnabled());
}

TEST(SceneObjectHelper, CountsAncestorsUpToTheNamedRootAndTreatsNothingAsInactive) {
    // The tree is Top, Middle, Lower, Leaf from the root down, with the inactive Asleep as a
    // second child of Top.
    const auto top = Engine::SceneObject::create("Top");
    const auto middle = Engine::SceneObject::create("Middle", top);
    const auto leaf = Engine::SceneObject::create("Leaf", Engine::SceneObject::create("Lower", middle));
    Engine::SceneObject::create("Asleep", top, false);

    EXPECT_EQ(SceneObjectHelper::get_depth(leaf), 3);
    // The named ancestor ends the count and is not counted itself: up to "Middle" there is just
    // Lower, so 1, and up to "Lower" there is nothing, so 0.
    EXPECT_EQ(SceneObjectHelper::get_depth(leaf, "Middle"), 1);
    EXPECT_EQ(SceneObjectHelper::get_depth(leaf, "Lower"), 0);
    EXPECT_EQ(SceneObjectHelper::get_depth(nullptr), 0);
    EXPECT_EQ(SceneObjectHelper::get_layer(nullptr), -1);
    EXPECT_EQ(SceneObjectHelper::get_num_children_active(top), 1);
    EXPECT_EQ(SceneObjectHelper::get_num_children_active(nullptr), 0);
    EXPECT_FALSE(SceneObjectHelper::is_any_child_active(leaf));
}

}  // namespace
}  // namespace Trel
