/*
 * Checks that values encode to exact JSON text and survive decoding. The fixtures and their
 * expected texts are const members, the larger ones built from the smaller, so declaration order
 * matters. The container tests hand a value and its text to a shared helper, which encodes the
 * value, decodes the text in two ways and compares the results. The converter test covers objects
 * that supply their own serialized form, and a final function registers the suite with the
 * catalog.
 */
#include <cfloat>

#include "engine/core/data/json.h"
#include "framework/foundation/data/to_string_json_converter.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Engine::Json;
using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;

class JSONUtility_UnitTest : public TestCase {
public:
    void test_is_json() { Assert::isEqual(EXPECTED_ARRAY_OF_VALUES_JSON, encode(ARRAY_OF_VALUES)); }

    // The decoded numbers are doubles, so some differ from the source: UINT64_MAX is 2^64 - 1 and
    // comes back as 0x1p64, while INT64_MIN is a power of two and stays exact. FLT_MAX is written
    // with seven digits, so it returns as 3.402823e38 rather than the precise float limit.
    void test_values_recovered_from_json() {
        const auto list = Json::parse_list(encode(ARRAY_OF_VALUES));
        Assert::isNotNull(list);
        Assert::isEqual({"Nested Array", nullptr, false, 1234567890.0, PI, 0x1p64, -0x1p63, 3.402823e38, -3.402823e38},
                        *list);
    }

    // A null list pointer must encode as null, not as an empty list.
    void test_null_value_json() { Assert::isEqual(m_null_value_json, encode(std::shared_ptr<ValueList>())); }

    void test_for_numeric_type() {
        // The 8-bit integer types are usually character types in C++, so Value has to tell them
        // from plain char: std::uint8_t{255} counts as a number here, 'c' below does not.
        const ValueList numbers{
            123,        234.5,     4.567e21,  std::uint8_t{0}, std::uint8_t{255}, std::int8_t{-128}, std::int8_t{127},
            UINT32_MAX, INT32_MIN, INT32_MAX, UINT64_MAX,      INT64_MIN,         INT64_MAX,         FLT_MAX,
            -FLT_MAX,   DBL_MAX,   -DBL_MAX};
        for (const Value& number : numbers) Assert::isTrue(number.IsNumber());
        // Text is judged by its type and not its content, so "123" is no more a number than
        // "12abc".
        for (const Value& other : ValueList{"123", "234.5", "456.7e+19", "12abc", 'c', nullptr, true, false})
            Assert::isFalse(other.IsNumber());
    }

    void test_ilist_to_json() {
        check(ARRAY_OF_VALUES, EXPECTED_ARRAY_OF_VALUES_AS_LIST_JSON);
        // The same elements held in a std::deque must give the same text, so list_of may not
        // depend on one container type.
        const std::deque<Value> other_container(ARRAY_OF_VALUES.begin(), ARRAY_OF_VALUES.end());
        check(Value::list_of(other_container), EXPECTED_ARRAY_OF_VALUES_AS_LIST_JSON);
    }

    void test_array_with_nested_array() { check(ARRAYLIST_OF_VALUES, EXPECTED_ARRAYLIST_OF_VALUES_JSON); }
    void test_hashtable_with_nested_array() { check(HASHTABLE_OF_VALUES, EXPECTED_HASHTABLE_OF_VALUES_JSON); }

    void test_array_with_nested_objects() {
        check(ValueList{ARRAYLIST_OF_VALUES, HASHTABLE_OF_VALUES}, EXPECTED_LIST_WITH_ARRAYLIST_AND_HASHTABLE_JSON);
    }

    void test_hashtable_with_nested_hashtables() {
        check(numbered_map("Key "), EXPECTED_HASHTABLE_WITH_NESTED_CONTAINERS_JSON);
    }

    void test_dictionary_with_nested_objects() {
        const auto shared = std::make_shared<ValueMap>();
        // The holder is made while the map is still empty and the map is filled afterwards. The
        // expected text has seven entries, so the holder must share the map; a copy taken here
        // would encode as an empty object.
        const Value holder = shared;
        *shared = numbered_map("Key ");
        check(holder, EXPECTED_DICTIONARY_WITH_NESTED_CONTAINERS_JSON);
    }

