#pragma once

#include <filesystem>

#include "engine/core/error.h"

namespace Engine {

/// A folder that holds files, none of them the game's: most likely the player's own, given by mistake.
class ForeignFolderError : public Error {
public:
    using Error::Error;
};

/// Where the program keeps what it writes.
class Folders {
public:
    /// Creates the data folder if need be, locks it for as long as the process lives, and makes it, all that it holds
    /// and all that the process writes from then on private (links are not followed). Throws `ForeignFolderError` for
    /// a folder that holds files but none of the game's, and `Error`, with a message fit for the player, when it cannot
    /// be used or another process has it.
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
