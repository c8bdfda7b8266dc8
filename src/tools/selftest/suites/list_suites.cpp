/*
 * Tests the list helpers and a circular buffer of fixed capacity. Many list tests pass a generic
 * lambda to a driver that calls it with sample data for several element types, so one set of
 * expectations covers numbers, text, enums, structs and pointers. The samples offer a filled, an
 * empty and a missing list, along with the fallback values expected when no element can be
 * returned. The buffer tests mostly fill a shared four-slot buffer and compare its capacity, count
 * and contents, oldest item first.
 */
#include "framework/foundation/data/circular_buffer.h"
#include "framework/foundation/data/list_extensions.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Ints = std::vector<int>;

class ListExtensions_UnitTest : public TestCase {
public:
    void test_default_value() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            // The list is a null pointer here, so the result can depend only on the element type:
            // -1 for int, INVALID for TestEnum, null for a shared pointer.
            Assert::isEqual(sample.marker, Lists::default_value(sample.missing));
        });
    }

    void test_add_unique() {
        Ints ints;
        // Only the first of the four calls adds the number and returns true.
        for (int i = 0; i < 4; ++i) Assert::isEqual(i == 0, Lists::add_unique(ints, 4));
        Assert::isEqual({4}, ints);
        // Adding {5, 4, 5} to {4} appends one 5 and skips the two duplicates. The result is false
        // although the list grew, so false does not mean that nothing was added.
        Assert::isFalse(Lists::add_unique(ints, Ints{5, 4, 5}));
        Assert::isEqual({4, 5}, ints);
        Ints longer;
        // This form delivers the extended list through its third argument.
        Assert::isTrue(Lists::add_unique(ints, 6, longer));
        Assert::isEqual({4, 5, 6}, longer);
        // A missing list is reported as false and not created.
        Assert::isFalse(Lists::add_unique(m_no_ints, 4));

        // Shared pointers compare by address, so the second wrapper is accepted although both hold
        // 4.
        const auto first = std::make_shared<IntWrapper>(4), second = std::make_shared<IntWrapper>(4);
        std::vector<std::shared_ptr<IntWrapper>> wrappers;
        Assert::isTrue(Lists::add_unique(wrappers, first));
        Assert::isTrue(Lists::add_unique(wrappers, second));
        Assert::isFalse(Lists::add_unique(wrappers, second));
        // Null is refused unless the last argument allows it, and even then it is added only once.
        Assert::isFalse(Lists::add_unique(wrappers, nullptr));
        Assert::isTrue(Lists::add_unique(wrappers, nullptr, true));
        Assert::isFalse(Lists::add_unique(wrappers, nullptr, true));
        Assert::isEqual({first, second, nullptr}, wrappers);

        std::vector<std::string> texts;
        // An empty string is treated like null: refused by default, accepted with the flag.
        Assert::isFalse(Lists::add_unique(texts, ""));
        Assert::isTrue(Lists::add_unique(texts, "", true));

        std::vector<TestEnum> members;
        for (const TestEnum member : {TestEnum::One, TestEnum::One, TestEnum::Two})
            Lists::add_unique_enum(members, member);
        Assert::isEqual({TestEnum::One, TestEnum::Two}, members);
    }

    void test_first() {
        // A missing list gives the plain zero of the type here, not the -1 that default_value
        // returns for int.
        Assert::isEqual(0, Lists::first(m_no_ints));
        Assert::isEqual(42, Lists::first(m_ints));
    }

    void test_last() {
        Assert::isEqual(0, Lists::last(m_no_ints));
        Assert::isEqual(44, Lists::last(m_ints));
    }

    void test_pop() {
        Assert::isEqual(0, Lists::pop(m_no_ints, -1));
        // Index -1 means the last element: 44 leaves {42, 43}, then index 0 takes 42 and leaves
        // {43}. This changes m_ints, while other tests expect the three starting numbers, so each
        // test needs a fresh fixture.
        Assert::isEqual(44, Lists::pop(m_ints, -1));
        Assert::isEqual({42, 43}, m_ints);
        Assert::isEqual(42, Lists::pop(m_ints, 0));
        Assert::isEqual({43}, m_ints);
    }

    void test_is_index_valid() {
        Assert::isFalse(Lists::is_index_valid(m_no_ints, 0));
        Assert::isFalse(Lists::is_index_valid(Ints(), 0));
        for (const int index : {0, 1, 2}) Assert::isTrue(Lists::is_index_valid(m_ints, index));
        // With three elements, 3 is the first index past the end. Here -1 is invalid, although pop
        // accepts it.
        for (const int index : {3, 5, -1}) Assert::isFalse(Lists::is_index_valid(m_ints, index));
    }

    void test_try_get_value() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            const auto expect_failure = [&](const auto& list, int index) {
                // The output starts with a real element, so a failed call must overwrite it: for
                // int, 1 has to become -1.
                T value = sample.items[0];
                Assert::isFalse(Lists::try_get_value(list, index, value));
                Assert::isEqual(sample.marker, value);
            };
            expect_failure(sample.missing, 0);
            expect_failure(sample.empty, 0);
            expect_failure(sample.items, 4);
            T value{};
            Assert::isTrue(Lists::try_get_value(sample.items, 1, value));
            Assert::isEqual(sample.at(1), value);
        });
    }

    // An index outside the list moves to the nearest end: -1 reads element 0 and 5 reads element
    // 2. A missing or empty list has no nearest element, so the marker is returned.
    void test_clamped_value_or_default() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            Assert::isEqual(sample.marker, Lists::clamped_value_or_default(sample.missing, 0));
            Assert::isEqual(sample.marker, Lists::clamped_value_or_default(sample.empty, 0));
            Assert::isEqual(sample.at(0), Lists::clamped_value_or_default(sample.items, -1));
            Assert::isEqual(sample.at(2), Lists::clamped_value_or_default(sample.items, 5));
            Assert::isEqual(sample.at(1), Lists::clamped_value_or_default(sample.items, 1));
        });
    }

    // Without an explicit default, the fallback is the filler and not the marker; the two differ
    // for TestEnum.
    void test_value_or_default() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            Assert::isEqual(sample.filler, Lists::value_or_default(sample.missing, 0));
            Assert::isEqual(sample.at(1), Lists::value_or_default(sample.missing, 0, sample.at(1)));
        });
        Assert::isEqual(44, Lists::value_or_default(m_ints, 2, 50));
        Assert::isEqual(50, Lists::value_or_default(m_ints, 5, 50));
        Assert::isEqual(-1, Lists::value_or_default(m_ints, 5));
    }

    // An index past the end falls back to the first element. The third argument is used when there
    // is no list to take an element from.
    void test_value_or_first() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            Assert::isEqual(sample.at(1), Lists::value_or_first(sample.missing, 10, sample.at(1)));
            Assert::isEqual(sample.filler, Lists::value_or_first(sample.empty, 0));
            Assert::isEqual(sample.at(2), Lists::value_or_first(sample.items, 2));
            Assert::isEqual(sample.at(0), Lists::value_or_first(sample.items, 5));
        });
    }

    // Mirrors the previous test with the last element as the fallback: index 5 of three elements
    // reads element 2, while the valid index 1 is left alone.
    void test_value_or_last() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            Assert::isEqual(sample.at(1), Lists::value_or_last(sample.missing, 10, sample.at(1)));
            Assert::isEqual(sample.filler, Lists::value_or_last(sample.empty, 0));
            Assert::isEqual(sample.at(1), Lists::value_or_last(sample.items, 1));
            Assert::isEqual(sample.at(2), Lists::value_or_last(sample.items, 5));
        });
    }

    void test_modify_all_values() {
        Ints former_values;
        const auto set_to_five = [&](const Object& object) {
            // Stores the old number while writing 5, so the record shows which objects were
            // visited and in which order.
            if (object) former_values.push_back(std::exchange(object->TestValue, 5));
        };
        Lists::modify_all_values(std::optional<std::vector<Object>>(), set_to_five);
        const std::vector<Object> objects{nullptr, make(1), make(-10)};
        Lists::modify_all_values(objects, set_to_five);
        // The input order was 1, then -10, so the reversed record shows that the list is walked
        // from back to front.
        Assert::isEqual({-10, 1}, former_values);
        Assert::isTrue(objects[1]->TestValue == 5 && objects[2]->TestValue == 5);
    }

    void test_remove_elements() {
        // The list under test contains a null pointer, so the predicate checks for that before
        // reading the number.
        const auto is_ten = [](const Object& object) { return object && object->TestValue == 10; };
        const auto is_null = [](const Object& object) { return !object; };
        std::optional<std::vector<Object>> objects;
        Lists::remove_elements(objects, is_null);

        const Object one = make(1);
        objects = {nullptr, one, make(10)};
        // The second pass finds nothing left to remove and must leave the list unchanged.
        for (int pass = 0; pass < 2; ++pass) {
            Lists::remove_elements(objects, is_ten);
            Assert::isEqual({nullptr, one}, *objects);
        }
        Lists::remove_elements(objects, is_null);
        Assert::isEqual({one}, *objects);
    }

    void test_get_range() {
        for_each_type([]<class T>(const Sample<T>& sample) {
            Assert::isFalse(Lists::get_range(sample.missing, 0, 5).has_value());
            Assert::isFalse(Lists::get_range(sample.empty, 0, 5).has_value());
            // The arguments are a start and a count. A start past the last element gives no list
            // at all, rather than one made of fillers.
            Assert::isFalse(Lists::get_range(sample.items, 4, 5).has_value());
            std::vector<T> wanted{sample.at(1), sample.at(2)};
            Assert::isTrue(wanted == Lists::get_range(sample.items, 1, 2));
            // A count that runs past the end is padded: for int, start 1 and count 5 give {4, 10,
            // -1, -1, -1}.
            wanted.resize(5, sample.filler);
            Assert::isTrue(wanted == Lists::get_range(sample.items, 1, 5));
        });
    }