    void test_sorted_dictionary_with_nested_objects() {
        std::map<std::string, Value> sorted;
        // Keys go in from 7 down to 1, and std::map hands them back in ascending order, so the
        // text still runs from "Key 1" to "Key 7".
        for (int number = 7; number >= 1; --number) sorted[fmt::format("Key {}", number)] = m_seven_values[number - 1];
        check(Value::map_of(sorted), EXPECTED_SORTED_DICTIONARY_WITH_NESTED_CONTAINERS_JSON);
    }

    // Integer keys become quoted strings: key 1 is written as "1":"Value One", which is why the
    // expected text uses an empty prefix.
    void test_dictionary_with_int_as_key() {
        std::map<int, Value> by_number;
        for (int number = 1; number <= 7; ++number) by_number[number] = m_seven_values[number - 1];
        check(Value::map_of(by_number), EXPECTED_DICTIONARY_WITH_INT_KEYS_JSON);
    }

    void test_to_string_json_converter() {
        // This uses the default layout, which puts no space after commas, unlike the text from
        // encode.
        Assert::isEqual(EXPECTED_TO_STRING_JSON_CONVERTER_JSON,
                        Json::write(ValueMap{{"key", std::make_shared<JsonConverterTestClass_Outer>()}}));
        // The converter works in the writing direction only; reading reports a StateError.
        Assert::ExpectException<Engine::StateError>([] { ToStringJsonConverter::read("text"); });
    }

private:
    // The two methods return different content, so the output shows which of them was used.
    struct JsonConverterTestClass_Inner : Engine::ValueObject {
        std::string to_string() const override { return "this is ToString output"; }
        Value serialized() const override { return ValueMap{{"regular_field", "this is a string"}}; }
    };

    struct JsonConverterTestClass_Outer : Engine::ValueObject {
        Value serialized() const override {
            // One object is stored under two keys: directly, where it encodes through serialized()
            // as a nested object, and through the converter, where it becomes the to_string()
            // text.
            const auto inner = std::make_shared<JsonConverterTestClass_Inner>();
            return ValueMap{{"this_should_serialize", "this was serialized"},
                            {"default_serialization", inner},
                            {"to_string_serialization", ToStringJsonConverter::write(inner)}};
        }
    };

    static std::string encode(const Value& value) { return Json::write(value, Json::Layout::Spaced); }

    /// Decoding rounds the 64-bit extremes to doubles; from then on nothing may change. The text is decoded
    /// both as its own kind of container and as an untyped value, and both read back the same.
    static void check(const Value& value, const std::string& expected) {
        Assert::isEqual(expected, encode(value));
        // The source value decides which typed parser fits, since the expected text is either a
        // list or a map.
        const Value typed = value.IsList() ? Value(Json::parse_list(expected)) : Value(Json::parse_map(expected));
        const Value untyped = Json::parse(expected).value;
        // Two null results would encode to the same text and pass the next comparison, so null is
        // ruled out first.
        Assert::isFalse(typed.IsNull());
        Assert::isFalse(untyped.IsNull());
        Assert::isEqual(encode(typed), encode(untyped));
        // Only sizes and keys are compared with the source, because numbers such as UINT64_MAX
        // have changed by now. Both accessors are called for lists and maps alike.
        Assert::isEqual(value.Items().size(), untyped.Items().size());
        Assert::isEqual(value.Members().keys(), untyped.Members().keys());
        Assert::isEqual(untyped, Json::parse(encode(untyped)).value);
    }

    ValueMap numbered_map(std::string_view prefix) const {
        ValueMap map;
        // The key is formatted before the entry is inserted, so the size is still the old one: the
        // first value gets 0 + 1, giving "Key 1".
        for (const Value& value : m_seven_values) map[fmt::format("{}{}", prefix, map.size() + 1)] = value;
        return map;
    }

    // Runs while members are still being initialised, so the two texts it reads must be declared
    // above the members that call it.
    std::string expected_numbered_json(std::string_view prefix) const {
        // Doubled braces stand for literal ones. With the prefix "Key ", the text begins {"Key
        // 1":"Value One", "Key 2":null.
        return fmt::format(R"({{"{0}1":"Value One", "{0}2":null, "{0}3":true, "{0}4":1234567890, )"
                           R"("{0}5":3.14159265359, "{0}6":{1}, "{0}7":{2}}})",
                           prefix, EXPECTED_ARRAY_OF_VALUES_JSON, EXPECTED_HASHTABLE_OF_VALUES_JSON);
    }

