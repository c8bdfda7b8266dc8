/*
 * Unpacks packs into folders by group and version, and adds each folder to ContentFiles as a root
 * once its files match their hashes. The set of mounted folders records which roots were added, so
 * a mounted pack is not hashed again and its root can be taken away later. Installing clears the
 * group, writes under a temporary name, renames and then mounts.
 */
#include "engine/assets/catalogue/pack_cache.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/assets/content_files.h"
#include "engine/device/folders.h"

namespace Engine {
namespace {

std::set<Path> s_mounted;

Path cache_folder() {
    return Folders::Cache() / "packs";
}

Path folder_of(const Pack& pack) {
    return cache_folder() / pack.group / pack.version;
}

bool is_whole(const Pack& pack) {
    return std::ranges::all_of(pack.files, [&](const Pack::File& file) {
        // A file that cannot be read counts the same as a damaged one.
        const auto contents = Files::read_bytes(folder_of(pack) / file.name);
        return contents && file.is_matched_by(*contents);
    });
}

}  // namespace

bool PackCache::mount(const Pack& pack) {
    if (!Folders::IsOpen()) return false;
    const Path folder = folder_of(pack);
    if (s_mounted.contains(folder)) return true;
    if (!is_whole(pack)) return false;
    s_mounted.insert(folder);
    ContentFiles::add_root(folder);
    return true;
}

void PackCache::unmount_all() {
    for (const Path& folder : std::exchange(s_mounted, {})) ContentFiles::remove_root(folder);
}

void PackCache::install(const Pack& pack, ByteView contents) {
    remove(pack);
    // No version starts with a dot. The hashes guard against what a power cut may leave, so nothing waits for the disk.
    const Path partial = folder_of(pack).replace_filename(".partial");
    // Until the move below, a write that fails halfway leaves nothing under the version's own
    // name.
    for (const Pack::File& file : pack.files) {
        Files::write(partial / file.name, as_text(contents.first(file.size))).or_throw();
        contents = contents.subspan(file.size);
    }
    Files::move(partial, folder_of(pack)).or_throw();
    // Mounting reads the files back from the new folder and hashes them, which also proves the
    // write.
    if (!mount(pack)) throw FileError(folder_of(pack).string() + " does not hold what was written to it");
}

void PackCache::remove(const Pack& pack) {
    if (!Folders::IsOpen()) return;
    const Path versions = folder_of(pack).parent_path();
    // Versions of a group share a parent folder: for packs/ui/7 it is packs/ui. Their roots are
    // withdrawn before the files are deleted.
    std::erase_if(s_mounted, [&](const Path& folder) {
        if (folder.parent_path() != versions) return false;
        ContentFiles::remove_root(folder);
        return true;
    });
    Files::remove_tree(versions).or_log();
}

void PackCache::remove_all() {
    unmount_all();
    if (Folders::IsOpen()) Files::remove_tree(cache_folder()).or_log();
}

}  // namespace Engine
