#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/core/time/date_time.h"

namespace Engine {
class SceneObject;
}

namespace Ostrik {
struct StatusAnswer;
}

namespace Trel {

struct SaveData;

ENGINE_ENUM(SaveKeyType, BitArray, Bool, Double, Enum, Float, Int, Position, Rotation, Scale, String, Transform,
            Vector3);
ENGINE_ENUM(SavePatchType, CopyOld, Addative, Max, Min, And, Or);

/// The one store of all progress: ints, floats, doubles and texts by key, from which the other types are made.
/// A bad key or value is logged and changes nothing. Reading and rewriting a key allocate nothing.
class SaveSystem {
public:
    using Key = std::string_view;
    using Placed = Engine::Ref<Engine::SceneObject>;

    static constexpr std::string_view SAVE_FILE_NAME_DEFAULT = "VorskZuvoSave";
    static constexpr std::string_view SAVE_FILE_NAME_SEED = "VorskZuvoSeed";
    static constexpr std::string_view SAVE_FILE_NAME_STATUS_REPORT = "VorskZuvoShare";
    static constexpr std::string_view SAVE_FILE_NAME_DECRYPTED = "VorskZuvoSaveDecrypted";
    static constexpr std::string_view SAVE_FILE_NAME_SEED_DECRYPTED = "VorskZuvoSeedDecrypted";

    /// The name of the setting.
    static constexpr std::string_view ENCRYPTION_KEY = "save.encryption_key";

    static inline Engine::Event<> on_save_system_load_started_event;
    /// Whatever the outcome.
    static inline Engine::Event<> on_save_system_load_finished_event;

    // The store and its file

    /// Loads the game. `save_validator` says after each load whether what was loaded may be kept.
    static void setup(Engine::Delegate<bool()> save_validator = nullptr);

    /// A write has changed something since the last save. Deleting does not count.
    static bool IsDataModified() { return s_is_data_modified; }
    static void set_is_data_modified(bool is_modified) { s_is_data_modified = is_modified; }

    /// While this is false nothing is saved, so that a file that failed to load is never overwritten.
    static bool IsLoadSuccessful() { return s_is_load_successful; }
    static void set_is_load_successful(bool is_successful) { s_is_load_successful = is_successful; }

    static const SaveData& Contents();

    /// From a body without a header, if one is given, or else from the file; no file means a first run.
    /// A failed load of a body leaves the store's contents as they were. A file that cannot be read is set aside
    /// whole, and the game starts anew; where it cannot be moved, it stays, and nothing is saved over it.
    static void load_game_state(std::string_view filename, std::optional<Engine::Bytes> bytes = std::nullopt);
    /// Where the file that could not be read was set aside in this run.
    static const std::optional<std::filesystem::path>& DamagedSaveFile() { return s_damaged_save_file; }
    static void load_seed(const std::filesystem::path& seed_file_path);

    /// The body as written; nothing when there was nothing to save or the file could not be replaced.
    static std::optional<Engine::Bytes> save_game_state(std::string_view filename, bool force_save = false);

    /// Replaces everything, and lifts the ban after a failed load. The file is replaced by the next save.
    static void override_save(const SaveData& data);

    /// Replaces the store and the game's file together. False, with neither changed, when the write fails.
    static bool restore(const SaveData& data);

    /// Deletes the file and empties the store.
    static void delete_all(std::string_view filename);
    static void clear_all();

    /// Between a save file and its JSON form. The store is not touched.
    static void encrypt_save_file(std::string_view source_file_name, std::string_view destination_file_name);
    static void decrypt_save_file(std::string_view source_file_name, std::string_view target_file_name);

    // Values

    static int get_int(Key key, int default_value = 0);
    static float get_float(Key key, float default_value = 0);
    static double get_double(Key key, double default_value = 0);
    static std::string get_string(Key key, std::string_view default_value = {});
    static bool get_bool(Key key, bool default_value = false);
    static Engine::DateTime get_date(Key key, Engine::DateTime default_value = {});
    static Engine::TimeSpan get_time_span(Key key, Engine::TimeSpan default_value = {});

    static void set_int(Key key, int value);
    /// These two refuse NaN and infinity.
    static void set_float(Key key, float value);
    static void set_double(Key key, double value);
    /// What is not ASCII comes back from the file as '?'.
    static void set_string(Key key, std::string_view value);
    static void set_bool(Key key, bool value) { set_int(key, value); }
    static void set_date(Key key, Engine::DateTime date);
    static void set_time_span(Key key, Engine::TimeSpan span);

    static void increment_int(Key key, int amount = 1);
    static void increment_float(Key key, float amount) { set_float(key, get_float(key) + amount); }
    static void increment_double(Key key, double amount) { set_double(key, get_double(key) + amount); }

    /// A key read or written over and over (each tick, say): it keeps where its value lies in the store, and looks
    /// its text up again only once the store may have lost that entry, or, while it was missing, gained any. It reads
    /// and writes as `get_int` and `set_int` (or `get_double` and `set_double`) with its key would.
    template <class T>
    class Entry {
    public:
        Entry() = default;
        explicit Entry(std::string key) : m_key(std::move(key)) {}

