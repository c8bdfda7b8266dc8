#pragma once

#include <concepts>
#include <memory>

#include "engine/core/lifeline.h"

namespace Engine {

/// The object whose method a coroutine is. One owned by a `shared_ptr` (every component and asset) is kept in memory;
/// any other `Tracked` one is watched, so that the coroutine ends rather than resume inside freed memory.
class CoroutineOwner {
public:
    CoroutineOwner() = default;

    /// Takes a coroutine's arguments, of which a method's first is its object.
    template <class First, class... Rest>
    explicit CoroutineOwner([[maybe_unused]] First& first, Rest&...) {
        if constexpr (requires { first.weak_from_this(); }) m_kept = first.weak_from_this().lock();
        if constexpr (std::derived_from<std::remove_const_t<First>, Tracked>) {
            if (!m_kept) m_watched = first.lifeline();
        }
    }

    bool IsGone() const { return m_watched && !m_watched->is_alive; }

private:
    std::shared_ptr<const void> m_kept;
    std::shared_ptr<Lifeline> m_watched;
};

}  // namespace Engine
