/*
 * Checks small helpers for arrays, sequences, enums, pairs, collections, exception chains and CSV
 * output, mainly at their edges: empty or null input, last members, wrong index counts. The suites
 * do not depend on each other and are registered together in add_small_helper_suites. Most of them
 * work on values in memory, while the CSV suite writes a real file and deletes it after a test.
 */
#include "framework/foundation/data/collection_extensions.h"
#include "framework/foundation/data/exception_extensions.h"
#include "framework/foundation/data/serializable_pair.h"
#include "framework/foundation/text/csv_writer.h"
#include "framework/foundation/text/enum_extensions.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Ints = std::vector<int>;

class ArrayExtensions_UnitTest : public TestCase {
public:
    void test_is_index_valid_multi_dimensional() {
        // Only the extents matter here, not the zeros inside.
        const int square[3][3]{}, wide[4][7]{};
        Assert::isTrue(ArrayExtensions::is_index_valid_multi_dimensional(square, {2, 1}));
        Assert::isTrue(ArrayExtensions::is_index_valid_multi_dimensional(wide, {3, 6}));
        // In a 4 by 7 array the valid indexes end at {3, 6}. {4, 0} and {0, 7} are one past the
        // end of each dimension and {0, -1} is below the start. The other lists have the wrong
        // number of indexes, which must give false and not a read out of range.
        for (const Ints& indexes : std::vector<Ints>{{6, 8, 10}, {4, 0}, {0, 7}, {0, -1}, {1}, {}}) {
            Assert::isFalse(ArrayExtensions::is_index_valid_multi_dimensional(wide, indexes));
        }
    }
};

class EnumerableExtensions_UnitTest : public TestCase {
public:
    void test_create_pure_enumerable() {
        const Ints list{1, 2, 3};
        const int array[] = {1, 2, 3};
        const auto over_list = EnumerableExtensions::create_pure_enumerable(list);
        const auto over_array = EnumerableExtensions::create_pure_enumerable(array);
        Assert::isEqual(list, items_of(over_list));
        Assert::isEqual(list, items_of(over_array));
        // Checked at compile time: the wrapper must not convert back to the list or array it
        // covers, so callers can walk the items but not reach the container through it.
        static_assert(!std::is_convertible_v<decltype(over_list), const Ints&>);
        static_assert(!std::is_convertible_v<decltype(over_array), const int*>);
    }

    void test_without_last() {
        // The temporary vector lives until the end of the full expression, and items_of copies the
        // items within it. The test therefore holds even if the sequence only refers to its
        // source.
        Assert::isEqual({5, 10, 15, 20}, items_of(EnumerableExtensions::without_last(Ints{5, 10, 15, 20, 25})));
        Assert::isTrue(items_of(EnumerableExtensions::without_last(Ints{7})).empty());
        Assert::isTrue(items_of(EnumerableExtensions::without_last(Ints())).empty());
        // An optional without a value counts as an empty sequence and is not an error.
        Assert::isTrue(items_of(EnumerableExtensions::without_last(std::optional<Ints>())).empty());
    }

private:
    template <class Sequence>
    static Ints items_of(const Sequence& sequence) {
        return Ints(sequence.begin(), sequence.end());
    }
};

class EnumExtensions_UnitTest : public TestCase {
public:
    void test_is_enum() {
        Assert::isFalse(EnumExtensions::is_enum<TestStruct>());
        Assert::isTrue(EnumExtensions::is_enum<TestEnum>());
        Assert::isFalse(EnumExtensions::is_enum(TestStruct()));
        Assert::isTrue(EnumExtensions::is_enum(TestEnum::One));
    }

    // A type that is not an enum is accepted too and comes back unchanged.
    void test_get_next_struct() { Assert::isEqual(5, EnumExtensions::get_next(TestStruct{5}).number); }

    void test_get_next_average_case() {
        Assert::isEqual(TestEnum::Two, EnumExtensions::get_next(TestEnum::One));
        // 9 is not the value of a member, so there is no position to advance from and the first
        // member is returned.
        Assert::isEqual(TestEnum::One, EnumExtensions::get_next(static_cast<TestEnum>(9)));
        // Without a second argument the call cycles: High is the last member, and the next one is
        // Invalid at -1.
        Assert::isEqual(SignedEnum::Invalid, EnumExtensions::get_next(SignedEnum::High));
    }

    void test_get_next_cycling_last_entry() {
        // The second argument matters at the last member: true wraps round to One, while false, in
        // the next test, stays at Three.
        Assert::isEqual(TestEnum::One, EnumExtensions::get_next(TestEnum::Three, true));
    }

    void test_get_next_noncycling_last_entry() {
        Assert::isEqual(TestEnum::Three, EnumExtensions::get_next(TestEnum::Three, false));
    }

