/*
 * Keeps one table of loaded assets, keyed by path plus the kind's extension, and fills it on
 * demand. A load tries the table, then looks for the kind's file, makes the asset and hands it to
 * `add`, which stores it. `load` wraps this and turns an exception into a logged error and null.
 */
#include "engine/assets/resources.h"

#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/template.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Asset>>& assets() {
    static std::unordered_map<std::string, std::shared_ptr<Asset>> s_assets;
    return s_assets;
}

std::vector<const AssetKind*>& kinds() {
    static std::vector<const AssetKind*> s_kinds = {&DataAsset::KIND, &TextAsset::KIND, &Template::KIND};
    return s_kinds;
}

std::string key_of(const AssetKind& kind, std::string_view path) {
    return fmt::format("{}{}", path, kind.extension);
}

// An asset enters the table only once it is made, so if making it led back to the same file, the
// loads would recurse without end; the set of files in the making stops that. A file leaves the
// set on failure too, so that a later load can try again.
std::shared_ptr<Asset> make_without_cycle(const AssetKind& kind, const std::string& file) {
    static std::set<std::string> s_being_made;
    if (!s_being_made.insert(file).second) throw Error(fmt::format("{} refers to itself", file));
    try {
        auto asset = kind.make(file);
        s_being_made.erase(file);
        return asset;
    } catch (...) {
        s_being_made.erase(file);
        throw;
    }
}

}  // namespace

Ref<Asset> Resources::load(const AssetKind& kind, std::string_view path) {
    try {
        return load_or_throw(kind, path);
    } catch (const std::exception& error) {
        Console::error(error.what());
        return nullptr;
    }
}

Ref<Asset> Resources::load_or_throw(const AssetKind& kind, std::string_view path) {
    if (const auto loaded = assets().find(key_of(kind, path)); loaded != assets().end()) return loaded->second;
    const auto file = kind.find_file(path);
    // Absence is not remembered: the next call looks for the file again.
    if (!file) return nullptr;

    const auto asset = make_without_cycle(kind, *file);
    add(kind, path, asset);
    return asset;
}

bool Resources::is_loaded(const AssetKind& kind, std::string_view path) {
    return assets().contains(key_of(kind, path));
}

void Resources::add(const AssetKind& kind, std::string_view path, std::shared_ptr<Asset> asset) {
    deref(asset).set_asset_path(path);
    // Stored before `on_loaded` runs, so that a load of the same path from inside the hook finds
    // it.
    assets()[key_of(kind, path)] = asset;
    asset->on_loaded();
}

void Resources::unload(const AssetKind& kind, std::string_view path) {
    // Held until the function ends, so the entry has already left the table when this reference is
    // released.
    const auto unloaded = assets().extract(key_of(kind, path));
}

void Resources::add_kind(const AssetKind& kind) {
    // Kinds are compared by address and kept as pointers, so a kind must outlive its use here.
    if (std::ranges::find(kinds(), &kind) == kinds().end()) kinds().push_back(&kind);
}

const std::vector<const AssetKind*>& Resources::Kinds() {
    return kinds();
}

}  // namespace Engine
