#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/reflection/type_info.h"

namespace Trel {

/// Something that can be drawn by weight.
class IWeightedObject {
public:
    virtual ~IWeightedObject() = default;

    /// Valid after `cache_weight`.
    virtual int Weight() const = 0;

    /// `source` says what the draw is for.
    virtual void cache_weight(std::string_view source) = 0;
};

class WeightedObject : public IWeightedObject {
public:
    /// An entry of this weight is always taken.
    static constexpr int WEIGHT_MAX = 99999999;

    explicit WeightedObject(int weight = 0) : m_cached_weight(weight) {}

    int Weight() const override { return m_cached_weight; }
    void set_weight(int weight) { m_cached_weight = weight; }
    void cache_weight(std::string_view /*source*/) override {}

private:
    int m_cached_weight;
};

/// A value with the weight that content gives it.
template <class T>
class WeightedValue : public WeightedObject {
public:
    static void describe(Engine::TypeInfo<WeightedValue>& type) {
        type.field("m_value", &WeightedValue::m_value).field("m_weight", &WeightedValue::m_weight);
    }

    WeightedValue() = default;
    WeightedValue(T value, int weight) : m_value(std::move(value)), m_weight(weight) {}

    const T& Value() const { return m_value; }
    void cache_weight(std::string_view /*source*/) override { set_weight(m_weight); }

private:
    T m_value{};
    int m_weight = 0;
};

class CurrencyType;
using WeightedCurrencyType = WeightedValue<CurrencyType>;

/// Draws from a list of weighted objects, or of any kind of pointer to them, of which null ones are skipped.
class WeightedObjectHelper {
public:
    template <class List>
    static void cache_weights(List& objects, std::string_view source = {}) {
        total_weight(gather(objects), source);
    }

    template <class List>
    static std::int64_t get_total_weight(List& objects, std::string_view source = {}) {
        return total_weight(gather(objects), source);
    }

    /// The drawn pointer, or a pointer to the drawn entry; null when nothing has weight.
    template <class List>
    static auto get_random_object(List& objects, std::string_view source = {}) {
        const int index = draw(gather(objects), source);
        using Entry = typename List::value_type;
        if constexpr (std::derived_from<Entry, IWeightedObject>) {
            return index < 0 ? nullptr : &objects[index];
        } else {
            return index < 0 ? Entry() : objects[index];
        }
    }

    template <class List>
    static auto get_random_weighted_entry(List& objects, std::string_view source = {}) {
        return get_random_object(objects, source);
    }

    template <class T>
    static T get_random_weighted_value(std::vector<WeightedValue<T>>& objects, std::string_view source = {}) {
        const auto* drawn = get_random_object(objects, source);
        return drawn ? drawn->Value() : T();
    }

private:
    using Entries = std::vector<IWeightedObject*>;

    template <class List>
    static Entries gather(List& objects) {
        Entries entries;
        for (auto& object : objects) {
            if constexpr (std::derived_from<typename List::value_type, IWeightedObject>) {
                entries.push_back(&object);
            } else {
                entries.push_back(object ? &*object : nullptr);
            }
        }
        return entries;
    }

    static std::int64_t total_weight(const Entries& entries, std::string_view source);
    static int draw(const Entries& entries, std::string_view source);
};

}  // namespace Trel
