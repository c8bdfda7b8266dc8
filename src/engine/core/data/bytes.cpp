/*
 * Converts bytes to and from hexadecimal and Base64 text, and draws random bytes, from which GUIDs
 * are made. Both decoders return nothing for malformed text, while a failure of the random source
 * throws. Empty input converts to empty output in either direction.
 */
#include "engine/core/data/bytes.h"

#include <charconv>

#include <openssl/rand.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string to_hex(ByteView bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) text += {HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]};
    return text;
}

std::optional<Bytes> from_hex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        // Both characters must be used up: "4g" stops after the 4 and is refused. Upper-case
        // digits are accepted.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) return std::nullopt;
    }
    return bytes;
}

std::string to_base64(ByteView bytes) {
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        unsigned group = 0;
        for (std::size_t i = 0; i < count; ++i) group |= bytes[start + i] << (16 - 8 * i);
        // A group of n bytes gives n + 1 digits, then padding: the single byte 0x4D makes the
        // group 0x4D0000, whose leading sixes of bits are 19 and 16, hence "TQ==".
        for (std::size_t i = 0; i < 4; ++i) text += i <= count ? BASE64_DIGITS[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

std::optional<Bytes> from_base64(std::string_view text) {
    Bytes bytes;
    unsigned pending = 0;
    std::size_t bits = 0, digits = 0, padding = 0;
    for (const char character : text) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') continue;
        if (character == '=') {
            ++padding;
            continue;
        }
        const std::size_t digit = BASE64_DIGITS.find(character);
        if (digit == std::string_view::npos || padding > 0) return std::nullopt;
        ++digits;
        // Bits already used are never cleared; they shift out at the top, and the mask below
        // ignores them.
        pending = pending << 6 | digit;
        bits += 6;
        if (bits < 8) continue;
        bits -= 8;
        bytes.push_back(pending >> bits & 255);
    }
    // "TQ" without its padding is refused, since 2 is no multiple of 4.
    if (padding > 2 || (digits + padding) % 4 != 0) return std::nullopt;
    return bytes;
}

Bytes secure_random_bytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw Error("The system gave no random bytes.");
    return bytes;
}

std::string new_guid() {
    Bytes bytes = secure_random_bytes(16);
    // Marks version 4 in the high four bits here, and the variant in the top two of byte 8.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    std::string text = to_hex(bytes);
    // Positions count the dashes already inserted, so they must go in from left to right.
    for (const std::size_t dash : {8, 13, 18, 23}) text.insert(dash, 1, '-');
    return text;
}

}  // namespace Engine
