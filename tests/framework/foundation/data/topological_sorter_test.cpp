#include "framework/foundation/data/topological_sorter.h"

#include <map>
#include <string>

#include <gmock/gmock.h>

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Sorter = TopologicalSorter<std::string>;
using Names = std::vector<std::string>;

/// Dependencies from a table; an item that it does not name depends on nothing.
Sorter::Dependencies from(std::map<std::string, Names> table) {
    return [table = std::move(table)](const std::string& item) {
        const auto found = table.find(item);
        return found == table.end() ? Names{} : found->second;
    };
}

Names sort(const Names& source, const Sorter::Dependencies& dependencies) {
    return *Sorter::TSort(std::make_shared<const Names>(source), dependencies);
}

TEST(TopologicalSorter, KeepsTheWalksOrderAmongUnrelatedItems) {
    const struct {
        Names source;
        std::map<std::string, Names> dependencies;
        Names sorted;
    } cases[] = {
        {{"A", "B", "C"}, {}, {"A", "B", "C"}},
        {{"A", "B", "A", "C", "B"}, {}, {"A", "B", "C"}},
        {{"A", "B", "C"}, {{"A", {"C"}}}, {"C", "A", "B"}},
        // A direct dependency from outside the source comes before its item.
        {{"Kettle", "Cup"}, {{"Kettle", {"Water"}}}, {"Water", "Kettle", "Cup"}},
        {{"C", "B", "A"}, {{"C", {"B", "A"}}, {"B", {"A"}}}, {"A", "B", "C"}},
    };
    for (const auto& [source, dependencies, sorted] : cases) {
        EXPECT_THAT(sort(source, from(dependencies)), ElementsAreArray(sorted));
        EXPECT_TRUE(Sorter::LastCyclicOrder.empty());
    }
}

/// The message of the failure of a sort, or nothing.
std::string failure_of(const Names& source, const Sorter::Dependencies& dependencies) {
    try {
        sort(source, dependencies);
    } catch (const Engine::ArgumentError& error) {
        return error.what();
    }
    return {};
}

TEST(TopologicalSorter, ACycleLeavesThePathIntoIt) {
    // Start leads into the loop of B and C; the walk meets B again from C.
    EXPECT_EQ(failure_of({"Start", "C"}, from({{"Start", {"B"}}, {"B", {"C"}}, {"C", {"B"}}})),
              "Cyclical Dependency Found when sorting");
    EXPECT_THAT(Sorter::LastCyclicOrder, ElementsAre("Start", "B", "C"));

    // A later good sort clears it.
    sort({"A"}, from({}));
    EXPECT_TRUE(Sorter::LastCyclicOrder.empty());

    // A dependency of a dependency that is neither in the source nor a direct dependency has no node.
    EXPECT_EQ(failure_of({"A"}, from({{"A", {"B"}}, {"B", {"Far"}}})), "A dependency has no matching element.");
    EXPECT_THAT(Sorter::LastCyclicOrder, ElementsAre("A", "B"));
}

}  // namespace
}  // namespace Ostrik
