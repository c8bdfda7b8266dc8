#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Credentials: texts in the preferences, encrypted under a key of this installation that only its user can read.
/// Test for, delete and flush them through `Preferences`.
class ProtectedStore {
public:
    /// Also accepts a value that was stored plain. One that was tampered with, or whose key is lost, gives a warning
    /// and the fallback.
    static std::string get_string(std::string_view key, std::string_view fallback = {});
    static void set_string(std::string_view key, std::string_view value);
};

}  // namespace Engine
