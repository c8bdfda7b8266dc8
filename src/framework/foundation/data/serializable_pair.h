#pragma once

#include <utility>

namespace Ostrik {

/// Two values that are stored together.
template <class T, class U>
class SerializablePair {
public:
    SerializablePair() = default;
    SerializablePair(T t, U u) : m_first(std::move(t)), m_second(std::move(u)) {}

    const T& First() const { return m_first; }
    void set_first(T t) { m_first = std::move(t); }
    const U& Second() const { return m_second; }
    void set_second(U u) { m_second = std::move(u); }

    void set(T t, U u) { *this = {std::move(t), std::move(u)}; }

private:
    T m_first{};
    U m_second{};
};

}  // namespace Ostrik
