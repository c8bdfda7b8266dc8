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

/// The serial shows which object a map has kept.
struct NumberedComparer {
    int serial = 0;

    bool operator()(int a, int b) const { return a == b; }
};

}  // namespace

class DictionaryExtensions_UnitTests : public TestCase {
public:
    void test_contains_all_keys() {
        const ValueMap texts{{"", 1}, {"one", 1}, {"five", 1}, {"Key", 1}};
        Assert::isTrue(Maps::contains_all_keys(texts, {}));
        Assert::isTrue(Maps::contains_all_keys(Value(texts), {"", "one", "Key", "one"}));
        Assert::isFalse(Maps::contains_all_keys(texts, {"", "one", "Key", "two"}));
        Assert::isFalse(Maps::contains_all_keys(Value(), {}));

        using Key = std::variant<std::monostate, std::string, int, bool>;
        const std::map<Key, int> mixed{{"", 1}, {2, 1}, {true, 1}};
        Assert::isTrue(Maps::contains_all_keys(mixed, std::vector<Key>{"", 2, true}));
        Assert::isFalse(Maps::contains_all_keys(mixed, std::vector<Key>{"", "one", "Key", {}}));
    }

    void test_try_get_bool() { check_try(true, Maps::try_get_bool); }

    void test_try_get_string() {
        std::string text;
        Assert::isTrue(Maps::try_get_string(m_texts, "valid", text, true));
        Assert::isEqual("here's a string", text);
        Assert::isTrue(Maps::try_get_string(m_texts, "invalid", text, true));
        Assert::isEqual("10", text);
        Assert::isFalse(Maps::try_get_string(m_texts, "not_a_key", text, true));
        Assert::isEqual("", text);
    }

    void test_try_get_int() { check_try(8, Maps::try_get_int); }
    void test_try_get_double() { check_try(8.0, Maps::try_get_double); }
    void test_try_get_float() { check_try(8.0f, Maps::try_get_float); }

    void test_try_get_date_time() {
        check_try(DateTime(1885, 9, 2), [](Maps::Dict map, const char* key, DateTime& date, bool show_errors) {
            return Maps::try_get_date_time(map, key, date, {}, show_errors);
        });
    }

    void test_try_get_enum() {
        check_try(TestEnum::Test, [](auto&&... arguments) { return Maps::try_get_enum(arguments...); });
    }

    void test_try_get_enum_lookup() {
        TestEnum member{};
        Assert::isTrue(Maps::try_get_enum(m_lookup_keys, "valid", m_lookup, member, true));
        Assert::isEqual(TestEnum::Test, member);
        for (const char* key : {"missing", "invalid", "no such key"}) {
            member = TestEnum::Test;
            Assert::isFalse(Maps::try_get_enum(m_lookup_keys, key, m_lookup, member, true));
            Assert::isEqual(TestEnum::Zero, member);
        }
    }

    void test_try_get_type() { check_try(std::make_shared<TestObject>(), Maps::try_get_type<TestObject>); }

    void test_bool_or_default() {
        check_or_default(true, false, Maps::bool_or_default);
        check_or_default(false, true, Maps::bool_or_default);
    }

    void test_string_or_default() {
        Assert::isEqual("here's a string", Maps::string_or_default(m_texts, "valid", "", true));
        Assert::isEqual("10", Maps::string_or_default(m_texts, "invalid", "", true));
        Assert::isEqual("Default Value", Maps::string_or_default(m_texts, "not_a_key", "Default Value", true));
    }

    void test_int_or_default() { check_or_default(8, -1, Maps::int_or_default); }
    void test_double_or_default() { check_or_default(8.0, -1.0, Maps::double_or_default); }
    void test_float_or_default() { check_or_default(8.0f, -1.0f, Maps::float_or_default); }

    void test_date_time_or_default() {
        check_or_default(DateTime(1885, 9, 2), DateTime::MAX,
                         [](Maps::Dict map, const char* key, DateTime fallback, bool show_errors) {
                             return Maps::date_time_or_default(map, key, fallback, {}, show_errors);
                         });
    }

    void test_enum_or_default() {
        check_or_default(TestEnum::Test, TestEnum::Invalid,
                         [](auto&&... arguments) { return Maps::enum_or_default(arguments...); });
    }

    void test_enum_or_default_lookup() {
        const auto read = [&](const char* key) {
            return Maps::enum_or_default(m_lookup_keys, key, m_lookup, TestEnum::Invalid, true);
        };
        Assert::isEqual(TestEnum::Test, read("valid"));
        for (const char* key : {"missing", "invalid", "no such key"}) Assert::isEqual(TestEnum::Invalid, read(key));
    }

    void test_type_or_default() {
        check_or_default(std::make_shared<TestObject>(), std::make_shared<TestObject>(),
                         Maps::type_or_default<TestObject>);
    }

private:
    using Maps = DictionaryExtensions;

    static constexpr std::array FAILING_KEYS = {"invalid", "null", "not_a_key"};

    static ValueMap map_with(Value valid) {
        return {{"valid", valid}, {"invalid", "no value of any type"}, {"null", nullptr}};
    }

