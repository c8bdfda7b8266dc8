/*
 * Tests reading typed values out of loosely typed maps, and the behaviour of the map types
 * themselves. The reading tests mostly share two templates, one for readers that fill an output
 * and one for readers that return a fallback, which run the same set of good and failing keys for
 * each type. The map tests cover read-only access, a round trip through XML text, copying, and the
 * order of entries. Maps are built inside the tests or held as constant members, so no test
 * depends on another. The function at the end enters the four suites in the catalog.
 */
#include "framework/foundation/data/dictionary_extensions.h"
#include "framework/foundation/data/xml_serializable_dictionary.h"
#include "framework/foundation/text/xml_extensions.h"
#include "tools/selftest/suites/conversion_fixtures.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using namespace ConversionFixtures;
using Engine::DateTime;
using Engine::Value;
using Engine::ValueMap;

namespace {

using TextsByNumber = Engine::OrderedMap<int, std::string>;

// Asks whether the assignment compiles and never runs it. `Map` is given as a reference type, so
// that the const of a view is part of the question.
template <class Map>
concept WritableByIndex = requires(Map map) { map["broken"] = 0; };

}  // namespace

class DictionaryExtensions_UnitTests : public TestCase {
public:
    // Derives from ValueObject and is held by shared pointer, the form in which the tests put it
    // into a Value and read it back.
    struct TestClass : Engine::ValueObject {
        explicit TestClass(std::string text) : TestString(std::move(text)) {}

        std::string TestString;
    };

    void test_contains_all_keys() {
        const ValueMap texts{{"", 1}, {"one", 1}, {"five", 1}, {"Key", 1}};
        Assert::isTrue(Maps::contains_all_keys(texts, {}));
        // The empty text is a key like any other, and asking for "one" twice needs only one entry.
        Assert::isTrue(Maps::contains_all_keys(Value(texts), {"", "one", "Key", "one"}));
        Assert::isFalse(Maps::contains_all_keys(texts, {"", "one", "Key", "two"}));
        // A Value that holds no map fails even when no keys are asked for, while a real map passes
        // with an empty list.
        Assert::isFalse(Maps::contains_all_keys(Value(), {}));

        using Key = std::variant<std::monostate, std::string, int, bool>;
        // Keys of different types live in one map. The literal "" becomes the std::string
        // alternative and not the bool, although a pointer could convert to bool.
        const std::map<Key, int> mixed{{"", 1}, {2, 1}, {true, 1}};
        Assert::isTrue(Maps::contains_all_keys(mixed, std::vector<Key>{}));
        Assert::isTrue(Maps::contains_all_keys(mixed, std::vector<Key>{"", 2, true}));
        // The last key, `{}`, is the variant's monostate, which the map does not hold either.
        Assert::isFalse(Maps::contains_all_keys(mixed, std::vector<Key>{"", "one", "Key", {}}));
    }

    void test_try_get_bool() { check_try(true, "not a bool", Maps::try_get_bool); }

    // Does not use `check_try`, because the entry "invalid" is readable here: the number 10 comes
    // back as the text "10". Only the absent key fails, and it empties the output.
    void test_try_get_string() {
        std::string text;
        Assert::isTrue(Maps::try_get_string(m_texts, "valid", text, true));
        Assert::isEqual("here's a string", text);
        Assert::isTrue(Maps::try_get_string(m_texts, "invalid", text, true));
        Assert::isEqual("10", text);
        Assert::isFalse(Maps::try_get_string(m_texts, "not_a_key", text, true));
        Assert::isEqual("", text);
    }

    void test_try_get_int() { check_try(8, "not an int", Maps::try_get_int); }
    void test_try_get_double() { check_try(8.0, "not a double", Maps::try_get_double); }
    void test_try_get_float() { check_try(8.0f, "not a float", Maps::try_get_float); }

    void test_try_get_date_time() {
        // The lambda fills in the extra argument that the date reader takes before `show_errors`,
        // so that the reader fits the call made in `check_try`.
        check_try(DateTime(1885, 9, 2), "not a date time",
                  [](Maps::Dict map, const char* key, DateTime& date, bool show_errors) {
                      return Maps::try_get_date_time(map, key, date, {}, show_errors);
                  });
        // Starts from the largest date, so that the reset to 0 ticks can be seen.
        DateTime date = DateTime::MAX;
        Assert::isFalse(Maps::try_get_date_time(map_with(1, "not a date time"), "invalid", date, {}, true));
        Assert::isEqual(0, date.Ticks());
    }

