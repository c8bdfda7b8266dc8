/*
 * Turns the four maps of a save into one run of bytes and back. BodyWriter appends each section,
 * and BodyReader takes bytes off the front of a view that shrinks as it goes. The format has no
 * tags or offsets, so both sides must agree on the order of sections and on the width of each
 * number. Reading trusts no count or length before checking it against the body, and every format
 * error ends in from_body as an empty result.
 */
#include "game/spine/saving/save_data.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

/// No entry with a key of four characters or more is shorter, so a larger count means a garbled body.
constexpr std::size_t ENTRY_SIZE_MIN = 12;

// A char with its high bit set becomes a unit of 0x80 or more whether char is signed or not, so
// the test also holds for the bytes of UTF-8 text.
bool is_ascii(char16_t unit) {
    return unit < 0x80;
}

class BodyWriter {
public:
    // An int map with only "coin" = 5 takes 16 bytes: the count 1, the value 5, the key length 4
    // and the four letters. The two loops must visit the map in the same order, since a value and
    // its key are matched by position alone.
    template <class T>
    void write_section(const SaveMap<T>& map) {
        write(static_cast<std::int32_t>(map.size()));
        for (const auto& entry : map) write(entry.second);
        for (const auto& entry : map) write(entry.first);
    }

    Engine::Bytes bytes;

private:
    template <class Number>
    void write(Number number) {
        const auto raw = std::bit_cast<std::array<std::uint8_t, sizeof number>>(number);
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }

    void write(const std::string& text) {
        // For pure ASCII the number of bytes equals the number of UTF-16 units, so the text can be
        // copied without conversion.
        if (std::ranges::all_of(text, is_ascii)) {
            write(static_cast<std::int32_t>(text.size()));
            bytes.insert(bytes.end(), text.begin(), text.end());
            return;
        }
        const auto units = Engine::to_utf16(text);
        write(static_cast<std::int32_t>(units.size()));
        // The length counts units, not UTF-8 bytes: "é" is two bytes in memory but is written as
        // length 1 and one '?'.
        for (const char16_t unit : units) bytes.push_back(is_ascii(unit) ? unit : '?');
    }
};

class BodyReader {
public:
    // A body of 1200 bytes allows at most 100 entries in a section.
    explicit BodyReader(Engine::ByteView body) : m_rest(body), m_count_max(body.size() / ENTRY_SIZE_MIN) {}

    template <class T>
    void read_section(SaveMap<T>& map, std::string_view description) {
        const auto count = read<std::int32_t>();
        // The check comes before the vector is made, so a garbled count cannot ask for a huge
        // allocation. cmp_greater compares the signed count with the unsigned limit without
        // converting either.
        if (count < 0 || std::cmp_greater(count, m_count_max)) {
            throw Engine::FormatError(
                fmt::format("populate_dictionary : Invalid num_save_values [{}] for {}", count, description));
        }
        std::vector<T> values(count);
        for (T& value : values) value = read<T>();
        // The keys follow in the order of the values. A repeated key keeps its last value.
        for (T& value : values) map.insert_or_assign(read<std::string>(), std::move(value));
    }

private:
    Engine::ByteView take(std::int64_t count) {
        if (count < 0 || count > std::ssize(m_rest)) throw Engine::FormatError("The save data ends too early");
        // Returns the first count bytes and moves the rest forward in one step; the check above
        // keeps both subviews in range.
        return std::exchange(m_rest, m_rest.subspan(count)).first(count);
    }

    template <class T>
    T read() {
        T value{};
        if constexpr (std::same_as<T, std::string>) {
            for (const std::uint8_t byte : take(read<std::int32_t>()))
                value += is_ascii(byte) ? static_cast<char>(byte) : '?';
        } else {
            // The bytes are copied out because a number may start at any offset in the body,
            // aligned or not.
            std::memcpy(&value, take(sizeof value).data(), sizeof value);
            // The store refuses to hold one, so no save that it wrote has one.
            if (!std::isfinite(value)) throw Engine::FormatError("The save data holds a number that is not finite");
        }
        return value;
    }

    Engine::ByteView m_rest;
    std::size_t m_count_max;
};

}  // namespace

Engine::Bytes SaveData::to_body() const {
    BodyWriter writer;
    writer.write_section(int_map);
    writer.write_section(float_map);
    writer.write_section(double_map);
    writer.write_section(string_map);
    // A member of a local is not moved on return by itself; without std::move the whole body would
    // be copied.
    return std::move(writer.bytes);
}

// The sections must be read in the order in which to_body writes them. The descriptions serve only
// the error message.
std::optional<SaveData> SaveData::from_body(Engine::ByteView body) {
    try {
        SaveData data;
        BodyReader reader(body);
        reader.read_section(data.int_map, "dictionary of type System.Int32");
        reader.read_section(data.float_map, "dictionary of type System.Single");
        reader.read_section(data.double_map, "dictionary of type System.Double");
        reader.read_section(data.string_map, "string dictionary");
        return data;
    } catch (const Engine::FormatError& error) {
        Ostrik::DebugManager::log_error("SaveStateExporter", error.what());
        return std::nullopt;
    }
}

}  // namespace Trel
