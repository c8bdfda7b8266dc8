/*
 * Carries out file operations over POSIX descriptors and std::filesystem, and reports their
 * failures as a FileStatus with a readable message. Contents go through OpenFile, whose methods
 * return false and leave the reason in errno, so last_failure has to run before another system
 * call replaces it. The rest passes the error codes of std::filesystem to status_of. An atomic
 * write fills a temporary beside the target, flushes it, renames it over the target and flushes
 * the folder; on the way it clears temporaries that dead processes left.
 */
#include "engine/core/files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

FileStatus status_of(std::string_view action, const Path& path, std::error_code error) {
    if (!error) return {};
    return {fmt::format("Cannot {} {}: {}", action, path.string(), error.message()), error};
}

FileStatus last_failure(std::string_view action, const Path& path) {
    return status_of(action, path, {errno, std::generic_category()});
}

// Owns one descriptor. Copying is barred because two owners would close the same number, and the
// second close could hit a file opened since.
class OpenFile {
public:
    OpenFile(const Path& path, int flags, mode_t mode = 0666)
        : m_descriptor(::open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (IsOpen()) close();
    }

    bool IsOpen() const { return m_descriptor >= 0; }

    /// At most `limit` bytes; a file that holds more fails with EFBIG.
    bool read_all(std::string& contents, std::size_t limit = std::string::npos) {
        char block[65536];
        while (true) {
            const ssize_t count = ::read(m_descriptor, block, sizeof block);
            if (count == 0) return true;
            if (count > 0) contents.append(block, count);
            if (count < 0 && errno != EINTR) return false;
            // Tested after the append, on the bytes that really came: with a limit of 100, a first
            // read of 150 fails. errno is set by hand because the read itself succeeded.
            if (contents.size() > limit) {
                errno = EFBIG;
                return false;
            }
        }
    }

    bool status(struct stat& info) const { return ::fstat(m_descriptor, &info) == 0; }

    bool write_all(std::string_view contents) {
        while (!contents.empty()) {
            const ssize_t count = ::write(m_descriptor, contents.data(), contents.size());
            // A write may take only part: if 4096 of 10000 bytes went out, the next round starts
            // with the remaining 5904.
            if (count > 0) contents.remove_prefix(count);
            if (count < 0 && errno != EINTR) return false;
        }
        return true;
    }

    /// Some file systems have nothing to flush for a folder, and say so with EINVAL.
    bool sync() { return ::fsync(m_descriptor) == 0 || errno == EINVAL; }
    // The descriptor becomes -1 before the result is known, so the destructor does not close it
    // again even when this close fails.
    bool close() { return ::close(std::exchange(m_descriptor, -1)) == 0; }

private:
    int m_descriptor;
};

// A bare name such as "log.txt" has an empty parent path, which could be neither created nor
// opened as a folder; "." stands for it.
Path folder_of(const Path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

FileStatus write_directly(const Path& path, std::string_view contents, int flags) {
    if (auto made = Files::create_folder(folder_of(path)); !made) return made;
    OpenFile file(path, O_WRONLY | O_CREAT | flags);
    if (!file.IsOpen() || !file.write_all(contents) || !file.close()) return last_failure("write", path);
    return {};
}

template <class Iterator>
FileResult<std::vector<Path>> list_with(const Path& folder, std::string_view pattern) {
    std::vector<Path> files;
    std::error_code error;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
        const Path& path = entry->path();
        if (matches_wildcard(path.filename().native(), pattern) && Files::exists(path)) files.push_back(path);
    }
    // A missing folder counts as empty. After other errors the result carries the failure together
    // with the files found before it.
    if (error == std::errc::no_such_file_or_directory) error.clear();
    std::ranges::sort(files);
    return {status_of("list", folder, error), std::move(files)};
}

/// Once for each file: removes what a process that died while writing it left, the temporaries of processes gone.
void remove_stale_temporaries(const Path& path) {
    static std::mutex s_mutex;
    static std::set<Path> s_cleaned;
    // The lock covers only the insertion; the thread that adds the path first does the cleaning,
    // without holding up the others.
    if (const std::scoped_lock lock(s_mutex); !s_cleaned.insert(path).second) return;

    const std::string prefix = path.filename().native() + '.';
    for (const Path& temporary : Files::list(folder_of(path), prefix + "*.tmp").value) {
        const std::string name = temporary.filename().native();
        pid_t writer = 0;
        // From "save.dat.4321-7.tmp" this reads 4321, the process that wrote it, and stops at the
        // dash. Names of another form are left alone, and so are this process's own, which another
        // thread may still be writing.
        const auto [end, failure] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), writer);
        if (failure != std::errc() || *end != '-' || writer == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means that it
        // is gone; EPERM would mean that it lives under another user.
        if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(temporary.c_str());
    }
}

}  // namespace

