#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/error.h"

namespace Engine {

using Path = std::filesystem::path;

class FileError : public Error {
public:
    using Error::Error;
};

/// True when a file operation worked; else `error` says what failed, on which path and why.
struct [[nodiscard]] FileStatus {
    std::string error;
    /// The system's reason, where it gave one.
    std::error_code code;

    explicit operator bool() const { return error.empty(); }

    void or_throw() const;
    /// Writes a failure to the console. True when there was none.
    bool or_log() const;
};

/// What was read, or the reason why it could not be. `*` and `->` throw FileError after a failure.
template <class T>
struct [[nodiscard]] FileResult : FileStatus {
    T value{};

    T& operator*() & { return *operator->(); }
    T operator*() && { return std::move(*operator->()); }
    const T& operator*() const& { return *operator->(); }
    T* operator->() {
        or_throw();
        return &value;
    }
    const T* operator->() const {
        or_throw();
        return &value;
    }
};

/// The file system. Any thread; whatever writes makes the folders that it needs.
class Files {
public:
    enum class Access { Default, OwnerOnly };
    enum class Depth { TopOnly, Recursive };

    static bool exists(const Path& file);
    static bool folder_exists(const Path& folder);
    static FileResult<std::int64_t> size(const Path& file);

    static FileResult<std::string> read_text(const Path& file);
    static FileResult<Bytes> read_bytes(const Path& file);
    /// Only a regular file (a link is followed) of at most `size_limit` bytes: a device, a pipe, a folder or a larger
    /// file is refused before anything is read, and a pipe that nobody writes to never makes it wait.
    static FileResult<Bytes> read_bytes(const Path& file, std::int64_t size_limit);

    /// Whatever happens to the process or the power, the file holds either all the old contents or all the new.
    static FileStatus write_atomic(const Path& file, std::string_view contents, Access access = Access::Default);
    static FileStatus write_atomic(const Path& file, ByteView contents, Access access = Access::Default);

    /// Straight into the file and without waiting for the disk: for logs and exports.
    static FileStatus write(const Path& file, std::string_view contents);
    static FileStatus append(const Path& file, std::string_view contents);

    /// Both replace what is at `to`.
    static FileStatus move(const Path& from, const Path& to);
    static FileStatus copy(const Path& from, const Path& to);

    static FileStatus create_folder(const Path& folder);

    /// What is already missing counts as removed.
    static FileStatus remove(const Path& file);
    static FileStatus remove_tree(const Path& folder);

    /// The files whose names match a pattern with `*` and `?`, sorted. A missing folder holds none.
    static FileResult<std::vector<Path>> list(const Path& folder, std::string_view pattern = "*",
                                              Depth depth = Depth::TopOnly);
};

}  // namespace Engine
