#pragma once

#include <ranges>
#include <span>
#include <vector>

#include "engine/core/ref.h"

namespace Trel {

/// A parameter that takes one object or a list of them. A walk passes over those that are missing.
template <class T>
class Targets {
public:
    template <std::convertible_to<Engine::Ref<T>> One>
    Targets(const One& one) : m_one(one), m_all(&m_one, 1) {}
    Targets(const std::vector<Engine::Ref<T>>& list) : m_all(list) {}
    Targets(const Targets&) = delete;

    auto Present() const {
        return m_all | std::views::filter([](const Engine::Ref<T>& target) { return static_cast<bool>(target); });
    }

private:
    Engine::Ref<T> m_one;
    std::span<const Engine::Ref<T>> m_all;
};

}  // namespace Trel
