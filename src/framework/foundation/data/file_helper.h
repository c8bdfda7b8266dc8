#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace Ostrik {

/// Work on whole files and folders. An empty path stands for none; a failure throws, unless said otherwise.
class FileHelper {
public:
    using Path = Engine::Path;

    static constexpr int SPLIT_FILE_READ_BUFFER_SIZE_BYTES = 4096;

    /// A file, or a folder with all it holds, read-only or not. Links are deleted, never followed.
    static void delete_file_system_info(const Path& file_system_info);

    /// Both overwrite, and do nothing for a missing source.
    static void copy_file(const Path& src_file, const Path& dest_dir, std::string_view new_name = {});
    static void copy_directory(const Path& src_dir, const Path& dest_dir, bool only_copy_files_in_root = false);

    /// Into files named `output_base_path` plus 0, 1 and so on. Nothing for an empty path or a size below 1.
    static std::optional<std::vector<Path>> split_file(const Path& input_path, const Path& output_base_path,
                                                       int chunk_size);

    /// A failure is logged.
    static void set_path_writeable(const Path& path);

    /// From the folder before the last "/" of `working_path`. Both are absolute.
    static std::string make_relative_path(std::string_view working_path, std::string_view target_path);

    static std::vector<std::string> get_files(const Path& path, std::string_view pattern,
                                              Engine::Files::Depth search_options = Engine::Files::Depth::TopOnly);

    /// With its dot; empty when there is none.
    static std::string get_path_extension(std::string_view path);
};

}  // namespace Ostrik
