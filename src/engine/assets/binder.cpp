/*
 * Finds the objects and components that references in content point to. With an origin, `link`
 * only queues a lookup and `finish` runs the queue in order; each lookup offers candidates to a
 * taker until one is accepted, and throws if none is. Plain names are searched outwards, from
 * below the origin up to the whole tree.
 */
#include "engine/assets/binder.h"

#include <fmt/format.h>

#include "engine/assets/palette.h"

namespace Engine {
namespace {

bool offer(SceneObject& object, const BindContext::Taker& take) {
    return take(object) || std::ranges::any_of(object.Components(), [&](const auto& part) { return take(*part); });
}

bool path_ends_with(const SceneObject& object, std::string_view path, bool may_skip) {
    const auto slash = path.rfind('/');
    if (object.Name() != path.substr(slash + 1)) return false;
    if (slash == path.npos) return true;
    // "A/C" fits a C whose parent is A; with `may_skip` it also fits the C in A/B/C.
    for (auto above = object.Parent(); above; above = may_skip ? above->Parent() : nullptr) {
        if (path_ends_with(*above, path.substr(0, slash), may_skip)) return true;
    }
    return false;
}

Ref<SceneObject> follow_steps(Ref<SceneObject> object, std::string_view path) {
    while (object && path.starts_with("..")) {
        object = object->Parent();
        // A step with its slash is three characters, but a closing ".." has only two left.
        // "../../Door" climbs twice and then looks for "Door".
        path.remove_prefix(std::min<std::size_t>(3, path.size()));
    }
    return object && !path.empty() ? object->find_child(path) : object;
}

}  // namespace

void Binder::link(const FieldInput& input, std::string wanted, Taker take) {
    if (!m_origin) return BindContext::link(input, std::move(wanted), std::move(take));

    ++m_link_count;
    // The text is copied because the input may be gone when the step runs. The step also holds
    // `this`, so the binder must stay where it is until `finish`.
    m_steps.push_back([this, origin = m_origin, path = std::string(input.text), place = input.place, wanted, take] {
        m_origin = origin;
        if (offer_path(path, take)) return;
        const auto where = path == "^" ? "on or above this object" : fmt::format("at '{}'", path);
        throw ContentError(place, fmt::format("there is no {} {}", wanted, where));
    });
}

void Binder::finish() {
    // A step may ask for more.
    while (!m_steps.empty()) {
        // Taken off the queue first, so a step that throws is not run again by a later `finish`.
        const auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
    }
}

std::optional<Color> Binder::find_color(std::string_view name) const {
    return Palette::find(name);
}

bool Binder::offer_path(std::string_view path, const Taker& take) const {
    if (path == ".") return offer(*m_origin, take);
    if (path.starts_with("..")) {
        const auto object = follow_steps(m_origin, path);
        return object && offer(*object, take);
    }

    // A path that fits step by step anywhere in the tree wins over a nearer one that fits only
    // with steps left out.
    for (const bool may_skip : {false, true}) {
        const SceneObject* searched = nullptr;
        // From the Button in Root/Panel/Button, this searches below Button, then Panel without
        // Button, then Root without Panel.
        for (auto top = m_origin; top; searched = top.get(), top = top->Parent()) {
            if (path == "^" ? offer(*top, take) : offer_below(*top, searched, path, may_skip, take)) return true;
        }
    }
    return false;
}

bool Binder::offer_below(SceneObject& top, const SceneObject* skipped, std::string_view path, bool may_skip,
                         const Taker& take) const {
    // Breadth first, so of several fits the one fewest levels below `top` is offered first.
    for (std::deque<SceneObject*> queue = {&top}; !queue.empty(); queue.pop_front()) {
        SceneObject& object = *queue.front();
        if (path.starts_with('#')) {
            for (const auto& component : object.Components()) {
                const auto id = m_ids.find(component.get());
                if (id != m_ids.end() && id->second == path.substr(1) && take(*component)) return true;
            }
        } else if (&object != m_origin.get() && path_ends_with(object, path, may_skip) && offer(object, take)) {
            return true;
        }
        for (int index = 0; index < object.ChildCount(); ++index) {
            if (object.child(index) != skipped) queue.push_back(object.child(index).get());
        }
    }
    // The own object comes last, so that a child can have its parent's name.
    return !top.Parent() && path_ends_with(*m_origin, path, may_skip) && offer(*m_origin, take);
}

}  // namespace Engine
