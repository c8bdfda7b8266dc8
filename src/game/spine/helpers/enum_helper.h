/*
 * Lists an enumeration's members and converts between enum values, text and arguments. EnumList
 * builds one sorted list per type, and the padding and naming helpers walk it. Lookups that find
 * nothing fall back to -1 or to the caller's default.
 */
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/console.h"
#include "engine/core/data/ordered_map.h"
#include "framework/foundation/logging/log_level.h"

namespace Trel {

/// An enumeration's members, sorted by value. Their names come from `Engine::enum_name`.
class EnumList {
public:
    /// `Invalid` first.
    template <Engine::NamedEnum Enum>
    static const std::vector<Enum>& of() {
        // Built on the first call for each Enum and then shared, so the returned reference and the
        // spans made from it stay valid.
        static const auto s_members = [] {
            auto members = Engine::enum_members<Enum>();
            std::ranges::sort(members);
            return members;
        }();
        return s_members;
    }

    template <Engine::NamedEnum Enum>
    static std::span<const Enum> valid() {
        // Sorting puts -1 in front as long as no member is lower, so one check is enough. SectorID
        // thus starts at 51420, while an enumeration without -1 is returned whole. The enumeration
        // needs at least one member, because front is read.
        return std::span(of<Enum>()).subspan(of<Enum>().front() == static_cast<Enum>(-1) ? 1 : 0);
    }
};

/// For the game's enumerations, in which -1 is `Invalid`.
class EnumHelper {
public:
    /// Takes a member's exact name or a number; anything else is `Invalid`.
    template <Engine::NamedEnum Enum>
    static Enum parse_enum(std::string_view value, bool is_logged = true) {
        return static_cast<Enum>(parse(Engine::EnumTable::of<Enum>(), typeid(Enum), value, is_logged));
    }

    template <class Enum>
    static Enum get_enum(const Engine::Args& args, Enum default_value = static_cast<Enum>(-1)) {
        return args.get(default_value);
    }

    template <class Enum>
    static Enum get_enum(const Engine::Args& args, Enum default_value, bool& is_success) {
        // is_success tells a passed argument that equals the default from one that was not there.
        const auto found = args.find<Enum>();
        is_success = found.has_value();
        return found.value_or(default_value);
    }

    template <class Enum>
    static bool contains_enum(const std::vector<Enum>& list, Enum value) {
        return std::ranges::find(list, value) != list.end();
    }

    template <class Enum>
    static Enum value_or_default_enum(const std::vector<Enum>& list, int index) {
        // A negative index, or one equal to the size, gives -1 instead of reading outside the
        // list.
        return index >= 0 && index < std::ssize(list) ? list[index] : static_cast<Enum>(-1);
    }

    /// Gives every member that has none an entry, `Invalid` too.
    template <class Map>
    static void pad_missing_enums(Map& map, const typename Map::mapped_type& pad_value) {
        // try_emplace leaves existing entries as they are, so only the gaps receive pad_value.
        for (const auto member : EnumList::of<typename Map::key_type>()) map.try_emplace(member, pad_value);
    }

    template <Engine::NamedEnum Enum>
    static void populate_enums(Engine::OrderedMap<Enum, std::string>& names) {
        // Without clearing, try_emplace would keep old names.
        names.clear();
        for (const Enum member : EnumList::of<Enum>()) names.try_emplace(member, Engine::enum_name(member));
    }

    static Engine::LogKind get_log_type(Ostrik::LogLevel level);

private:
    // Works on plain ints, so one body serves all enumerations; type is used only in the log
    // message.
    static int parse(const Engine::EnumTable& table, const std::type_info& type, std::string_view value,
                     bool is_logged);
};

}  // namespace Trel
