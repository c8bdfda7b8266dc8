#pragma once

#include <algorithm>
#include <vector>

#include "ui/core/views/ui_base.h"

namespace Trel {

/// The open views of one kind, tombstoned ones included, from the bottom up.
template <class View>
class ViewStack {
public:
    using Entry = Engine::Ref<View>;

    bool empty() const { return m_views.empty(); }
    /// A copy, safe to walk while views come and go.
    std::vector<Entry> Views() const { return m_views; }
    Entry Top() const { return empty() ? nullptr : m_views.back(); }
    /// The top, unless it is tombstoned.
    Entry Active() const { return Top() && !Top()->IsTombstoned() ? Top() : nullptr; }

    void move_to_top(const Entry& view) {
        remove(view);
        m_views.push_back(view);
    }
    bool remove(Entry view) { return std::erase(m_views, view) > 0; }
    Entry pop() {
        const Entry top = Top();
        if (!empty()) m_views.pop_back();
        return top;
    }

    template <class Test>
    Entry find(Test test) const {
        const auto found = std::ranges::find_if(m_views, [&](const Entry& view) { return view && test(*view); });
        return found == m_views.end() ? nullptr : *found;
    }
    Entry find_up(const ResourceID& id) const {
        return find([&](const View& view) { return !id.IsNull() && view.ResourceID() == id && view.IsUp(); });
    }
    template <class T = View>
    bool is_any_up() const {
        return !!find([](const View& view) { return dynamic_cast<const T*>(&view) && view.IsUp(); });
    }
    bool is_any_transitioning() const {
        return !!find([](const View& view) { return view.IsTransitioning(); });
    }

    /// False when there is no top.
    bool toggle_input_top(const UIBase::Node& requester, bool enable) const {
        const Entry top = Top();
        if (!top) return false;
        enable ? top->enable_input(requester) : top->disable_input(requester);
        return true;
    }

private:
    std::vector<Entry> m_views;
};

}  // namespace Trel