    void test_try_get_enum() {
        // A template cannot be passed as a value without naming its types, so a generic lambda
        // stands in. It hands its arguments on by name, so the output is still the caller's
        // variable.
        check_try(TestEnum::Test, "not a class", [](auto&&... arguments) { return Maps::try_get_enum(arguments...); });
    }

    void test_try_get_enum_lookup() {
        TestEnum member{};
        // Reads in two steps: the map gives the text "valid" for the key, and the lookup turns
        // that text into the member `Test`.
        Assert::isTrue(Maps::try_get_enum(m_lookup_keys, "valid", m_lookup, member, true));
        Assert::isEqual(TestEnum::Test, member);
        // The three keys fail in different places: a text that the lookup lacks, a member of
        // another enumeration in place of a text, and a key that is not in the map.
        for (const char* key : {"missing", "invalid", "no such key"}) {
            // Set anew in each round, since the failure before has left `Zero` behind and a
            // missing reset would go unnoticed.
            member = TestEnum::Test;
            Assert::isFalse(Maps::try_get_enum(m_lookup_keys, key, m_lookup, member, true));
            Assert::isEqual(TestEnum::Zero, member);
        }
    }

    void test_try_get_type() {
        const ValueMap map = map_with(std::make_shared<TestClass>("lasttest"), "not a class");
        std::shared_ptr<TestClass> found;
        Assert::isTrue(Maps::try_get_type(map, "valid", found, true));
        Assert::isEqual("lasttest", found->TestString);
        for (const char* key : FAILING_KEYS) {
            // Holds an object beforehand, so that the null afterwards proves the failed read
            // cleared it.
            found = std::make_shared<TestClass>("previous");
            Assert::isFalse(Maps::try_get_type(map, key, found, true));
            Assert::isNull(found);
        }
    }

    void test_bool_or_default() {
        const ValueMap map = map_with(true, "not a bool");
        Assert::isTrue(Maps::bool_or_default(map, "valid", false, true));
        for (const char* key : FAILING_KEYS) Assert::isTrue(Maps::bool_or_default(map, key, true, true));
        // Repeats the failing key with the other fallback: the answer follows the fallback and not
        // the text "not a bool".
        Assert::isFalse(Maps::bool_or_default(map, "invalid", false, true));
    }

    void test_string_or_default() {
        Assert::isEqual("here's a string", Maps::string_or_default(m_texts, "valid", "", true));
        // The number is converted, so the fallback is not used. Only the absent key brings it out.
        Assert::isEqual("10", Maps::string_or_default(m_texts, "invalid", "", true));
        Assert::isEqual("Default Value", Maps::string_or_default(m_texts, "not_a_key", "Default Value", true));
    }

    // The fallback differs both from the stored value and from zero, so a reader that returned 0
    // on failure would be caught. The next two tests do the same.
    void test_int_or_default() { check_or_default(8, -1, "not an int", Maps::int_or_default); }
    void test_double_or_default() { check_or_default(8.0, -1.0, "not a double", Maps::double_or_default); }
    void test_float_or_default() { check_or_default(8.0f, -1.0f, "not a float", Maps::float_or_default); }

    void test_date_time_or_default() {
        check_or_default(DateTime(1885, 9, 2), DateTime::MAX, "not a date time",
                         [](Maps::Dict map, const char* key, DateTime fallback, bool show_errors) {
                             return Maps::date_time_or_default(map, key, fallback, {}, show_errors);
                         });
    }

    void test_enum_or_default() {
        check_or_default(TestEnum::Test, TestEnum::Invalid, "not a class",
                         [](auto&&... arguments) { return Maps::enum_or_default(arguments...); });
    }

    void test_enum_or_default_lookup() {
        // Fixes the arguments that stay the same. The fallback `Invalid` is not in the lookup, so
        // it can only come from the argument.
        const auto read = [&](const char* key) {
            return Maps::enum_or_default(m_lookup_keys, key, m_lookup, TestEnum::Invalid, true);
        };
        Assert::isEqual(TestEnum::Test, read("valid"));
        for (const char* key : {"missing", "invalid", "no such key"}) Assert::isEqual(TestEnum::Invalid, read(key));
    }

