/*
 * Parses hexadecimal colour text, refusing other lengths and stray characters.
 */
#include "engine/core/geometry.h"

#include <charconv>

namespace Engine {

std::optional<Color> Color::from_hex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;

    unsigned bits = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // For "FF000080" the shift leaves 0xFF0000, and the low byte 0x80 gives alpha 128/255.
    return text.size() == 6 ? from_rgb(bits) : from_rgb(bits >> 8, (bits & 255) / 255.0f);
}

}  // namespace Engine
