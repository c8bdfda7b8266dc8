// What is stored under several keys, and the operations on keys themselves.

#include "engine/core/numbers.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_data.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"

namespace Trel {
namespace {

using Engine::Vec3;
using Ostrik::DebugManager;
using Key = SaveSystem::Key;

// These suffixes are part of every stored name, so changing one makes existing saves unreadable
// under it. They chain: the position of "hero" is kept as "heroTX", "heroTY" and "heroTZ", and a
// bit array "flags" keeps its length in "flagslen".
constexpr Key BIT_ARRAY_SAVE_KEY_SUFFIX = "len";
constexpr Key POSITION_SAVE_KEY_SUFFIX = "T", ROTATION_SAVE_KEY_SUFFIX = "R", SCALE_SAVE_KEY_SUFFIX = "S";
constexpr Key VECTOR3_X_SAVE_KEY_SUFFIX = "X", VECTOR3_Y_SAVE_KEY_SUFFIX = "Y", VECTOR3_Z_SAVE_KEY_SUFFIX = "Z";
// Indexed by axis number, so the order has to match the x, y, z order of Vec3's operator[].
constexpr std::array AXIS_SUFFIXES = {VECTOR3_X_SAVE_KEY_SUFFIX, VECTOR3_Y_SAVE_KEY_SUFFIX, VECTOR3_Z_SAVE_KEY_SUFFIX};
constexpr int CHUNK_BITS = 32;

/// An empty key stays empty.
std::string suffixed(Key key, Key suffix) {
    // Without this an empty key would turn into a usable one such as "X", and the key check in the
    // getters and setters would no longer see that it was empty.
    return key.empty() ? "" : fmt::format("{}{}", key, suffix);
}

// Pads to at least two digits: chunk 3 of "flags" is "flags03", chunk 100 is "flags100".
std::string chunk_key(Key key, int chunk) {
    return fmt::format("{}{:02}", key, chunk);
}

int stored_bit_count(Key key) {
    return SaveSystem::get_int(suffixed(key, BIT_ARRAY_SAVE_KEY_SUFFIX));
}

// Rounds up: 1 and 32 bits need one chunk, 33 need two, and zero or a negative count needs none.
// Subtracting before the division, rather than adding 31, cannot overflow for a large count.
int chunk_count(int bit_count) {
    return bit_count < 1 ? 0 : (bit_count - 1) / CHUNK_BITS + 1;
}

using Pieces = std::vector<std::pair<std::string, SaveKeyType>>;

/// The keys that a composite value is made of; none for a plain one.
Pieces pieces_of(Key key, SaveKeyType type) {
    using enum SaveKeyType;
    // Lists one level only. A Transform gives three Vector3 pieces, and has_key and delete_key
    // call themselves on each, which brings them down to nine floats.
    Pieces pieces;
    if (type == Vector3) {
        for (const Key axis : AXIS_SUFFIXES) pieces.emplace_back(suffixed(key, axis), Float);
    }
    if (type == Position || type == Transform) pieces.emplace_back(suffixed(key, POSITION_SAVE_KEY_SUFFIX), Vector3);
    if (type == Rotation || type == Transform) pieces.emplace_back(suffixed(key, ROTATION_SAVE_KEY_SUFFIX), Vector3);
    if (type == Scale || type == Transform) pieces.emplace_back(suffixed(key, SCALE_SAVE_KEY_SUFFIX), Vector3);
    // A length below 1 gives no pieces, so has_key answers false for an empty bit array.
    if (type == BitArray && stored_bit_count(key) > 0) {
        for (int chunk = 0; chunk < chunk_count(stored_bit_count(key)); ++chunk)
            pieces.emplace_back(chunk_key(key, chunk), Int);
        pieces.emplace_back(suffixed(key, BIT_ARRAY_SAVE_KEY_SUFFIX), Int);
    }
    return pieces;
}

/// Calls `use` with the map of a plain type and gives its answer; false for any other type.
template <class Use>
bool with_map(SaveData& data, SaveKeyType type, Use use) {
    // Bool, Enum and Int share one map, so the same key used for two of them names a single entry.
    switch (type) {
        case SaveKeyType::Bool:
        case SaveKeyType::Enum:
        case SaveKeyType::Int: return use(data.int_map);
        case SaveKeyType::Float: return use(data.float_map);
        case SaveKeyType::Double: return use(data.double_map);
        case SaveKeyType::String: return use(data.string_map);
        // Composite types have no map of their own. delete_key relies on this doing nothing for
        // them once their pieces are gone.
        default: return false;
    }
}

void reject(std::string_view operation, SavePatchType patch_type) {
    DebugManager::log_error(fmt::format("SaveSystem: {} does not support SavePatchType {}", operation, patch_type));
}

// Works in double so that two large ints add up without overflow; patch_number brings the result
// back into range. Patch types without a numeric meaning here give nullopt, which the caller turns
// into a logged error.
std::optional<double> combine(double old_value, double new_value, SavePatchType patch_type) {
    switch (patch_type) {
        case SavePatchType::CopyOld: return old_value;
        case SavePatchType::Addative: return old_value + new_value;
        case SavePatchType::Max: return std::max(old_value, new_value);
        case SavePatchType::Min: return std::min(old_value, new_value);
        default: return std::nullopt;
    }
}

// Folds the old key's number into the new key, then deletes the old key. With 5 under the old key
// and 3 under the new one, Addative stores 8. As the old key is then gone, running the same patch
// again stops at the first check and does not add twice.
template <class Number>
void patch_number(std::string_view operation, SaveKeyType type, Number (*get)(Key, Number), void (*set)(Key, Number),
                  Key old_key, Key new_key, SavePatchType patch_type) {
    if (!SaveSystem::has_key(old_key, type)) return;
    // A missing new key counts as 0, so Max of an old -5 and no new value gives 0. The result is
    // clamped before the cast: two ints of 2,000,000,000 add up to 4,000,000,000 and are stored as
    // 2,147,483,647. The lower bound is lowest(), because min() of a floating type is its smallest
    // positive value.
    const auto combined = combine(get(old_key, 0), get(new_key, 0), patch_type);
    // Leaves before anything is written or deleted, so both keys keep their values.
    if (!combined) return reject(operation, patch_type);

    using Limits = std::numeric_limits<Number>;
    set(new_key, static_cast<Number>(std::clamp<double>(*combined, Limits::lowest(), Limits::max())));
    SaveSystem::delete_key(old_key, type);
}

}  // namespace

// Rebuilds the array from its length entry and its 32-bit chunks. The result is as long as the
// larger of the stored length and default_size, and default_value remains in the positions that no
// stored chunk covers.
std::vector<bool> SaveSystem::get_bit_array(Key key, int default_size, bool default_value) {
    if (!is_valid(key, "SaveSystem: save_key_prefix for bit_array is invalid")) return {};

    const int stored = stored_bit_count(key);
    // The 0 keeps a negative length from being converted to a huge unsigned size.
    std::vector<bool> bits(std::max({stored, default_size, 0}), default_value);
    for (int chunk = 0; chunk < chunk_count(stored); ++chunk) {
        // Undoes the cast in set_bit_array: a chunk with only bit 31 set is stored as the int
        // -2147483648.
        const auto word = static_cast<std::uint32_t>(get_int(chunk_key(key, chunk)));
        const std::size_t first = chunk * CHUNK_BITS;
        // Shifts before masking, so bit 0 of the word is the chunk's first element. The size test
        // ends a last chunk that is only partly used.
        for (int bit = 0; bit < CHUNK_BITS && first + bit < bits.size(); ++bit) bits[first + bit] = word >> bit & 1;
    }
    return bits;
}

// Stores the length, then one int for each 32 bits. For 40 bits with numbers 0 and 33 set, "flags"
// gives "flagslen" = 40, "flags00" = 1 and "flags01" = 2, since 33 is bit 1 of the second chunk.
void SaveSystem::set_bit_array(Key key, const std::vector<bool>& bits) {
    if (!is_valid(key, "SaveSystem: save_key_prefix is invalid")) return;

    const int count = static_cast<int>(bits.size());
    set_int(suffixed(key, BIT_ARRAY_SAVE_KEY_SUFFIX), count);
    for (int chunk = 0; chunk < chunk_count(count); ++chunk) {
        // Starts at zero, so the unused high bits of a partly filled last chunk are stored as 0.
        std::uint32_t word = 0;
        const int first = chunk * CHUNK_BITS;
        for (int bit = 0; bit < CHUNK_BITS && first + bit < count; ++bit)
            word |= std::uint32_t{bits[first + bit]} << bit;
        set_int(chunk_key(key, chunk), static_cast<int>(word));
    }
}

// Each axis falls back on its own: if only "X" is stored, y and z come from default_value.
Vec3 SaveSystem::get_vector3(Key key, Vec3 default_value) {
    Vec3 vector;
    for (int axis = 0; axis < 3; ++axis)
        vector[axis] = get_float(suffixed(key, AXIS_SUFFIXES[axis]), default_value[axis]);
    return vector;
}

Vec3 SaveSystem::get_position(Key key, Vec3 default_value) {
    return get_vector3(suffixed(key, POSITION_SAVE_KEY_SUFFIX), default_value);
}

Vec3 SaveSystem::get_rotation(Key key, Vec3 default_value) {
    return get_vector3(suffixed(key, ROTATION_SAVE_KEY_SUFFIX), default_value);
}

Vec3 SaveSystem::get_scale(Key key, Vec3 default_value) {
    return get_vector3(suffixed(key, SCALE_SAVE_KEY_SUFFIX), default_value);
}

void SaveSystem::set_vector3(Key key, Vec3 vector) {
    // Stops once here instead of passing three empty keys to set_float. An empty key given to
    // set_position, set_rotation or set_scale also ends here, because suffixed leaves it empty.
    if (key.empty()) return;
    for (int axis = 0; axis < 3; ++axis) set_float(suffixed(key, AXIS_SUFFIXES[axis]), vector[axis]);
}

void SaveSystem::set_position(Key key, Vec3 position) {
    set_vector3(suffixed(key, POSITION_SAVE_KEY_SUFFIX), position);
}

void SaveSystem::set_rotation(Key key, Vec3 rotation) {
    set_vector3(suffixed(key, ROTATION_SAVE_KEY_SUFFIX), rotation);
}

void SaveSystem::set_scale(Key key, Vec3 scale) {
    set_vector3(suffixed(key, SCALE_SAVE_KEY_SUFFIX), scale);
}

// Applies the saved position to the object. An axis without a saved value comes from
// default_transform, or is 0 if there is none.
void SaveSystem::get_position(Key key, const Placed& transform, const Placed& default_transform) {
    if (!transform) return DebugManager::log_error("SaveSystem: transform is invalid");
    transform->set_position(get_position(key, default_transform ? default_transform->Position() : Vec3(0)));
}

void SaveSystem::get_rotation(Key key, const Placed& transform, const Placed& default_transform) {
    if (!transform) return DebugManager::log_error("SaveSystem: transform is null");
    transform->set_euler_angles(get_rotation(key, default_transform ? default_transform->EulerAngles() : Vec3(0)));
}

// Falls back to 1 rather than 0, so an object with no saved scale is not shrunk to nothing.
void SaveSystem::get_scale(Key key, const Placed& transform, const Placed& default_transform) {
    if (!transform) return DebugManager::log_error("SaveSystem: transform is null");
    transform->set_local_scale(get_scale(key, default_transform ? default_transform->LocalScale() : Vec3(1)));
}

// Passing the same object as transform and default_transform leaves the parts without saved values
// as they are. A null transform is logged once for each of the three parts.
void SaveSystem::get_transform(Key key, const Placed& transform, const Placed& default_transform) {
    get_position(key, transform, default_transform);
    get_rotation(key, transform, default_transform);
    get_scale(key, transform, default_transform);
}

// A null transform is skipped without a log entry, unlike in the getters, and the stored value
// stays.
void SaveSystem::set_position(Key key, const Placed& transform) {
    if (transform) set_position(key, transform->Position());
}

void SaveSystem::set_rotation(Key key, const Placed& transform) {
    if (transform) set_rotation(key, transform->EulerAngles());
}

void SaveSystem::set_scale(Key key, const Placed& transform) {
    if (transform) set_scale(key, transform->LocalScale());
}

void SaveSystem::set_transform(Key key, const Placed& transform) {
    set_position(key, transform);
    set_rotation(key, transform);
    set_scale(key, transform);
}

// A composite counts as present only if each of its pieces does: a Transform that lacks just
// "heroSZ" is reported as missing.
bool SaveSystem::has_key(Key key, SaveKeyType type) {
    if (!is_valid(key)) return false;
    const auto pieces = pieces_of(key, type);
    if (pieces.empty()) return with_map(contents(), type, [&](const auto& map) { return map.contains(key); });
    return std::ranges::all_of(pieces, [](const auto& piece) { return has_key(piece.first, piece.second); });
}

void SaveSystem::delete_key(Key key, SaveKeyType type) {
    if (!is_valid(key)) return;
    // pieces_of has built the full list before the first deletion, so removing a bit array's
    // length cannot cut the loop short.
    for (const auto& [piece, piece_type] : pieces_of(key, type)) delete_key(piece, piece_type);
    with_map(contents(), type, [&](auto& map) { return map.erase(key); });
}

// Removes each entry whose key contains the text anywhere, not just at the start, whatever its
// type. "quest_{0}" is searched as "quest_", which matches "quest_1" and also "old_quest_1".
void SaveSystem::delete_matching_keys(Key partial_key) {
    const auto text = StringHelper::remove(partial_key, {"{0}", "{1}", "{2}", "{3}"});
    // Has to come before the erasing, because an empty text is found at position 0 of any key and
    // would match the whole store.
    if (!is_valid(text)) return;

    const auto erase_matches = [&](auto& map) {
        for (auto entry = map.begin(); entry != map.end();) {
            // Continues from the iterator that erase returns, since the erased one can no longer
            // be advanced.
            entry = entry->first.find(text) == text.npos ? std::next(entry) : map.erase(entry);
        }
    };
    erase_matches(contents().int_map);
    erase_matches(contents().float_map);
    erase_matches(contents().double_map);
    erase_matches(contents().string_map);
}

void SaveSystem::patch_int(Key old_key, Key new_key, SavePatchType patch_type) {
    patch_number("patch_int", SaveKeyType::Int, get_int, set_int, old_key, new_key, patch_type);
}

void SaveSystem::patch_float(Key old_key, Key new_key, SavePatchType patch_type) {
    patch_number("patch_float", SaveKeyType::Float, get_float, set_float, old_key, new_key, patch_type);
}

void SaveSystem::patch_double(Key old_key, Key new_key, SavePatchType patch_type) {
    patch_number("patch_double", SaveKeyType::Double, get_double, set_double, old_key, new_key, patch_type);
}

// And and Or combine both keys, while CopyOld overwrites the new one. Without an old key nothing
// happens, so the new value survives a repeated patch.
void SaveSystem::patch_bool(Key old_key, Key new_key, SavePatchType patch_type) {
    if (!has_key(old_key, SaveKeyType::Bool)) return;
    switch (patch_type) {
        case SavePatchType::CopyOld: set_bool(new_key, get_bool(old_key)); break;
        case SavePatchType::And: set_bool(new_key, get_bool(old_key) && get_bool(new_key)); break;
        case SavePatchType::Or: set_bool(new_key, get_bool(old_key) || get_bool(new_key)); break;
        // Returns before the deletion below, so an unsupported patch type does not lose the old
        // value.
        default: return reject("patch_bool", patch_type);
    }
    delete_key(old_key, SaveKeyType::Bool);
}

void SaveSystem::patch_string(Key old_key, Key new_key, SavePatchType patch_type) {
    if (!has_key(old_key, SaveKeyType::String)) return;
    if (patch_type != SavePatchType::CopyOld) return reject("patch_string", patch_type);
    set_string(new_key, get_string(old_key));
    delete_key(old_key, SaveKeyType::String);
}

// Picks the patch method by the kind of value; the type info serves only to name the type in the
// error message.
void SaveSystem::patch_as(SaveKeyType kind, const std::type_info& type, Key old_key, Key new_key,
                          SavePatchType patch_type) {
    switch (kind) {
        case SaveKeyType::Int: return patch_int(old_key, new_key, patch_type);
        case SaveKeyType::Float: return patch_float(old_key, new_key, patch_type);
        case SaveKeyType::Double: return patch_double(old_key, new_key, patch_type);
        case SaveKeyType::Bool: return patch_bool(old_key, new_key, patch_type);
        // Passes CopyOld whatever was asked for, so a string patched through here is not rejected
        // for its patch type.
        case SaveKeyType::String: return patch_string(old_key, new_key, SavePatchType::CopyOld);
        // A Vector3 is also copied whatever the patch type. Deleting by kind removes its three
        // floats.
        case SaveKeyType::Vector3: set_vector3(new_key, get_vector3(old_key)); return delete_key(old_key, kind);
        default: DebugManager::log_error("SaveSystem: patch_key type not supported: " + Engine::type_name(type));
    }
}

}  // namespace Trel
