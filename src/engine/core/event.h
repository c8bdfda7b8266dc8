#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

/// Guards only the swap of a listener list, so one serves every event.
inline std::mutex s_event_mutex;

/// An ordered list of listeners; the same one may join twice. A raise calls the list as it stood when the raise began,
/// skips dead objects, allocates nothing, and ends when a listener throws. Safe from any thread.
template <class... Args>
class Event {
public:
    using Listener = Action<Args...>;

    constexpr Event() = default;
    Event(const Event& other) : m_listeners(other.snapshot()) {}
    Event& operator=(const Event& other) {
        replace(other.snapshot());
        return *this;
    }

    void subscribe(Listener listener) {
        if (listener) edit([&](List& list) { list.push_back(listener); });
    }

    /// Takes what a `Delegate` is made from: (object, method) or (owner, lambda).
    template <class Target, class Code>
    void subscribe(Target&& target, Code&& code) {
        subscribe(Listener(std::forward<Target>(target), std::forward<Code>(code)));
    }

    /// Removes the entry that joined last; harmless when there is none.
    void unsubscribe(const Listener& listener) { remove(listener.ID()); }

    template <class Pointer, class Class, class Method>
    void unsubscribe(const Pointer& object, Method Class::* method) {
        if (object) remove(DelegateID::of(&*object, method));
    }

    void raise(typename Listener::template Param<Args>... args) const {
        for_each([&](const Listener& listener) { listener(args...); });
    }

    /// Visits the listeners as a raise does, for a caller that guards each call.
    template <class Visit>
    void for_each(const Visit& visit) const {
        const auto listeners = snapshot();
        if (!listeners) return;
        for (const Listener& listener : *listeners) visit(listener);
    }

    void clear() { replace(nullptr); }

    /// The listeners that a raise would call now.
    std::vector<Listener> Listeners() const { return living(snapshot()); }
    bool HasListeners() const { return !Listeners().empty(); }

private:
    using List = std::vector<Listener>;
    using Snapshot = std::shared_ptr<const List>;

    static List living(const Snapshot& listeners) {
        List list;
        if (!listeners) return list;
        list.reserve(listeners->size() + 1);
        for (const Listener& listener : *listeners) {
            if (listener) list.push_back(listener);
        }
        return list;
    }

    Snapshot snapshot() const {
        const std::scoped_lock lock(s_event_mutex);
        return m_listeners;
    }

    // The old list dies outside the lock: it may own objects that unsubscribe as they go.
    void replace(Snapshot listeners) {
        const std::scoped_lock lock(s_event_mutex);
        m_listeners.swap(listeners);
    }

    void remove(const DelegateID& id) {
        const auto has_id = [&](const Listener& listener) { return listener.ID() == id; };
        const auto listeners = snapshot();
        if (!listeners || std::none_of(listeners->begin(), listeners->end(), has_id)) return;
        edit([&](List& list) {
            const auto latest = std::find_if(list.rbegin(), list.rend(), has_id);
            if (latest != list.rend()) list.erase(std::next(latest).base());
        });
    }

    template <class Change>
    void edit(const Change& change) {
        while (true) {
            const Snapshot before = snapshot();
            List list = living(before);
            change(list);
            const Snapshot after = list.empty() ? nullptr : std::make_shared<const List>(std::move(list));

            const std::scoped_lock lock(s_event_mutex);
            if (m_listeners != before) continue;
            m_listeners = after;
            return;
        }
    }

    Snapshot m_listeners;
};

}  // namespace Engine
