#include "engine/device/folders.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* CACHE_FOLDER = "cache";

fs::path s_data_folder;
int s_lock = -1;

/// The system drops the lock when the process ends, however it ends, so none is ever stale.
int take_lock(const fs::path& folder) {
    const int lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;

    const int error = errno;
    if (lock >= 0) ::close(lock);
    if (error == EWOULDBLOCK) throw Error(fmt::format("another process is using the data folder {}", folder.string()));
    throw Error(fmt::format("cannot use the data folder {}: {}", folder.string(), std::strerror(error)));
}

/// A relative HOME would move the data with the working folder, so it counts as unset, as a relative XDG_DATA_HOME
/// does.
fs::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/') return user->pw_dir;
    throw Error("there is no home folder to keep the game's data in");
}

}  // namespace

void Folders::open(const fs::path& data_folder) {
    close();
    keep_private();
    std::error_code error = std::make_error_code(std::errc::invalid_argument);
    if (!data_folder.empty()) fs::create_directories(data_folder / CACHE_FOLDER, error);
    // A folder of an earlier version may still be open to others.
    if (!error) fs::permissions(data_folder, fs::perms::owner_all, error);
    if (error) throw Error(fmt::format("cannot use the data folder {}: {}", data_folder.string(), error.message()));

    const fs::path folder = fs::canonical(data_folder);
    s_lock = take_lock(folder);
    s_data_folder = folder;
}

void Folders::keep_private() {
    ::umask(S_IRWXG | S_IRWXO);
}

void Folders::close() {
    if (IsOpen()) ::close(std::exchange(s_lock, -1));
}

bool Folders::IsOpen() {
    return s_lock >= 0;
}

fs::path Folders::default_data_folder(const std::string& name) {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/') return fs::path(data_home) / name;
    return home_folder() / ".local/share" / name;
}

const fs::path& Folders::Data() {
    if (!IsOpen()) throw Error("Folders: no data folder is open");
    return s_data_folder;
}

fs::path Folders::Cache() {
    return Data() / CACHE_FOLDER;
}

fs::path Folders::Program() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace Engine