    void test_enum_formatting_string() {
        using enum TestEnumTwo;
        // Grouped by expected text, since several spellings lead to the same one. Underscores and
        // inner capitals become word breaks and the first letter is raised: enumValueOne and
        // enum_value_one both give "Enum Value One". Outer underscores vanish, ENUM_VALUE_9000
        // keeps its capitals, and iPad gives "IPad" without a break after its single first letter.
        const std::map<std::string, std::vector<TestEnumTwo>> members_by_text{
            {"Enum Value One", {EnumValueOne, enumValueOne, enum_value_one, enum_Value_One}},
            {"Enum Value Two", {EnumValueTwo, enumValueTwo, enum_value_two, enum_Value_Two}},
            {"One", {One, one}},
            {"Two", {Two, two}},
            {"Enum Value 1", {enum_Value_1}},
            {"Enum Value 2", {enum_Value_2}},
            {"ENUM VALUE 9000", {ENUM_VALUE_9000}},
            {"Invalid", {__invalid__}},
            {"IPad", {iPad}}};
        for (const auto& [text, members] : members_by_text) {
            for (const TestEnumTwo member : members) Assert::isEqual(text, EnumExtensions::to_formatted_string(member));
        }
    }

private:
    struct TestStruct {
        int number = 0;
    };

    ENGINE_NESTED_ENUM(TestEnum, One, Two, Three);
    // Starts below zero, so Low is 0 and High is 1. This covers enums whose first member is
    // negative.
    ENGINE_NESTED_ENUM(SignedEnum, Invalid = -1, Low, High);
    ENGINE_NESTED_ENUM(TestEnumTwo, EnumValueOne, EnumValueTwo, One, Two, one, two, enumValueOne, enumValueTwo,
                       enum_value_one, enum_value_two, enum_Value_One, enum_Value_Two, enum_Value_1, enum_Value_2,
                       ENUM_VALUE_9000, __invalid__, iPad);
};

class SerializablePair_UnitTest : public TestCase {
public:
    void test_pair() {
        SerializablePair<int, int> pair;
        pair.set(5, 10);
        expect(pair, 5, 10);
        // Builds a temporary pair from two values, so construction is checked as well as the
        // setters.
        expect({15, 20}, 15, 20);
        pair.set_first(25);
        pair.set_second(30);
        expect(pair, 25, 30);
    }

private:
    static void expect(const SerializablePair<int, int>& pair, int first, int second) {
        Assert::isEqual(first, pair.First());
        Assert::isEqual(second, pair.Second());
    }
};

class CollectionExtensions_UnitTest : public TestCase {
public:
    void test_is_null_or_empty() {
        check_is_null_or_empty(m_list);
        check_is_null_or_empty(m_map);
        // A built-in array of three can be neither null nor empty, so only the negative answer is
        // tested.
        Assert::isFalse(CollectionExtensions::is_null_or_empty(m_array));
    }

    void test_contains() {
        check_contains(m_list, -5, 1);
        // Elements of a map are whole pairs. {42, "String"} combines an existing key with the
        // value stored under 10 and must not be found, so matching the key alone would fail this
        // check.
        check_contains(m_map, {42, ANSWER}, {42, "String"});
        Assert::isTrue(CollectionExtensions::contains(m_array, -5));
        Assert::isFalse(CollectionExtensions::contains(m_array, 1));
    }

private:
    template <class Collection>
    static void check_is_null_or_empty(const Collection& filled) {
        // Covers a null pointer, an empty collection and a pointer to a filled one, so the helper
        // has to look through pointers as well as take collections directly.
        Assert::isTrue(CollectionExtensions::is_null_or_empty(std::shared_ptr<Collection>()));
        Assert::isTrue(CollectionExtensions::is_null_or_empty(Collection()));
        Assert::isFalse(CollectionExtensions::is_null_or_empty(&filled));
    }

    template <class Collection>
    static void check_contains(const Collection& filled, ElementOf<Collection> present, ElementOf<Collection> absent) {
        // A null collection contains nothing. The helper must answer false instead of
        // dereferencing the pointer.
        Assert::isFalse(CollectionExtensions::contains(std::shared_ptr<Collection>(), present));
        Assert::isFalse(CollectionExtensions::contains(Collection(), present));
        Assert::isFalse(CollectionExtensions::contains(filled, absent));
        Assert::isTrue(CollectionExtensions::contains(filled, present));
    }

    const int m_array[3] = {42, 10, -5};
    const Ints m_list{42, 10, -5};
    static constexpr const char* ANSWER = "Answer to the Ultimate Question of Life, the Universe, and Everything.";

    const std::map<int, std::string> m_map{{42, ANSWER}, {10, "String"}, {-5, "Who cares?"}};
};

class ExceptionExtensions_UnitTest : public TestCase {
public:
    void test_get_innermost_exception() {
        expect<ExceptionOne>(ExceptionExtensions::get_innermost_exception(chain()));
        Assert::isTrue(ExceptionExtensions::get_innermost_exception(nullptr) == nullptr);
    }

    void get_exception_of_type_invalid() {
        // No link in the chain is a RangeError or derives from it, so even the inexact search ends
        // with null.
        Assert::isTrue(ExceptionExtensions::get_exception_of_type<Engine::RangeError>(chain(), false) == nullptr);
    }

