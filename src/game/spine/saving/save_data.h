#pragma once

#include <optional>
#include <string>

#include "engine/core/data/bytes.h"
#include "engine/core/data/ordered_map.h"

namespace Trel {

/// The store is read by the same keys many times a frame, most of them texts that their owners keep, and many of
/// them missing: each map remembers where its last lookups by such texts led.
template <class T>
using SaveMap = Engine::OrderedMap<std::string, T, Engine::KeyHash<std::string>, std::equal_to<>, 256>;

/// Everything that a save holds. The same key may stand in several maps.
struct SaveData {
    /// The body of a save file before it is enciphered: for each map a count, the values and then the keys.
    /// Numbers are little-endian; a text is its length and a byte for each UTF-16 unit, '?' outside ASCII.
    Engine::Bytes to_body() const;

    /// Nothing, and a logged error, for a body that is cut or garbled. Bytes after the last map are ignored.
    static std::optional<SaveData> from_body(Engine::ByteView body);

    bool operator==(const SaveData&) const = default;

    SaveMap<int> int_map;
    SaveMap<float> float_map;
    SaveMap<double> double_map;
    SaveMap<std::string> string_map;
};

}  // namespace Trel
