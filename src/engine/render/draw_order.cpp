#include "engine/render/draw_order.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/drawable.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr int FIRST_QUEUE = 3000;
constexpr int QUEUE_STEP = 10;
/// Beyond this many trees changed since the last look, the whole scene is walked again.
constexpr std::size_t MOST_CHANGED_TREES = 32;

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
/// The objects whose trees changed since the order was last worked out, while it is not stale as a whole.
std::vector<SceneObject*> s_changed;
/// `SceneObject::LayerChanges` when the order was last worked out: where any layer changed since, what holds above a
/// changed tree may differ from what the nodes kept say, and the whole scene is walked again.
std::uint64_t s_layer_changes_walked = 0;

/// Where collecting puts the nodes that it finds: `first` is the index in the whole list of the first of them.
struct Collected {
    std::vector<DrawOrder::Node>& nodes;
    std::vector<Rank>& ranks;
    int first = 0;
};

/// The component as a drawable, or null. Whether a class draws is found once for that class, as a cast down the
/// classes for every component of the scene at every refresh is dear.
Drawable* as_drawable(Component& component) {
    static std::unordered_map<const std::type_info*, bool> s_draws;
    const auto [entry, is_new] = s_draws.try_emplace(&typeid(component), false);
    if (is_new) entry->second = dynamic_cast<Drawable*>(&component) != nullptr;
    return entry->second ? static_cast<Drawable*>(&component) : nullptr;
}

/// The context as it stands after the node of `drawable`, at `index`.
void pass(const Drawable& drawable, int index, Context& context) {
    if (!drawable.IsGroup()) {
        context.rank.depth = drawable.OwnDepth().value_or(context.rank.depth);
    } else if (drawable.OwnDepth() || context.rank.group < 0) {
        context.rank = {drawable.OwnDepth().value_or(0), index, 0};
    }
    context.parent = index;
}

/// The context in which the drawables of `object` itself are reached.
Context enter(const SceneObject& object, Context context) {
    if (object.Layer() != Layers::DEFAULT && object.Layer() != context.layer) context = {.layer = object.Layer()};
    return context;
}

void add_node(Drawable& drawable, Context& context, Collected& into) {
    const int parent = context.parent;
    pass(drawable, into.first + static_cast<int>(into.nodes.size()), context);
    into.nodes.push_back({&drawable, parent, context.layer, drawable.Owner().Layer()});
    into.ranks.push_back(context.rank);
}

void collect(SceneObject& top, Context context, Collected& into) {
    if (!top.IsActiveInHierarchy()) return;
    context = enter(top, context);

    // A panel comes before the widgets of its own object.
    for (const bool wants_group : {true, false}) {
        for (const auto& component : top.Components()) {
            auto* drawable = component->IsEnabled() ? as_drawable(*component) : nullptr;
            if (drawable && drawable->IsGroup() == wants_group) add_node(*drawable, context, into);
        }
    }
    top.walk([&](SceneObject& object) {
        if (&object != &top) collect(object, context, into);
        return &object == &top;
    });
}

/// `object` and the objects above it, from its root down.
void line_of(const SceneObject& object, std::vector<const SceneObject*>& line) {
    line.clear();
    for (const SceneObject* at = &object; at; at = at->Parent().get()) line.push_back(at);
    std::ranges::reverse(line);
}

/// Whether collecting reaches `object` before the last object of `line` (an object and those above it, from its root
/// down), and is not inside it.
bool comes_before(const SceneObject& object, std::span<const SceneObject* const> line) {
    static std::vector<const SceneObject*> own;
    line_of(object, own);
    const auto [mine, theirs] = std::ranges::mismatch(own, line);
    if (theirs == line.end()) return false;
    if (mine == own.end()) return true;
    return (*mine)->SiblingIndex() < (*theirs)->SiblingIndex();
}