        const std::string& SaveKey() const { return m_key; }

        T get(T default_value = {}) const;
        void set(T value);

    private:
        /// Null while the key is missing.
        T* find() const;

        std::string m_key;
        mutable T* m_value = nullptr;
        /// The store's count that the last lookup holds for: of erasures when found, of changes when missing.
        mutable std::uint64_t m_seen = 0;
    };

    template <class Enum>
    static Enum get_enum(Key key, Enum default_value = static_cast<Enum>(-1)) {
        return static_cast<Enum>(get_int(key, static_cast<int>(default_value)));
    }

    template <class Enum>
    static void set_enum(Key key, Enum value) {
        set_int(key, static_cast<int>(value));
    }

    /// At least `default_size` bits; those that were not stored are `default_value`.
    static std::vector<bool> get_bit_array(Key key, int default_size, bool default_value = false);
    static void set_bit_array(Key key, const std::vector<bool>& bits);

    // Vectors and placements: world position, world Euler angles, local scale

    static Engine::Vec3 get_vector3(Key key, Engine::Vec3 default_value = Engine::Vec3(0));
    static Engine::Vec3 get_position(Key key, Engine::Vec3 default_value = Engine::Vec3(0));
    static Engine::Vec3 get_rotation(Key key, Engine::Vec3 default_value = Engine::Vec3(0));
    static Engine::Vec3 get_scale(Key key, Engine::Vec3 default_value = Engine::Vec3(1));
    static void set_vector3(Key key, Engine::Vec3 vector);
    static void set_position(Key key, Engine::Vec3 position);
    static void set_rotation(Key key, Engine::Vec3 rotation);
    static void set_scale(Key key, Engine::Vec3 scale);

    /// These apply what is stored to `transform`.
    static void get_position(Key key, const Placed& transform, const Placed& default_transform = nullptr);
    static void get_rotation(Key key, const Placed& transform, const Placed& default_transform = nullptr);
    static void get_scale(Key key, const Placed& transform, const Placed& default_transform = nullptr);
    static void get_transform(Key key, const Placed& transform, const Placed& default_transform = nullptr);
    static void set_position(Key key, const Placed& transform);
    static void set_rotation(Key key, const Placed& transform);
    static void set_scale(Key key, const Placed& transform);
    static void set_transform(Key key, const Placed& transform);

    // Keys

    static bool has_key(Key key, SaveKeyType type);
    static void delete_key(Key key, SaveKeyType type);

    template <class T>
    static void delete_key(Key key) {
        delete_key(key, key_type_of<T>());
    }

    /// Every key that contains the text anywhere, once "{0}" to "{3}" are taken out of it.
    static void delete_matching_keys(Key partial_key);

    /// These move a value to a new key, combining it with what is there. Without the old key they do nothing.
    static void patch_int(Key old_key, Key new_key, SavePatchType patch_type);
    static void patch_float(Key old_key, Key new_key, SavePatchType patch_type);
    static void patch_double(Key old_key, Key new_key, SavePatchType patch_type);
    static void patch_bool(Key old_key, Key new_key, SavePatchType patch_type);
    static void patch_string(Key old_key, Key new_key, SavePatchType patch_type);
    static void patch_enum(Key old_key, Key new_key, SavePatchType patch_type) {
        patch_int(old_key, new_key, patch_type);
    }

    /// Texts, dates and vectors are copied whatever the patch type.
    template <class T>
    static void patch_key(Key old_key, Key new_key, SaveKeyType save_key_type, SavePatchType patch_type) {
        if (has_key(old_key, save_key_type)) patch_as(key_type_of<T>(), typeid(T), old_key, new_key, patch_type);
    }

private:
    template <class T>
    static constexpr SaveKeyType key_type_of() {
        using enum SaveKeyType;
        if (std::same_as<T, bool>) return Bool;
        if (std::same_as<T, int>) return Int;
        if (std::same_as<T, float>) return Float;
        if (std::same_as<T, double>) return Double;
        if (std::same_as<T, std::string> || std::same_as<T, Engine::DateTime>) return String;
        if (std::same_as<T, Engine::Vec3>) return Vector3;
        if (std::same_as<T, Engine::SceneObject>) return Transform;
        return std::is_enum_v<T> ? Enum : static_cast<SaveKeyType>(-1);
    }

    static void patch_as(SaveKeyType kind, const std::type_info& type, Key old_key, Key new_key,
                         SavePatchType patch_type);
    static SaveData& contents();
    /// Empty contents for a new game once the file is out of the way; nothing when it cannot be moved.
    static std::optional<SaveData> set_aside_damaged_file(std::string_view filename);

    /// Logs `complaint` for an empty key.
    static bool is_valid(Key key, std::string_view complaint = "SaveSystem: save_key is invalid");

    static Ostrik::StatusAnswer on_request_status_listener();
    static void on_clear_status_report_listener();

    static inline Engine::Delegate<bool()> s_save_validator;
    static inline bool s_is_data_modified = false;
    static inline bool s_is_load_successful = false;
    static inline std::optional<std::filesystem::path> s_damaged_save_file;
};

}  // namespace Trel