private:
    using Lists = ListExtensions;

    ENGINE_NESTED_ENUM(TestEnum, One = 1, Two = 2, INVALID = -1);

    struct TestStruct {
        std::optional<int> TestValue;

        // Compares the optional member, so two structs without a number are equal too.
        bool operator==(const TestStruct&) const = default;
    };

    /// Two wrappers of one number are two elements.
    struct IntWrapper {
        explicit IntWrapper(int number) : m_int(number) {}

        int m_int;
    };

    struct TestClass {
        int TestValue;
    };
    using Object = std::shared_ptr<TestClass>;

    template <class T>
    struct Sample {
        std::vector<T> items;
        // The marker is expected from default_value, try_get_value and clamped_value_or_default;
        // the filler from value_or_default, value_or_first, value_or_last and get_range. For
        // TestEnum the marker is INVALID while the filler is the zero value, which has no name in
        // the enum.
        T marker{}, filler{};
        std::vector<T> empty;
        // A typed null pointer, because a bare nullptr would not tell the helpers the element
        // type.
        const std::vector<T>* missing = nullptr;

        // Returns a copy because std::vector<bool> stores no separate bool objects to refer to.
        T at(int index) const { return items[index]; }
    };

    static Object make(int value) { return std::make_shared<TestClass>(value); }

    // The check is a generic lambda, so the type of each sample selects T and the body is compiled
    // once per element type.
    template <class Check>
    static void for_each_type(Check check) {
        check(Sample<int>{{1, 4, 10}, -1, -1});
        check(Sample<bool>{{true, true, false}});
        check(Sample<double>{{0, 5.6, -1}, -1, -1});
        check(Sample<float>{{8.5, 10.5, -2}, -1, -1});
        check(Sample<std::optional<std::string>>{{"one", "aaaa", std::nullopt}});
        check(Sample<TestStruct>{{{10}, {10}, {}}});
        // The first two objects hold the same number but are different pointers, so returning the
        // wrong one of them fails the comparison.
        check(Sample<Object>{{make(10), make(10), make(-1)}});
        check(Sample<TestEnum>{{TestEnum::One, TestEnum::Two, TestEnum::INVALID}, TestEnum::INVALID});
    }

    Ints m_ints{42, 43, 44};
    Ints* m_no_ints = nullptr;
};

