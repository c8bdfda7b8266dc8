#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"

namespace Ostrik {

class ValueRegistry;

/// What layers and segments share of the file format: conditions, texts and numbers.
namespace LayerFormat {

/// Neither empty, nor "true" or "false" in any case.
bool is_expression(std::string_view condition);
/// An empty condition holds.
bool holds(std::string_view condition, ValueRegistry& registry);

/// Leaves `field` alone when the key is absent; a value that is no text empties it.
void read_text(const Engine::ValueMap& dict, std::string_view key, std::string& field);
/// The member with its trailing comma.
std::string text_member(std::string_view key, std::string_view text);

/// By one of ObjectParser's conversions, except that null is zero.
template <class T, bool (*TRY_CONVERT)(const Engine::Value&, T&, bool)>
std::optional<T> convert(const Engine::Value& value) {
    T result{};
    if (value.IsNull() || TRY_CONVERT(value, result, false)) return result;
    return std::nullopt;
}

}  // namespace LayerFormat

}  // namespace Ostrik
