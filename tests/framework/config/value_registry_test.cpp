/*
 * Checks the typed store that the configuration resolves into: hashing of names, conversion
 * between types, arrays, overlaying by order and reading through a fallback. An element keeps the
 * type it was created with, and later writes of another type are converted or ignored.
 */
#include "framework/config/values/value_registry.h"

#include <gmock/gmock.h>

namespace Ostrik {
namespace {

using testing::ElementsAre;

TEST(ValueRegistry, HashesNamesByTheirUtf16Units) {
    EXPECT_EQ(Hash::H("abc"), 0x18823u);
    // The euro sign takes three bytes in UTF-8 but is the single UTF-16 unit 20AC; hashing the
    // bytes would give another number.
    EXPECT_EQ(Hash::H("€"), 0x20ACu);
    EXPECT_EQ(Hash::H("abc", 7), 7u);
    EXPECT_EQ(ValueElem::TYPE_INT, 0x5F544E49u);
}

TEST(ValueRegistry, ElementsConvertOrIgnoreButKeepTheirType) {
    ValueRegistry registry;
    EXPECT_EQ(registry.set_float("f", -1.5f)->get_int(), -2);
    // A text converts as a whole or not at all: "4x2" gives 0, not 4. In a list the bad entry
    // becomes 0 and keeps its place.
    EXPECT_EQ(registry.set_string("s", "4x2")->get_int(), 0);
    EXPECT_FALSE(registry.set_string("s", " true")->get_bool());
    EXPECT_THAT(*registry.set_string("s", "1, 2,x,4")->get_int_array(), ElementsAre(1, 2, 0, 4));
    EXPECT_EQ(registry.set_int("s", 5)->get_string(), "1, 2,x,4");

    int changes = 0;
    // The handler is added after the 5 is written, so that first write is not counted.
    registry.set_int("i", 5)->OnChangedEvent.subscribe([&](ValueElem&, bool) { ++changes; });
    EXPECT_EQ(registry.set_string("i", "7")->get_int(), 7);
    EXPECT_EQ(registry.set_string("i", "abc")->get_int(), 0);
    EXPECT_EQ(changes, 1);
}

TEST(ValueRegistry, ArraysGrowByEntryAndAreCopiedOnTheWayIn) {
    ValueRegistry registry;
    const auto given = std::make_shared<std::vector<int>>(std::vector{1, 2});
    const auto elem = registry.set_int_array("a", given);
    const auto copy = elem->clone();
    // Traced from [1,2]: 9 at index 1 gives [1,9], 7 at index 4 fills the gap to [1,9,0,0,7], the
    // plain write appends 3, and removing index 0 leaves [9,0,0,7,3]. Index 99 is ignored.
    elem->set_int(9, false, 1);
    elem->set_int(7, false, 4);
    registry.set_int("a", 3);
    elem->delete_array_elem(0);
    elem->delete_array_elem(99);
    EXPECT_EQ(elem->get_string(), "[9,0,0,7,3]");
    EXPECT_EQ(copy->get_string(), "[1,2]");
    EXPECT_THAT(*given, ElementsAre(1, 2));

    const auto texts = registry.set_string_array("t", nullptr);
    for (const auto* text : {"a", "b", "b"}) texts->set_string(text);
    // One "b" goes, not both, and a text that is not there changes nothing.
    texts->delete_string_in_array("b");
    texts->delete_string_in_array("z");
    EXPECT_EQ(texts->get_string(), R"(["a","b"])");
}

TEST(ValueRegistry, OverlayKeepsTheHighestValueInTheLowestType) {
    ValueRegistry target, number, text;
    number.set_int("k", 1);
    text.set_string("k", "42");
    const auto key = Hash::H("k");

    target.overlay(text, 50);
    text.set_string("k", "43");
    // Order 49 is below the 50 already applied, so "43" is not taken up.
    target.overlay(text, 49);
    target.overlay(number, 0);
    target.overlay(text, 60);
    EXPECT_TRUE(target.is_int(key));
    EXPECT_EQ(target.get_int(key), 42);
    target.overlay(number, 0);
    EXPECT_EQ(target.get_int(key), 1);
}

TEST(ValueRegistry, ReadsThroughItsFallbackAndListsOnlyItsOwn) {
    ValueRegistry registry, fallback;
    registry.set_fallback_registry(&fallback);
    fallback.set_string("Env", "Release");
    registry.set_int("Lives", 5);

    // Env comes from the fallback and Lives from the registry itself. An unknown tag disappears,
    // while an empty or unclosed one stays as written.
    EXPECT_EQ(registry.expand_tags("${Env}/${Lives}${Missing}/${}${open"), "Release/5/${}${open");
    EXPECT_EQ(registry.get_debug_status(),
              "ValueRegistry Contents (1 entries)\n" + std::string(25, ' ') + "Lives  (INT_) : 5\n");
    // Asking with a default looks past the fallback: the answer is "own", and the fallback keeps
    // its "Release".
    EXPECT_EQ(registry.get_string_elem(Hash::H("Env"), "own")->get_string(), "own");
    EXPECT_EQ(fallback.get_string(Hash::H("Env")), "Release");
}

}  // namespace
}  // namespace Ostrik