class CircularBuffer_UnitTest : public TestCase {
public:
    void test_constructors() {
        const Ints five{1, 2, 3, 4, 5};
        const auto uncounted = EnumerableExtensions::create_pure_enumerable(five);
        expect(Buffer(10), 10, {});
        expect(Buffer(5, five), 5, five);
        expect(Buffer(10, uncounted), 10, five);

        // A capacity below one is refused, and so is a missing source. A source larger than the
        // capacity is an error too; the constructor does not drop the oldest items as Add does.
        Assert::ExpectException<Engine::ArgumentError>([] { Buffer(-1); });
        Assert::ExpectException<Engine::ArgumentError>([] { Buffer(0); });
        Assert::ExpectException<Engine::NullError>([] { Buffer(1, std::optional<Ints>()); });
        Assert::ExpectException<Engine::ArgumentError>([&] { Buffer(1, five); });
        Assert::ExpectException<Engine::ArgumentError>([&] { Buffer(1, uncounted); });
    }

    void test_adding_elements() {
        add({1, 2, 3, 4});
        expect(m_buffer, 4, {1, 2, 3, 4});
        // Four slots are full, so adding 5 and 6 pushes out 1 and 2, the oldest.
        add({5, 6});
        expect(m_buffer, 4, {3, 4, 5, 6});
        add({7, 8, 9});
        expect(m_buffer, 4, {6, 7, 8, 9});
    }