    // The texts tell the two objects apart: "lasttest" is the stored one, "default" the fallback.
    void test_type_or_default() {
        const ValueMap map = map_with(std::make_shared<TestClass>("lasttest"), "not a class");
        const auto fallback = std::make_shared<TestClass>("default");
        Assert::isEqual("lasttest", Maps::type_or_default<TestClass>(map, "valid", fallback, true)->TestString);
        for (const char* key : FAILING_KEYS)
            Assert::isEqual("default", Maps::type_or_default<TestClass>(map, key, fallback, true)->TestString);
    }

private:
    using Maps = DictionaryExtensions;

    // Three ways to fail, matched to `map_with`: a value that cannot be converted, an entry
    // without a value, and a key that the map does not have.
    static constexpr std::array FAILING_KEYS = {"invalid", "null", "not_a_key"};

    /// "different" holds a member of another enumeration that no test reads; "null" holds no value.
    static ValueMap map_with(Value valid, const char* invalid) {
        return {{"valid", valid}, {"invalid", invalid}, {"different", TestEnumTwo::TwoTest}, {"null", nullptr}};
    }

    /// A failed read resets the output, whatever it held before.
    template <class T, class Read>
    static void check_try(T valid, const char* invalid, Read read) {
        const ValueMap map = map_with(valid, invalid);
        T output{};
        for (const char* key : FAILING_KEYS) {
            // The good read is repeated before each failing one, so `output` holds `valid` again
            // and the reset to `T()` can be seen. With 8 as `valid` the output goes 8, 0, 8, 0, 8,
            // 0.
            Assert::isTrue(read(map, "valid", output, true));
            Assert::isEqual(valid, output);
            Assert::isFalse(read(map, key, output, true));
            Assert::isEqual(T(), output);
        }
        // A null in place of the map must also be reported as a failed read.
        Assert::isFalse(read(nullptr, "valid", output, true));
    }

    template <class T, class Read>
    static void check_or_default(T valid, T fallback, const char* invalid, Read read) {
        const ValueMap map = map_with(valid, invalid);
        Assert::isEqual(valid, read(map, "valid", fallback, true));
        // `fallback` must come back unchanged for each kind of failure, and below for a null map
        // too.
        for (const char* key : FAILING_KEYS) Assert::isEqual(fallback, read(map, key, fallback, true));
        Assert::isEqual(fallback, read(nullptr, "valid", fallback, true));
    }

    const ValueMap m_texts{{"valid", "here's a string"}, {"invalid", 10}};
    // The values here are the keys of `m_lookup`: "valid" is found there, "no lookup key" is not,
    // and the third value is no text at all.
    const ValueMap m_lookup_keys{{"valid", "valid"}, {"missing", "no lookup key"}, {"invalid", TestEnumTwo::TwoTest}};
    const Maps::Lookup<TestEnum> m_lookup{{"valid", TestEnum::Test}, {"different", TestEnum::Zero}};
};

/// The read-only view of a map is a const reference: the compiler refuses a write through it.
class ReadOnlyDictionary_UnitTest : public TestCase {
public:
    void test_ReadOnlyDictionary() {
        Engine::OrderedMap<std::string, int> map{{"answer", 42}};
        const auto& view = map;
        Assert::isEqual(42, view.at("answer"));
        Assert::isEqual(1, view.size());
        Assert::isTrue(view.contains("answer"));
        Assert::isEqual(42, view.value_or("answer"));
        Assert::isFalse(view.contains("blank"));
        // For an absent key `get` gives null, and `value_or` without a second argument gives 0,
        // the empty value of an int.
        Assert::isNull(view.get("blank"));
        Assert::isEqual(0, view.value_or("blank"));
        Assert::isEqual({"answer"}, view.keys());
        Assert::isEqual({42}, view.values());

        // Written through `map` after `view` was made. The view refers to the same object and not
        // to a copy, so it has to show the new entry.
        map["another"] = 7;
        Assert::isEqual(2, view.size());
        Assert::isTrue(view.contains("another"));
        Assert::isEqual(7, view.value_or("another"));
        static_assert(!std::is_assignable_v<decltype(view.at("answer")), int>);
        // The first half proves that the concept accepts a writable map. Without it, an expression
        // that never compiles would make the second half true for no reason.
        static_assert(WritableByIndex<decltype(map)&> && !WritableByIndex<decltype(view)>);
    }
};

class XMLSerializableDictionary_UnitTest : public TestCase {
public:
    /// Keys are the same when the ints are; the serial shows which object a map has kept.
    struct SerializableDictionaryComparer {
        // Takes no part in the comparison. A comparer made by default has 0 here, so finding 7 in
        // a map proves that the given object was kept.
        int serial = 0;

