#pragma once

#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/core/error.h"
#include "framework/foundation/data/collection_extensions.h"

namespace Ostrik {

/// The newest `Capacity` items, oldest first.
template <class T>
class CircularBuffer {
public:
    /// Asks for the count at every step, so a walk takes in what is added during it.
    struct Iterator {
        using value_type = T;
        using difference_type = int;

        const CircularBuffer* buffer = nullptr;
        int index = 0;

        const T& operator*() const { return (*buffer)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) { return {buffer, index++}; }
        bool operator==(std::default_sentinel_t) const { return index >= buffer->Count(); }
    };

    explicit CircularBuffer(int capacity) {
        if (capacity < 1) throw Engine::ArgumentError("Capacity must be greater than zero.");
        m_buffer.resize(capacity);
    }

    template <class Source = std::initializer_list<T>>
    CircularBuffer(int capacity, const Source& source) : CircularBuffer(capacity) {
        const auto* items = collection_or_null(source);
        if (!items) throw Engine::NullError("The argument source is missing.");
        for (const T& item : *items) {
            if (Count() == capacity)
                throw Engine::ArgumentError("Source has too many items for the specified capacity.");
            Add(item);
        }
    }

    int Capacity() const { return static_cast<int>(m_buffer.size()); }
    int Count() const { return m_count; }

    /// Throws RangeError outside 0 to Count - 1.
    T& operator[](int index) { return m_buffer[slot_of(index)]; }
    const T& operator[](int index) const { return m_buffer[slot_of(index)]; }

    void Add(T item) {
        m_buffer[m_end_index] = std::move(item);
        m_end_index = (m_end_index + 1) % Capacity();
        if (m_count == Capacity()) {
            m_start_index = m_end_index;
        } else {
            ++m_count;
        }
    }

    Iterator begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToArray() const {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

private:
    int slot_of(int index) const {
        if (index < 0 || index >= m_count) {
            throw Engine::RangeError(
                fmt::format("Index {} is out of range. The number of elements is {}.", index, m_count));
        }
        return (m_start_index + index) % m_count;
    }

    std::vector<T> m_buffer;
    int m_start_index = 0;
    int m_end_index = 0;
    int m_count = 0;
};

}  // namespace Ostrik
