#include "engine/device/folders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dirent.h>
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

/// What only the game keeps in its folder, or is given there by those who test it: one of them shows that a folder is
/// the game's, even one whose `.lock` was deleted.
constexpr std::array<const char*, 10> OWN_ENTRIES = {
    ".lock",    "VorskZuvoSave.sav", "VorskZuvoSeed.sav", "preferences.txt", "settings.ini",
    "rconfigs", "QAToolkit",         "device.key",        "FileLogs",        "QVMetricsCache"};

fs::path s_data_folder;
/// The folder itself, and the `.lock` in it that earlier versions look at.
int s_lock = -1, s_lock_file = -1;

/// Locked for the life of the open descriptor, which the system closes when the process ends, however it ends: the
/// lock is never stale, and deleting a file cannot lift it.
int take_lock(const fs::path& folder, const char* name, int flags) {
    const int lock = ::open((folder / name).c_str(), flags | O_CLOEXEC, 0600);
    if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;

    const int error = errno;
    if (lock >= 0) ::close(lock);
    if (error == EWOULDBLOCK) throw Error(fmt::format("another process is using the data folder {}", folder.string()));
    throw Error(fmt::format("cannot use the data folder {}: {}", folder.string(), std::strerror(error)));
}

bool holds_own_entries(const fs::path& folder) {
    std::error_code error;
    return std::ranges::any_of(OWN_ENTRIES, [&](const char* name) { return fs::exists(folder / name, error); });
}

bool holds_nothing(const fs::path& folder) {
    std::error_code error;
    return fs::directory_iterator(folder, error) == fs::directory_iterator() && !error;
}

void make_private(int folder, int depth);

void make_entry_private(int folder, const char* name, int depth) {
    struct stat entry{};
    if (fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(entry.st_mode)) return;
    if (!S_ISDIR(entry.st_mode)) {
        if ((entry.st_mode & 07777) != 0600) fchmodat(folder, name, 0600, AT_SYMLINK_NOFOLLOW);
        return;
    }
    // Opened without following a link, so that one put in place meanwhile leads nowhere.
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return;
    make_private(inner, depth + 1);
    ::close(inner);
}

/// Files 0600 and folders 0700, down the tree from the open `folder`, without following a link out of it.
void make_private(int folder, int depth) {
    constexpr int DEEPEST = 32;
    struct stat own{};
    if (fstat(folder, &own) == 0 && (own.st_mode & 07777) != 0700) fchmod(folder, 0700);
    if (depth > DEEPEST) return;
    const int listed = ::dup(folder);
    DIR* entries = listed < 0 ? nullptr : fdopendir(listed);
    if (!entries) {
        if (listed >= 0) ::close(listed);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        make_entry_private(folder, entry->d_name, depth);
    }
    closedir(entries);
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
    const bool is_new = !data_folder.empty() && fs::create_directories(data_folder, error);
    fs::path folder;
    if (!error) folder = fs::canonical(data_folder, error);
    if (error) throw Error(fmt::format("cannot use the data folder {}: {}", data_folder.string(), error.message()));

    // First the lock, so that a second copy hears of the first whatever the folder holds yet.
    const int lock = take_lock(folder, ".", O_RDONLY | O_DIRECTORY);
    // A folder of the player's own, given by mistake, keeps its mode and gets nothing of ours.
    if (!is_new && !holds_nothing(folder) && !holds_own_entries(folder)) {
        ::close(lock);
        throw ForeignFolderError(fmt::format(
            "the data folder {} holds files that are not the game's: give an empty or a new folder", folder.string()));
    }
    s_lock = lock;
    try {
        s_lock_file = take_lock(folder, ".lock", O_RDWR | O_CREAT);
    } catch (...) {
        close();
        throw;
    }
    // What an earlier version left open to others, or a file copied in with a looser mode.
    make_private(s_lock, 0);
    fs::create_directories(folder / CACHE_FOLDER, error);
    if (error) {
        close();
        throw Error(fmt::format("cannot use the data folder {}: {}", folder.string(), error.message()));
    }
    s_data_folder = folder;
}

void Folders::keep_private() {
    ::umask(S_IRWXG | S_IRWXO);
}

void Folders::close() {
    if (s_lock_file >= 0) ::close(std::exchange(s_lock_file, -1));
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