    void test_indexer() {
        add({1, 2, 3, 4, 5, 6});
        // After six additions the slots hold 3 to 6, and index 0 is the oldest item, hence index +
        // 3. The exchange also writes index + 1 through the returned reference, which the next
        // check reads back as 1 to 4.
        for (int index = 0; index < 4; ++index) Assert::isEqual(index + 3, std::exchange(m_buffer[index], index + 1));
        expect(m_buffer, 4, {1, 2, 3, 4});
        expect_out_of_range(m_buffer, -1);
        expect_out_of_range(m_buffer, 4);
        Buffer short_of_capacity(4);
        short_of_capacity.Add(1);
        short_of_capacity.Add(2);
        // Index 3 lies within the capacity of four, but only two items are stored: the limit is
        // the count.
        expect_out_of_range(short_of_capacity, 3);
    }

    void test_enumerators() {
        add({1, 2});
        Ints walked;
        for (const int item : m_buffer) {
            walked.push_back(item);
            // Adding while standing on the last item must extend the running loop, so the end
            // cannot be fixed at the start. A slot is still free, so nothing is pushed out during
            // the walk.
            if (item == 2) add({3});
        }
        Assert::isEqual({1, 2, 3}, walked);

        // Five items have now been added to four slots, so 1 is gone and the walk starts at 2.
        add({4, 5});
        walked.clear();
        for (const int item : m_buffer) walked.push_back(item);
        Assert::isEqual({2, 3, 4, 5}, walked);
    }

    void test_to_array() {
        // A plain vector cut down to its last four items serves as the model. Comparing before
        // each addition covers the empty buffer first, and eleven items take the buffer round its
        // four slots more than twice.
        Ints newest;
        for (int item = 1; item <= 11; ++item) {
            Assert::isEqual(newest, m_buffer.ToArray());
            add({item});
            newest.push_back(item);
            if (newest.size() > 4) newest.erase(newest.begin());
        }
    }

private:
    using Buffer = CircularBuffer<int>;

    void add(const Ints& items) {
        for (const int item : items) m_buffer.Add(item);
    }

    static void expect(const Buffer& buffer, int capacity, const Ints& items) {
        Assert::isEqual(capacity, buffer.Capacity());
        Assert::isEqual(items.size(), buffer.Count());
        Assert::isEqual(items, buffer.ToArray());
    }

    // Takes the buffer by value, so the attempted write cannot touch the caller's items.
    static void expect_out_of_range(Buffer buffer, int index) {
        Assert::ExpectException<Engine::RangeError>([&] {
            // std::as_const selects the read-only index operator; the second block tests the
            // writable one.
            if (std::as_const(buffer)[index] == 0) Assert::isTrue(false, "This should never occur.");
        });
        Assert::ExpectException<Engine::RangeError>([&] { buffer[index] = 1; });
    }

    Buffer m_buffer{4};
};

void add_list_suites(TestCatalog& catalog) {
    catalog.add<ListExtensions_UnitTest>({
        UNIT_TEST(test_default_value),
        UNIT_TEST(test_add_unique),
        UNIT_TEST(test_first),
        UNIT_TEST(test_last),
        UNIT_TEST(test_pop),
        UNIT_TEST(test_is_index_valid),
        UNIT_TEST(test_try_get_value),
        UNIT_TEST(test_clamped_value_or_default),
        UNIT_TEST(test_value_or_default),
        UNIT_TEST(test_value_or_first),
        UNIT_TEST(test_value_or_last),
        UNIT_TEST(test_modify_all_values),
        UNIT_TEST(test_remove_elements),
        UNIT_TEST(test_get_range),
    });
    catalog.add<CircularBuffer_UnitTest>({
        UNIT_TEST(test_constructors),
        UNIT_TEST(test_adding_elements),
        UNIT_TEST(test_indexer),
        UNIT_TEST(test_enumerators),
        UNIT_TEST(test_to_array),
    });
}

}  // namespace Ostrik
