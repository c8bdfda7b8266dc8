/*
 * Resolves content names against an ordered list of root folders, where the first root that has a
 * file wins. Reading goes through `find`, so a name that would leave the roots counts as missing.
 * `list` visits the roots in turn and merges what they hold.
 */
#include "engine/assets/content_files.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/device/folders.h"

namespace Engine {
namespace {

/// The latest first.
std::vector<Path>& roots() {
    static std::vector<Path> s_roots = {Folders::Program() / "content", Folders::Program() / "generated"};
    return s_roots;
}

// Rejects any ".." step, even in "a/../b", which would end up inside; "a..b" passes.
bool stays_inside(const Path& name) {
    return name.is_relative() && std::find(name.begin(), name.end(), "..") == name.end();
}

}  // namespace

// Removing first keeps a folder from being listed twice, and moves one that is added again to the
// front.
void ContentFiles::add_root(const Path& folder) {
    remove_root(folder);
    roots().insert(roots().begin(), folder);
}

void ContentFiles::remove_root(const Path& folder) {
    std::erase(roots(), folder);
}

std::optional<Path> ContentFiles::find(std::string_view name) {
    if (!stays_inside(name)) return std::nullopt;
    for (const Path& root : roots()) {
        if (Files::exists(root / name)) return root / name;
    }
    return std::nullopt;
}

std::vector<std::string> ContentFiles::list(std::string_view folder, std::string_view suffix) {
    if (!stays_inside(folder)) return {};
    // The set sorts, and a file present in several roots gives one name.
    std::set<std::string> names;
    for (const Path& root : roots()) {
        const auto files = Files::list(root / folder, fmt::format("*{}", suffix), Files::Depth::Recursive);
        if (!files.or_log()) continue;
        for (const Path& file : *files) names.insert(file.lexically_relative(root).generic_string());
    }
    return {names.begin(), names.end()};
}

std::string ContentFiles::read_text(std::string_view name) {
    const auto file = find(name);
    if (!file) throw FileError(fmt::format("there is no content file {}", name));
    return *Files::read_text(*file);
}

Markup ContentFiles::read_markup(std::string_view name) {
    return Markup::parse(read_text(name), std::string(name));
}

}  // namespace Engine
