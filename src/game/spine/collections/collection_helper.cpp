/*
 * Looks up a member of a decoded object by kind, searches nested arguments for text, and reports
 * failed list checks. Failures go through report, whose constant false lets a caller log and
 * answer in one expression.
 */
#include "game/spine/collections/collection_helper.h"

#include "engine/core/data/json.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {

bool CollectionHelper::try_get_object(const Engine::Value& map, std::string_view key,
                                      bool (Engine::Value::*is_wanted)() const, Engine::Value& value,
                                      bool show_errors) {
    // Cleared first, so a failed lookup never leaves an older value behind. A value that is no map
    // fails silently, even with show_errors.
    value = {};
    if (!map.IsMap()) return false;

    const Engine::Value* member = map.Members().get(key);
    if (member && (member->*is_wanted)()) {
        value = *member;
        return true;
    }
    const auto* complaint = member ? "CollectionHelper: Invalid {0}: {1}" : "CollectionHelper: Missing {0}: {1}";
    return show_errors && report(Engine::format(complaint, key, Engine::Json::write(map)));
}

std::optional<std::string> CollectionHelper::get_string(const Engine::Args& args, int offset) {
    int passed = 0;
    // Only texts on this level raise passed: with offset 2, the third is returned, while -1 and 0
    // both give the first. Nested lists are searched from their own start.
    for (const Engine::Arg& argument : args) {
        if (const auto* nested = argument.Nested()) {
            if (auto text = get_string(*nested, 0)) return text;
        } else if (auto text = argument.as<std::string>(); text && passed++ >= offset) {
            return text;
        }
    }
    return std::nullopt;
}

bool CollectionHelper::have_distinct_ids(const IUnique& a, const IUnique& b) {
    return a.UniqueID() != b.UniqueID() ||
           report(fmt::format("CollectionHelper: List contains duplicate IDs. [{}] and [{}] have same UniqueID [{}]",
                              a.EditorDisplayName(), b.EditorDisplayName(), a.UniqueID()));
}

bool CollectionHelper::report(std::string_view error) {
    Ostrik::DebugManager::log_error(error);
    return false;
}

}  // namespace Trel
