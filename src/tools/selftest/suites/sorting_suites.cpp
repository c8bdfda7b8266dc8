#include "framework/foundation/data/functional_comparer.h"
#include "framework/foundation/data/topological_sorter.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Ints = std::vector<int>;

class FunctionalComparer_UnitTest : public TestCase {
public:
    void test_invalid_inputs() {
        Assert::ExpectException<Engine::NullError>([] { FunctionalComparer<int>::Create(nullptr); });
    }

    void test_forward_sort() {
        std::ranges::sort(m_int_data);
        Assert::isEqual(FORWARD_SORT_ORDER, m_int_data);
    }

    void test_reverse_sort() {
        std::ranges::sort(m_int_data, FunctionalComparer<int>::Create([](int x, int y) { return (x < y) - (x > y); }));
        Assert::isEqual(REVERSE_SORT_ORDER, m_int_data);
    }

private:
    const Ints FORWARD_SORT_ORDER{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Ints REVERSE_SORT_ORDER{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    Ints m_int_data{1, 3, 5, 7, 9, 0, 2, 4, 6, 8};
};

class TopologicalSorter_UnitTest : public TestCase {
public:
    void test_TopologicalSorter_combined() {
        const auto bind = [this](Ints (TopologicalSorter_UnitTest::*function)(int) const) -> Sorter::Dependencies {
            return [this, function](int item) { return (this->*function)(item); };
        };
        Assert::isEqual({0, 3, 5, 6, 7, 8, 9},
                        *Sorter::TSort(m_tovlins_number, bind(&TopologicalSorter_UnitTest::in_order_sorter)));
        Assert::isEqual({9, 8, 7, 6, 5, 3, 0},
                        *Sorter::TSort(m_tovlins_number, bind(&TopologicalSorter_UnitTest::reverse_order_sorter)));
        Assert::isTrue(
            Sorter::TSort(std::make_shared<Ints>(), bind(&TopologicalSorter_UnitTest::reverse_order_sorter))->empty());
        Assert::isNull(Sorter::TSort(nullptr, bind(&TopologicalSorter_UnitTest::reverse_order_sorter)));
        Assert::isEqual(m_tovlins_number, Sorter::TSort(m_tovlins_number, nullptr));
        expect_cycle(bind(&TopologicalSorter_UnitTest::self_dependency_sorter), {8});
        expect_cycle(bind(&TopologicalSorter_UnitTest::loop_sorter), {8, 6});
    }

private:
    using Sorter = TopologicalSorter<int>;

    /// The smaller values of the set, from the next smaller down.
    Ints in_order_sorter(int item) const {
        Ints smaller;
        std::ranges::copy_if(*m_tovlins_number, std::back_inserter(smaller), [&](int other) { return other < item; });
        std::ranges::sort(smaller, std::greater<>());
        return smaller;
    }

    /// The greater values of the set, in ascending order.
    Ints reverse_order_sorter(int item) const {
        Ints greater;
        std::ranges::copy_if(*m_tovlins_number, std::back_inserter(greater), [&](int other) { return other > item; });
        std::ranges::sort(greater);
        return greater;
    }

    Ints self_dependency_sorter(int item) const { return {item}; }

    Ints loop_sorter(int item) const {
        Ints others = *m_tovlins_number;
        std::erase(others, item);
        return others;
    }

    void expect_cycle(const Sorter::Dependencies& dependencies, const Ints& path) const {
        std::string message;
        try {
            Sorter::TSort(m_tovlins_number, dependencies);
        } catch (const Engine::Error& error) {
            message = error.what();
        }
        Assert::isEqual("Cyclical Dependency Found when sorting", message);
        Assert::isEqual(path, Sorter::LastCyclicOrder);
    }

    const Sorter::Items m_tovlins_number = std::make_shared<Ints>(Ints{8, 6, 7, 5, 3, 0, 9});
};

void add_sorting_suites(TestCatalog& catalog) {
    catalog.add<FunctionalComparer_UnitTest>({
        UNIT_TEST(test_invalid_inputs),
        UNIT_TEST(test_forward_sort),
        UNIT_TEST(test_reverse_sort),
    });
    catalog.add<TopologicalSorter_UnitTest>({UNIT_TEST(test_TopologicalSorter_combined)});
}

}  // namespace Ostrik
