#pragma once

#include <functional>

#include "engine/core/error.h"

namespace Ostrik {

/// Turns a three-way comparison into the "comes before" test that the standard sorts take.
template <class T>
class FunctionalComparer {
public:
    using Comparison = std::function<int(const T&, const T&)>;

    explicit FunctionalComparer(Comparison comparer) : m_comparer(std::move(comparer)) {
        if (!m_comparer) throw Engine::NullError("The argument comparer is missing.");
    }

    static FunctionalComparer Create(Comparison comparer) { return FunctionalComparer(std::move(comparer)); }

    int Compare(const T& x, const T& y) const { return m_comparer(x, y); }
    bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

private:
    Comparison m_comparer;
};

}  // namespace Ostrik