void FileStatus::or_throw() const {
    if (!error.empty()) throw FileError(error);
}

bool FileStatus::or_log() const {
    if (!error.empty()) Console::error(error);
    return error.empty();
}

bool Files::exists(const Path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool Files::folder_exists(const Path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

FileResult<std::int64_t> Files::size(const Path& file) {
    std::error_code error;
    // On an error file_size gives the largest uintmax_t, which would turn into -1 here, hence the
    // 0 below.
    const auto size = static_cast<std::int64_t>(fs::file_size(file, error));
    return {status_of("measure", file, error), error ? 0 : size};
}

FileResult<std::string> Files::read_text(const Path& path) {
    std::string contents;
    OpenFile file(path, O_RDONLY);
    if (!file.IsOpen() || !file.read_all(contents)) return {last_failure("read", path)};
    return {{}, std::move(contents)};
}

FileResult<Bytes> Files::read_bytes(const Path& file) {
    const auto text = read_text(file);
    return {{text.error}, to_bytes(text.value)};
}

FileResult<Bytes> Files::read_bytes(const Path& path, std::int64_t size_limit) {
    // Opened without waiting, so that a pipe with no writer cannot hold the caller; nothing is read before the checks.
    OpenFile file(path, O_RDONLY | O_NONBLOCK);
    struct stat info{};
    if (!file.IsOpen() || !file.status(info)) return {last_failure("read", path)};
    if (!S_ISREG(info.st_mode)) return {{fmt::format("Cannot read {}: it is not a regular file", path.string())}};
    // A negative limit refuses every file here, as no size is below zero, so the cast to size_t
    // below never sees one.
    if (info.st_size > size_limit) {
        return {{fmt::format("Cannot read {}: it holds {} bytes, more than the {} that it may", path.string(),
                             info.st_size, size_limit)}};
    }
    std::string contents;
    // The file may grow while it is read.
    if (!file.read_all(contents, static_cast<std::size_t>(size_limit))) return {last_failure("read", path)};
    return {{}, to_bytes(contents)};
}

FileStatus Files::write_atomic(const Path& path, std::string_view contents, Access access) {
    static std::atomic<unsigned> s_serial;
    if (auto made = create_folder(folder_of(path)); !made) return made;

    // The process id separates processes and the serial separates writes within one, so concurrent
    // writers get different names. Being in the target's folder keeps the temporary on the same
    // file system, as rename needs.
    const Path temporary = fmt::format("{}.{}-{}.tmp", path.native(), ::getpid(), s_serial++);
    OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, access == Access::OwnerOnly ? 0600 : 0666);
    if (!file.IsOpen() || !file.write_all(contents) || !file.sync() || !file.close() ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before the unlink, which may change errno.
        auto failure = last_failure("write", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    remove_stale_temporaries(path);

    // The rename is recorded in the folder, which needs a flush of its own for it to survive a
    // power cut. If that fails, the new contents are already in place although the status reports
    // a failure.
    OpenFile folder(folder_of(path), O_RDONLY | O_DIRECTORY);
    if (!folder.IsOpen() || !folder.sync()) return last_failure("flush the folder of", path);
    return {};
}

FileStatus Files::write_atomic(const Path& file, ByteView contents, Access access) {
    return write_atomic(file, as_text(contents), access);
}

FileStatus Files::write(const Path& file, std::string_view contents) {
    return write_directly(file, contents, O_TRUNC);
}

FileStatus Files::append(const Path& file, std::string_view contents) {
    return write_directly(file, contents, O_APPEND);
}

FileStatus Files::move(const Path& from, const Path& to) {
    if (auto made = create_folder(folder_of(to)); !made) return made;
    std::error_code error;
    // Fails across file systems, as a rename does not copy.
    fs::rename(from, to, error);
    return status_of("move", from, error);
}

FileStatus Files::copy(const Path& from, const Path& to) {
    if (auto made = create_folder(folder_of(to)); !made) return made;
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return status_of("copy", from, error);
}

FileStatus Files::create_folder(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return status_of("create the folder", folder, error);
}

FileStatus Files::remove(const Path& file) {
    std::error_code error;
    fs::remove(file, error);
    return status_of("delete", file, error);
}

FileStatus Files::remove_tree(const Path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return status_of("delete", folder, error);
}

FileResult<std::vector<Path>> Files::list(const Path& folder, std::string_view pattern, Depth depth) {
    return depth == Depth::Recursive ? list_with<fs::recursive_directory_iterator>(folder, pattern)
                                     : list_with<fs::directory_iterator>(folder, pattern);
}

}  // namespace Engine