    template <class T, class Read>
    static void check_try(T valid, Read read) {
        const ValueMap map = map_with(valid);
        T output{};
        for (const char* key : FAILING_KEYS) {
            Assert::isTrue(read(map, "valid", output, true));
            Assert::isEqual(valid, output);
            Assert::isFalse(read(map, key, output, true));
            Assert::isEqual(T(), output);
        }
        Assert::isFalse(read(nullptr, "valid", output, true));
    }

    template <class T, class Read>
    static void check_or_default(T valid, T fallback, Read read) {
        const ValueMap map = map_with(valid);
        Assert::isEqual(valid, read(map, "valid", fallback, true));
        for (const char* key : FAILING_KEYS) Assert::isEqual(fallback, read(map, key, fallback, true));
        Assert::isEqual(fallback, read(nullptr, "valid", fallback, true));
    }

    const ValueMap m_texts{{"valid", "here's a string"}, {"invalid", 10}};
    const ValueMap m_lookup_keys{{"valid", "valid"}, {"missing", "no lookup key"}, {"invalid", TestEnumTwo::TwoTest}};
    const Maps::Lookup<TestEnum> m_lookup{{"valid", TestEnum::Test}, {"different", TestEnum::Zero}};
};

/// The read-only view of a map is a const reference, so the compiler refuses a write.
class ReadOnlyDictionary_UnitTest : public TestCase {
public:
    void test_ReadOnlyDictionary() {
        Engine::OrderedMap<std::string, int> map{{"answer", 42}};
        const auto& view = map;
        Assert::isEqual(42, view.at("answer"));
        Assert::isFalse(view.contains("blank"));
        Assert::isNull(view.get("blank"));
        Assert::isEqual({"answer"}, view.keys());
        Assert::isEqual({42}, view.values());

        map["another"] = 7;
        Assert::isEqual(2, view.size());
        Assert::isEqual(7, view.value_or("another"));
        static_assert(!std::is_assignable_v<decltype(view.at("answer")), int>);
    }
};

class XMLSerializableDictionary_UnitTest : public TestCase {
public:
    void test_SerializableDictionary_serialization() {
        using Map = XMLSerializableDictionary<int, std::string>;
        const Map written(TextsByNumber{{101, "dalmations"}, {7, "dwarves"}, {-1, " <a> & \"b\"\r\n "}, {0, ""}});
        Engine::Markup owner{.tag = "Owner"};
        written.write(owner);
        const auto document = Engine::Markup::parse(XmlExtensions::to_document(owner), "map.xml");

        Map read;
        read.read(document);
        Assert::isEqual(written, read);
        Assert::ExpectException<Engine::ArgumentError>([&] { read.read(document); });
        Assert::ExpectException<Engine::FormatError>(
            [&] { read.read(Engine::Markup::parse("<Owner><Item><Key/></Item></Owner>", "map.xml")); });
    }

    void test_SerializableDictionary_constructors() {
        using Map = XMLSerializableDictionary<int, std::string, NumberedComparer>;
        const TextsByNumber source{{3, "blind mice"}};
        const NumberedComparer comparer{7};
        for (const Map& map : {Map(source), Map(source, comparer)}) {
            Assert::isEqual(1, map.size());
            Assert::isEqual("blind mice", map.at(3));
        }
        for (const Map& map : {Map(comparer), Map(source, comparer), Map(1, comparer)})
            Assert::isEqual(7, map.key_eq().serial);
    }
};

/// The engine's own map is OrderedMap.
class EngineSerializableDictionary_UnitTest : public TestCase {
public:
    void test_constructors() {
        Engine::OrderedMap<int, std::string, std::hash<int>, NumberedComparer> source(3, {}, {7});
        source[3] = "blind mice";
        const auto copy = source;
        source.clear();
        Assert::isEqual(7, copy.key_eq().serial);
        Assert::isEqual(1, copy.size());
        Assert::isEqual("blind mice", copy.at(3));
    }

    void test_add_remove() {
        TextsByNumber map;
        map[80] = "days around the world";
        map.try_emplace(7, "years ago");
        map.insert_or_assign(3, "bears");
        Assert::isEqual({"days around the world", "years ago", "bears"}, map.values());
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(4); });

        Assert::isTrue(map.erase(3));
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(3); });
        Assert::isFalse(map.erase(21));
        map.erase(map.find(7));
        Assert::isEqual({80}, map.keys());

        map.clear();
        Assert::isTrue(map.empty());
        Assert::ExpectException<Engine::ArgumentError>([&] { map.at(80); });
    }

    void test_access_view() {
        const TextsByNumber map{{4, "score"}, {7, "years ago"}};
        Assert::isTrue(CollectionExtensions::contains(map, {7, "years ago"}));
        Assert::isTrue(map.contains(4));
        Assert::isFalse(map.contains(-7));
        Assert::isEqual({4, 7}, map.keys());
        Assert::isEqual({"score", "years ago"}, map.values());
        Assert::isEqual("score", map.value_or(4));
        Assert::isNull(map.get(11));
        Assert::isEqual({{4, "score"}, {7, "years ago"}}, std::map(map.begin(), map.end()));
    }
};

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
