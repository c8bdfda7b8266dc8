#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/error.h"

namespace Ostrik {

/// Orders items so that each comes after those it depends on. For short lists.
template <class T>
class TopologicalSorter {
public:
    using Items = std::shared_ptr<const std::vector<T>>;
    using Dependencies = std::function<std::vector<T>(const T&)>;

    /// After a failed sort, the path that led into the cycle; empty after a good one.
    static inline std::vector<T> LastCyclicOrder;

    /// Gives `source` back when either argument is missing. Throws ArgumentError for a cycle, and for a dependency
    /// that is neither in `source` nor a direct dependency of an item in it.
    static Items TSort(Items source, const Dependencies& dependencies) {
        if (!source || !dependencies) return source;
        LastCyclicOrder.clear();

        std::vector<ItemTag> nodes;
        const auto discover = [&](const T& item) {
            if (std::ranges::find(nodes, item, &ItemTag::Item) == nodes.end()) nodes.push_back({item});
        };
        for (const T& item : *source) {
            discover(item);
            std::ranges::for_each(dependencies(item), discover);
        }

        auto sorted = std::make_shared<std::vector<T>>();
        for (ItemTag& node : nodes) Visit(node, nodes, dependencies, *sorted);
        return sorted;
    }

private:
    enum class SortTag { NotMarked, TempMarked, Marked };

    struct ItemTag {
        T Item;
        SortTag Tag = SortTag::NotMarked;
    };

    static void Visit(ItemTag& tag, std::vector<ItemTag>& all_nodes, const Dependencies& dependencies,
                      std::vector<T>& sorted) {
        if (tag.Tag == SortTag::TempMarked) throw Engine::ArgumentError("Cyclical Dependency Found when sorting");
        if (tag.Tag == SortTag::Marked) return;

        tag.Tag = SortTag::TempMarked;
        LastCyclicOrder.push_back(tag.Item);
        for (const T& dependency : dependencies(tag.Item)) {
            const auto node = std::ranges::find(all_nodes, dependency, &ItemTag::Item);
            if (node == all_nodes.end()) throw Engine::ArgumentError("A dependency has no matching element.");
            Visit(*node, all_nodes, dependencies, sorted);
        }
        LastCyclicOrder.pop_back();
        tag.Tag = SortTag::Marked;
        sorted.push_back(tag.Item);
    }
};

}  // namespace Ostrik