        bool operator()(int a, int b) const { return a == b; }
    };

    void test_SerializableDictionary_serialization() {
        using Map = XMLSerializableDictionary<int, std::string>;
        const Map written(TextsByNumber{{101, "dalmations"}, {7, "dwarves"}});
        Assert::isEqual(2, written.size());
        Map read = round_trip(written);
        Assert::isEqual(2, read.size());
        Assert::isEqual("dalmations", read.at(101));
        Assert::isEqual("dwarves", read.at(7));

        // Text that is easily damaged on the way: spaces at both ends, markup characters, quotes
        // and a CR LF, which an XML parser turns into a plain LF unless it was written escaped.
        // The second entry checks that an empty text survives.
        const Map awkward(TextsByNumber{{-1, " <a> & \"b\"\r\n "}, {0, ""}});
        Assert::isEqual(awkward, round_trip(awkward));
        // `read` already holds 101 and 7, so reading the same entries into it again must be
        // refused and not overwrite them.
        Assert::ExpectException<Engine::ArgumentError>([&] { read.read(document_of(written)); });
        Assert::ExpectException<Engine::FormatError>(
            [&] { read.read(Engine::Markup::parse("<Owner><Item><Key/></Item></Owner>", "map.xml")); });
    }

    void test_SerializableDictionary_constructors() {
        using Map = XMLSerializableDictionary<int, std::string, SerializableDictionaryComparer>;
        const TextsByNumber source{{3, "blind mice"}};
        const SerializableDictionaryComparer comparer{7};
        for (const Map& map : {Map(source), Map(source, comparer)}) {
            Assert::isEqual(1, map.size());
            Assert::isEqual("blind mice", map.at(3));
        }
        // Each way of passing a comparer is tried, with and without entries.
        for (const Map& map : {Map(comparer), Map(source, comparer), Map(1, comparer)})
            Assert::isEqual(7, map.key_eq().serial);
    }

private:
    template <class Map>
    static Engine::Markup document_of(const Map& map) {
        Engine::Markup owner{.tag = "Owner"};
        map.write(owner);
        // Goes through real document text and back, so that escaping and parsing are tested along
        // with the map's own `write` and `read`.
        return Engine::Markup::parse(XmlExtensions::to_document(owner), "map.xml");
    }

    template <class Map>
    static Map round_trip(const Map& map) {
        // Starts empty, since reading a key that is already there is an error.
        Map read;
        read.read(document_of(map));
        return read;
    }
};

/// The engine's own map is OrderedMap, which keeps its entries in the order they came.
class EngineSerializableDictionary_UnitTest : public TestCase {
public:
    /// Keys are the same when the ints are; the serial shows which object a map has kept.
    struct EngineSerializableDictionaryComparer {
        int serial = 0;

        bool operator()(int a, int b) const { return a == b; }
    };

    void test_constructors() {
        using Map = Engine::OrderedMap<int, std::string, std::hash<int>, EngineSerializableDictionaryComparer>;
        const EngineSerializableDictionaryComparer comparer{7};
        // The number given to the constructor adds no entry.
        for (const Map& map : {Map(7), Map(10)}) Assert::isTrue(map.empty());
        for (const Map& map : {Map(0, {}, comparer), Map(3, {}, comparer)}) Assert::isEqual(7, map.key_eq().serial);

        const TextsByNumber plain{{3, "blind mice"}};
        const TextsByNumber plain_copy = plain;
        Assert::isEqual(1, plain_copy.size());
        Assert::isEqual("blind mice", plain_copy.at(3));

        // Takes a comparer with a serial other than 0, so that the copy can be checked for it.
        Map source(3, {}, comparer);
        source[3] = "blind mice";
        const auto copy = source;
        // Cleared after the copy was made: the copy must have entries of its own and still hold
        // one.
        source.clear();
        Assert::isEqual(7, copy.key_eq().serial);
        Assert::isEqual(1, copy.size());
        Assert::isEqual("blind mice", copy.at(3));
    }

