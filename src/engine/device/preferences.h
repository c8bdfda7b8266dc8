#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"

namespace Engine {

ENGINE_ENUM(PreferenceType, Int, Float, String);

/// Small values that outlast the process. Reading a key as another type than it was written gives the fallback.
/// Changes reach the disk at `flush`, which the main loop calls on pause and quit. Main thread only.
class Preferences {
public:
    static int get_int(std::string_view key, int fallback = 0);
    static float get_float(std::string_view key, float fallback = 0);
    static std::string get_string(std::string_view key, std::string_view fallback = {});

    static void set_int(std::string_view key, int value);
    static void set_float(std::string_view key, float value);
    static void set_string(std::string_view key, std::string_view value);

    static bool has_key(std::string_view key);
    static void delete_key(std::string_view key);
    static void delete_all();
    static std::map<std::string, PreferenceType> Keys();

    /// Writes the file if anything changed and a data folder is open. False, with an error logged, when that fails.
    static bool flush();
    /// Drops what is not flushed and reads the file again. A damaged one is reported and kept aside, and its sound
    /// entries are used.
    static void reload();
};

}  // namespace Engine