    void get_exception_of_type_valid_exact() {
        // The match sits in the middle of the chain, so looking only at the outermost or innermost
        // link would miss it.
        expect<ExceptionTwo>(ExceptionExtensions::get_exception_of_type<ExceptionTwo>(chain(), true));
    }

    void get_exception_of_type_valid_exact_fail() {
        // ExceptionOne derives from FileError, but an exact search does not accept a derived type.
        // The inexact search in the last test finds it.
        Assert::isTrue(ExceptionExtensions::get_exception_of_type<Engine::FileError>(chain(), true) == nullptr);
    }

    void get_exception_of_type_valid_inexact() {
        expect<ExceptionOne>(ExceptionExtensions::get_exception_of_type<Engine::FileError>(chain(), false));
    }

private:
    struct ExceptionOne : Engine::FileError {
        using FileError::FileError;
    };
    struct ExceptionTwo : Engine::Error {
        using Error::Error;
    };
    struct ExceptionThree : Engine::Error {
        using Error::Error;
    };

    // Built from the inside out: ExceptionThree wraps ExceptionTwo, which wraps ExceptionOne.
    static std::exception_ptr chain() {
        const auto innermost = std::make_exception_ptr(ExceptionOne("start"));
        return std::make_exception_ptr(ExceptionThree("two", std::make_exception_ptr(ExceptionTwo("one", innermost))));
    }

    template <class T>
    static void expect(const std::exception_ptr& error) {
        // Must come before the rethrow, because std::rethrow_exception with a null pointer is
        // undefined.
        Assert::isTrue(error != nullptr);
        Assert::ExpectException<T>([&] { std::rethrow_exception(error); });
    }
};

class CsvWriter_UnitTest : public TestCase {
public:
    // Deletes the file that write_table last recorded, so that the append test starts from
    // nothing. or_throw makes a failed removal visible.
    void shutdown() override { Engine::Files::remove(m_path).or_throw(); }

    void test_csvwriter_min_constructor() {
        Assert::isEqual(m_expected_string, write_table(false));
        // The same call again must give one table, not two: without append the earlier file is
        // replaced.
        Assert::isEqual(m_expected_string, write_table(false));
    }

    void test_csvwriter_max_constructor() {
        Assert::isEqual(m_expected_string, write_table(true));
        // With append the second table follows the first, so the text appears twice.
        Assert::isEqual(m_expected_string + m_expected_string, write_table(true));
    }

private:
    std::string write_table(bool append) {
        CsvWriter writer("CsvWriterTest.csv", ",", append);
        // Recorded before anything is written, so shutdown knows the file even if a later step
        // fails.
        m_path = writer.OutputFilepath();
        writer.write_field("Here is some text");
        writer.write_field("separated by a comma");
        writer.create_new_row();
        writer.write_field("and on a new line!");
        writer.flush();
        writer.Dispose();
        // After Dispose the writer must refuse further fields with a StateError. The file is read
        // back afterwards, so a field that slipped through could show up in the text.
        Assert::ExpectException<Engine::StateError>([&] { writer.write_field(1); });
        return *Engine::Files::read_text(m_path);
    }

    // Commas stand between fields only. The last row ends with a newline although the test never
    // asks for a new row after it.
    const std::string m_expected_string = "Here is some text,separated by a comma\nand on a new line!\n";
    Engine::Path m_path;
};

// Test methods are listed by name, including the get_exception_of_type ones that lack the usual
// prefix. One left out here does not reach the catalog.
void add_small_helper_suites(TestCatalog& catalog) {
    catalog.add<ArrayExtensions_UnitTest>({UNIT_TEST(test_is_index_valid_multi_dimensional)});
    catalog.add<EnumerableExtensions_UnitTest>({
        UNIT_TEST(test_create_pure_enumerable),
        UNIT_TEST(test_without_last),
    });
    catalog.add<EnumExtensions_UnitTest>({
        UNIT_TEST(test_is_enum),
        UNIT_TEST(test_get_next_struct),
        UNIT_TEST(test_get_next_average_case),
        UNIT_TEST(test_get_next_cycling_last_entry),
        UNIT_TEST(test_get_next_noncycling_last_entry),
        UNIT_TEST(test_enum_formatting_string),
    });
    catalog.add<SerializablePair_UnitTest>({UNIT_TEST(test_pair)});
    catalog.add<CollectionExtensions_UnitTest>({
        UNIT_TEST(test_is_null_or_empty),
        UNIT_TEST(test_contains),
    });
    catalog.add<ExceptionExtensions_UnitTest>({
        UNIT_TEST(test_get_innermost_exception),
        UNIT_TEST(get_exception_of_type_invalid),
        UNIT_TEST(get_exception_of_type_valid_exact),
        UNIT_TEST(get_exception_of_type_valid_exact_fail),
        UNIT_TEST(get_exception_of_type_valid_inexact),
    });
    catalog.add<CsvWriter_UnitTest>({
        UNIT_TEST(test_csvwriter_min_constructor),
        UNIT_TEST(test_csvwriter_max_constructor),
    });
}

}  // namespace Ostrik