    void test_add_remove() {
        TextsByNumber map;
        // Adds through three different functions, with keys that are not in sorted order, so that
        // the order of insertion can be told from a sorted one further down.
        map[80] = "days around the world";
        Assert::isEqual("days around the world", map.at(80));
        Assert::isEqual(1, map.size());
        map.try_emplace(7, "years ago");
        Assert::isEqual(2, map.size());
        Assert::isEqual("years ago", map.at(7));
        map.insert_or_assign(3, "bears");
        Assert::isEqual(3, map.size());
        Assert::isEqual("bears", map.at(3));
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(4); });

        const std::vector<std::pair<int, std::string>> copied(map.begin(), map.end());
        // The order is 80, 7, 3, as the entries were added. A sorted map would give 3, 7, 80.
        Assert::isEqual({{80, "days around the world"}, {7, "years ago"}, {3, "bears"}}, copied);

        // `erase` tells whether the key was there. Erasing an absent key, such as 21, returns
        // false and leaves the size as it was.
        Assert::isTrue(map.erase(3));
        Assert::isEqual(2, map.size());
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(3); });
        Assert::isFalse(map.erase(21));
        Assert::isTrue(map.erase(7));
        Assert::isEqual(1, map.size());
        Assert::isFalse(map.erase(18));
        Assert::isEqual(1, map.size());
        Assert::isEqual("days around the world", map.at(80));

        map.clear();
        Assert::isEqual(0, map.size());
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(80); });
    }

    void test_access_view() {
        const TextsByNumber map{{4, "score"}, {7, "years ago"}};
        Assert::isTrue(CollectionExtensions::contains(map, {7, "years ago"}));
        // Both parts occur in the map, but not in the same entry, so the pair must not be found.
        Assert::isFalse(CollectionExtensions::contains(map, {7, "score"}));
        Assert::isTrue(map.contains(4));
        Assert::isFalse(map.contains(-7));
        const auto values = map.values();
        Assert::isTrue(CollectionExtensions::contains(values, "score"));
        for (const char* absent : {"no entry holds this", ""})
            Assert::isFalse(CollectionExtensions::contains(values, absent));
        const auto keys = map.keys();
        Assert::isEqual({4, 7}, keys);
        Assert::isFalse(CollectionExtensions::contains(keys, -5));
        Assert::isEqual({"score", "years ago"}, values);
        Assert::isEqual("score", *map.get(4));
        Assert::isNull(map.get(11));
        const std::map<int, std::string> standard(map.begin(), map.end());
        // A std::map sorts by key, so the order in which the expected entries are written here
        // does not matter.
        Assert::isEqual({{7, "years ago"}, {4, "score"}}, standard);
        int count = 0;
        for (const auto& entry : map) {
            Assert::isTrue(CollectionExtensions::contains(map, entry));
            ++count;
        }
        // Together with the check inside the loop this shows that iteration visits as many entries
        // as `size` reports, and that each one can be found in the map.
        Assert::isEqual(map.size(), count);
    }
};

// Each suite is added with the list of its tests, so a new method has to be named here too.
void add_dictionary_suites(TestCatalog& catalog) {
    catalog.add<DictionaryExtensions_UnitTests>({
        UNIT_TEST(test_contains_all_keys),    UNIT_TEST(test_try_get_bool),      UNIT_TEST(test_try_get_string),
        UNIT_TEST(test_try_get_int),          UNIT_TEST(test_try_get_double),    UNIT_TEST(test_try_get_float),
        UNIT_TEST(test_try_get_date_time),    UNIT_TEST(test_try_get_enum),      UNIT_TEST(test_try_get_enum_lookup),
        UNIT_TEST(test_try_get_type),         UNIT_TEST(test_bool_or_default),   UNIT_TEST(test_string_or_default),
        UNIT_TEST(test_int_or_default),       UNIT_TEST(test_double_or_default), UNIT_TEST(test_float_or_default),
        UNIT_TEST(test_date_time_or_default), UNIT_TEST(test_enum_or_default),   UNIT_TEST(test_enum_or_default_lookup),
        UNIT_TEST(test_type_or_default),
    });
    catalog.add<ReadOnlyDictionary_UnitTest>({UNIT_TEST(test_ReadOnlyDictionary)});
    catalog.add<XMLSerializableDictionary_UnitTest>({
        UNIT_TEST(test_SerializableDictionary_serialization),
        UNIT_TEST(test_SerializableDictionary_constructors),
    });
    catalog.add<EngineSerializableDictionary_UnitTest>({
        UNIT_TEST(test_constructors),
        UNIT_TEST(test_add_remove),
        UNIT_TEST(test_access_view),
    });
}

}  // namespace Ostrik