    static constexpr double PI = 3.14159265359;
    // Later fixtures copy this list, so it has to stay above them.
    const ValueList ARRAY_OF_VALUES{"Nested Array", nullptr,   false,   1234567890, PI,
                                    UINT64_MAX,     INT64_MIN, FLT_MAX, -FLT_MAX};
    const ValueList ARRAYLIST_OF_VALUES{ARRAY_OF_VALUES, "a string", nullptr,   true,    1234567890, PI,
                                        ARRAY_OF_VALUES, UINT64_MAX, INT64_MIN, FLT_MAX, -FLT_MAX};
    const ValueMap HASHTABLE_OF_VALUES{
        {"Nested 1", "Nested Object"}, {"Nested 2", nullptr}, {"Nested 3", true},
        {"Nested 4", 1234567890},      {"Nested 5", PI},      {"Nested 6", ARRAY_OF_VALUES}};
    const ValueList m_seven_values{"Value One", nullptr, true, 1234567890, PI, ARRAY_OF_VALUES, HASHTABLE_OF_VALUES};

    // Kept apart because the same four numbers end both the short list and the long one.
    const std::string EXTREMES_JSON = "18446744073709551615, -9223372036854775808, 3.402823E+38, -3.402823E+38";
    const std::string EXPECTED_ARRAY_OF_VALUES_JSON =
        fmt::format(R"(["Nested Array", null, false, 1234567890, 3.14159265359, {}])", EXTREMES_JSON);
    const std::string EXPECTED_ARRAYLIST_OF_VALUES_JSON =
        fmt::format(R"([{0}, "a string", null, true, 1234567890, 3.14159265359, {0}, {1}])",
                    EXPECTED_ARRAY_OF_VALUES_JSON, EXTREMES_JSON);
    const std::string EXPECTED_HASHTABLE_OF_VALUES_JSON =
        fmt::format(R"({{"Nested 1":"Nested Object", "Nested 2":null, "Nested 3":true, "Nested 4":1234567890, )"
                    R"("Nested 5":3.14159265359, "Nested 6":{}}})",
                    EXPECTED_ARRAY_OF_VALUES_JSON);
    const std::string EXPECTED_ARRAY_OF_VALUES_AS_LIST_JSON = EXPECTED_ARRAY_OF_VALUES_JSON;
    const std::string EXPECTED_LIST_WITH_ARRAYLIST_AND_HASHTABLE_JSON =
        "[" + EXPECTED_ARRAYLIST_OF_VALUES_JSON + ", " + EXPECTED_HASHTABLE_OF_VALUES_JSON + "]";
    const std::string EXPECTED_HASHTABLE_WITH_NESTED_CONTAINERS_JSON = expected_numbered_json("Key ");
    const std::string EXPECTED_DICTIONARY_WITH_NESTED_CONTAINERS_JSON = EXPECTED_HASHTABLE_WITH_NESTED_CONTAINERS_JSON;
    const std::string EXPECTED_SORTED_DICTIONARY_WITH_NESTED_CONTAINERS_JSON =
        EXPECTED_HASHTABLE_WITH_NESTED_CONTAINERS_JSON;
    const std::string EXPECTED_DICTIONARY_WITH_INT_KEYS_JSON = expected_numbered_json("");
    // The keys appear in the order in which the map was written, which is not alphabetical, so
    // this text also pins down the order that ValueMap keeps.
    const std::string EXPECTED_TO_STRING_JSON_CONVERTER_JSON =
        R"({"key":{"this_should_serialize":"this was serialized",)"
        R"("default_serialization":{"regular_field":"this is a string"},)"
        R"("to_string_serialization":"this is ToString output"}})";
    const std::string m_null_value_json = "null";
};

void add_json_suites(TestCatalog& catalog) {
    catalog.add<JSONUtility_UnitTest>({
        UNIT_TEST(test_is_json),
        UNIT_TEST(test_values_recovered_from_json),
        UNIT_TEST(test_null_value_json),
        UNIT_TEST(test_for_numeric_type),
        UNIT_TEST(test_ilist_to_json),
        UNIT_TEST(test_array_with_nested_array),
        UNIT_TEST(test_hashtable_with_nested_array),
        UNIT_TEST(test_array_with_nested_objects),
        UNIT_TEST(test_hashtable_with_nested_hashtables),
        UNIT_TEST(test_dictionary_with_nested_objects),
        UNIT_TEST(test_sorted_dictionary_with_nested_objects),
        UNIT_TEST(test_dictionary_with_int_as_key),
        UNIT_TEST(test_to_string_json_converter),
    });
}

}  // namespace Ostrik
