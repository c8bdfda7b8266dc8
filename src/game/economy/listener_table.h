/*
 * Keeps listeners apart by key, so that raising one key's event reaches just those added under it.
 */
#pragma once

#include <unordered_map>

#include "engine/core/event.h"

namespace Trel {

/// An event for each key: a currency, a slot, a lineage.
template <class Key, class... Args>
class ListenerTable {
public:
    using Listener = Engine::Action<Args...>;

    // The first listener of a key creates its event. remove and raise only look the key up, so an
    // unknown one is ignored and leaves no empty entry behind.
    void add(const Key& key, Listener listener) { m_events[key].subscribe(std::move(listener)); }

    void remove(const Key& key, const Listener& listener) {
        if (const auto found = m_events.find(key); found != m_events.end()) found->second.unsubscribe(listener);
    }

    void raise(const Key& key, typename Listener::template Param<Args>... args) const {
        if (const auto found = m_events.find(key); found != m_events.end()) found->second.raise(args...);
    }

private:
    std::unordered_map<Key, Engine::Event<Args...>> m_events;
};

}  // namespace Trel
