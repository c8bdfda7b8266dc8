#pragma once

#include <filesystem>

namespace Engine {

/// Where the program keeps what it writes.
class Folders {
public:
    /// Creates the data folder if need be, makes it and all that the process writes from then on private, and locks
    /// it for as long as the process lives. Throws `Error`, with a message fit for the player, when it cannot be used
    /// or another process has it.
    static void open(const std::filesystem::path& data_folder);
    /// Every file and folder that the process creates from now on is its user's alone (0600, 0700), whatever the
    /// umask it was started with: the data folder holds saves, keys and session tokens, and libraries create files
    /// in it too.
    static void keep_private();
    static void close();
    static bool IsOpen();

    /// The folder `name` in the user's data home.
    static std::filesystem::path default_data_folder(const std::string& name);

    /// Absolute: the persistent data folder, which is the internal storage too. Throws `Error` before `open`.
    static const std::filesystem::path& Data();
    /// For what can be fetched again.
    static std::filesystem::path Cache();
    /// The folder of the running executable.
    static std::filesystem::path Program();
};

}  // namespace Engine
