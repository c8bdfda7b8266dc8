#pragma once

#include "engine/assets/catalogue/pack.h"

namespace Engine {

/// The downloaded packs, each unpacked in a folder of the cache. One becomes a content root once it is found whole.
class PackCache {
public:
    /// Checks every file against its hash the first time.
    static bool mount(const Pack& pack);
    static void unmount_all();

    /// Replaces any other version of the group. `contents` must match the pack. Throws `FileError`.
    static void install(const Pack& pack, ByteView contents);
    static void remove(const Pack& pack);
    static void remove_all();
};

}  // namespace Engine
