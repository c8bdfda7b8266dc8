#include "engine/render/draw_order.h"

#include <numeric>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/drawable.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int FIRST_QUEUE = 3000;
constexpr int QUEUE_STEP = 10;

struct Rank {
    int group_depth = std::numeric_limits<int>::min();
    int group = -1;
    int depth = 0;

    auto operator<=>(const Rank&) const = default;
};

/// What holds at one place of the hierarchy.
struct Context {
    int layer = Layers::DEFAULT;
    int parent = -1;
    Rank rank;
};

std::vector<DrawOrder::Node> s_nodes;
std::vector<Rank> s_ranks;
std::vector<int> s_sorted;

/// The component as a drawable, or null. Whether a class draws is found once for that class, as a cast down the
/// classes for every component of the scene at every refresh is dear.
Drawable* as_drawable(Component& component) {
    static std::unordered_map<const std::type_info*, bool> s_draws;
    const auto [entry, is_new] = s_draws.try_emplace(&typeid(component), false);
    if (is_new) entry->second = dynamic_cast<Drawable*>(&component) != nullptr;
    return entry->second ? static_cast<Drawable*>(&component) : nullptr;
}

void add_node(Drawable& drawable, Context& context) {
    const int index = static_cast<int>(s_nodes.size());
    if (!drawable.IsGroup()) {
        context.rank.depth = drawable.OwnDepth().value_or(context.rank.depth);
    } else if (drawable.OwnDepth() || context.rank.group < 0) {
        context.rank = {drawable.OwnDepth().value_or(0), index, 0};
    }
    s_nodes.push_back({&drawable, context.parent, context.layer, drawable.Owner().Layer()});
    s_ranks.push_back(context.rank);
    context.parent = index;
}

void collect(SceneObject& top, Context context) {
    if (!top.IsActiveInHierarchy()) return;
    if (top.Layer() != Layers::DEFAULT && top.Layer() != context.layer) context = {.layer = top.Layer()};

    // A panel comes before the widgets of its own object.
    for (const bool wants_group : {true, false}) {
        for (const auto& component : top.Components()) {
            auto* drawable = component->IsEnabled() ? as_drawable(*component) : nullptr;
            if (drawable && drawable->IsGroup() == wants_group) add_node(*drawable, context);
        }
    }
    top.walk([&](SceneObject& object) {
        if (&object != &top) collect(object, context);
        return &object == &top;
    });
}

}  // namespace

const std::vector<DrawOrder::Node>& DrawOrder::Nodes() {
    refresh();
    return s_nodes;
}

const std::vector<int>& DrawOrder::Sorted() {
    refresh();
    return s_sorted;
}

int DrawOrder::layer_of(const SceneObject& object) {
    return object.Layer() != Layers::DEFAULT || !object.Parent() ? object.Layer() : layer_of(*object.Parent());
}

void DrawOrder::refresh() {
    if (!std::exchange(s_is_stale, false)) return;
    s_nodes.clear();
    s_ranks.clear();
    for (const auto& root : Scene::Roots()) collect(*root, {});

    s_sorted.resize(s_nodes.size());
    std::iota(s_sorted.begin(), s_sorted.end(), 0);
    std::ranges::stable_sort(s_sorted, {}, [](int index) { return s_ranks[index]; });

    // What is forced to a place takes no number, or following a widget would move that widget.
    int next_queue = FIRST_QUEUE;
    for (const int index : s_sorted) {
        Drawable& drawable = *s_nodes[index].drawable;
        const int forced = drawable.ForcedRenderQueue();
        drawable.m_render_queue = forced >= 0 ? forced : std::exchange(next_queue, next_queue + QUEUE_STEP);
    }
    const auto queue_of = [](int index) { return s_nodes[index].drawable->m_render_queue; };
    if (!std::ranges::is_sorted(s_sorted, {}, queue_of)) std::ranges::stable_sort(s_sorted, {}, queue_of);
}

void DrawOrder::refresh_layers() {
    const std::uint64_t changes = SceneObject::LayerChanges();
    if (std::exchange(s_layer_changes_seen, changes) != changes) {
        const auto has_changed = [](const Node& node) { return node.own_layer != node.drawable->Owner().Layer(); };
        if (std::ranges::any_of(Nodes(), has_changed)) invalidate();
    }
    refresh();
}

}  // namespace Engine