/// Takes out the nodes of drawables no longer shown and those of objects inside `trees`, sorted, keeping the
/// others' links to one another. False where a node kept links to one taken out.
bool take_out(std::span<SceneObject* const> trees) {
    std::vector<const SceneObject*> inside;
    for (SceneObject* tree : trees) {
        tree->walk([&](const SceneObject& object) {
            inside.push_back(&object);
            return true;
        });
    }
    std::ranges::sort(inside);
    std::vector<int> moved_to(s_nodes.size(), -1);
    int kept = 0;
    for (std::size_t index = 0; index < s_nodes.size(); ++index) {
        const Drawable& drawable = *s_nodes[index].drawable;
        const bool keeps = drawable.IsActiveAndEnabled() && !std::ranges::binary_search(inside, &drawable.Owner());
        if (keeps) moved_to[index] = kept++;
    }
    for (std::size_t index = 0; index < s_nodes.size(); ++index) {
        const int to = moved_to[index];
        if (to < 0) continue;
        DrawOrder::Node& node = s_nodes[to] = s_nodes[index];
        Rank& rank = s_ranks[to] = s_ranks[index];
        if (node.parent >= 0 && (node.parent = moved_to[node.parent]) < 0) return false;
        if (rank.group >= 0 && (rank.group = moved_to[rank.group]) < 0) return false;
    }
    s_nodes.resize(kept);
    s_ranks.resize(kept);
    return true;
}

/// Collects `tree` again where a walk of the whole scene would reach it, with what holds there.
void put_in(SceneObject& tree) {
    if (!tree.IsActiveInHierarchy()) return;
    std::vector<const SceneObject*> line;
    line_of(tree, line);
    const auto reached_before = [&](const DrawOrder::Node& node) { return comes_before(node.drawable->Owner(), line); };
    const int at = static_cast<int>(std::ranges::partition_point(s_nodes, reached_before) - s_nodes.begin());

    // The objects above it come before it, and so do their own nodes.
    const std::size_t above = line.size() - 1;
    Context context;
    std::size_t depth = 0;
    if (above > 0) context = enter(*line[0], context);
    for (int index = 0; index < at; ++index) {
        const Drawable& drawable = *s_nodes[index].drawable;
        const auto found = std::find(line.begin() + static_cast<std::ptrdiff_t>(depth),
                                     line.begin() + static_cast<std::ptrdiff_t>(above), &drawable.Owner());
        if (found == line.begin() + static_cast<std::ptrdiff_t>(above)) continue;
        while (line[depth] != *found) context = enter(*line[++depth], context);
        pass(drawable, index, context);
    }
    while (depth + 1 < above) context = enter(*line[++depth], context);

    std::vector<DrawOrder::Node> nodes;
    std::vector<Rank> ranks;
    Collected into{nodes, ranks, at};
    collect(tree, context, into);
    const int count = static_cast<int>(nodes.size());
    if (count == 0) return;
    for (std::size_t index = at; index < s_nodes.size(); ++index) {
        if (s_nodes[index].parent >= at) s_nodes[index].parent += count;
        if (s_ranks[index].group >= at) s_ranks[index].group += count;
    }
    s_nodes.insert(s_nodes.begin() + at, nodes.begin(), nodes.end());
    s_ranks.insert(s_ranks.begin() + at, ranks.begin(), ranks.end());
}

/// Walks again only the trees that changed. False where the whole scene must be walked.
bool collect_changed() {
    if (SceneObject::LayerChanges() != s_layer_changes_walked) return false;
    std::vector<SceneObject*> trees = s_changed;
    std::ranges::sort(trees);
    trees.erase(std::ranges::unique(trees).begin(), trees.end());
    // A tree inside another that changed is walked with it.
    std::erase_if(trees, [&](const SceneObject* tree) {
        return std::ranges::any_of(s_changed,
                                   [&](const SceneObject* other) { return other != tree && tree->is_inside(*other); });
    });
    if (!take_out(trees)) return false;
    for (SceneObject* tree : trees) put_in(*tree);
    return true;
}

void collect_all() {
    s_nodes.clear();
    s_ranks.clear();
    Collected into{s_nodes, s_ranks};
    for (const auto& root : Scene::Roots()) collect(*root, {}, into);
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

void DrawOrder::invalidate(SceneObject& where) {
    if (s_is_stale) return;
    if (s_changed.size() >= MOST_CHANGED_TREES) {
        invalidate();
    } else if (s_changed.empty() || s_changed.back() != &where) {
        s_changed.push_back(&where);
    }
}

void DrawOrder::refresh() {
    if (!s_is_stale && s_changed.empty()) return;
    if (s_is_stale || !collect_changed()) collect_all();
    s_is_stale = false;
    s_changed.clear();
    s_layer_changes_walked = SceneObject::LayerChanges();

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
