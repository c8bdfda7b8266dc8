#include "framework/foundation/data/file_helper.h"

#include <fstream>

#include "engine/core/console.h"
#include "engine/core/text/strings.h"

namespace Ostrik {
namespace {

namespace fs = std::filesystem;
using Engine::Files;

/// Listed before anything is changed.
std::vector<fs::path> entries_of(const fs::path& folder) {
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

void copy_chunk(std::istream& input, const fs::path& chunk_path, int size) {
    std::ofstream output(chunk_path, std::ios::binary);
    char buffer[FileHelper::SPLIT_FILE_READ_BUFFER_SIZE_BYTES];
    while (size > 0 && input) {
        input.read(buffer, std::min<int>(size, sizeof buffer));
        output.write(buffer, input.gcount());
        size -= static_cast<int>(input.gcount());
    }
    output.close();
    if (!output) throw Engine::FileError("Cannot write " + chunk_path.string());
}

}  // namespace

void FileHelper::delete_file_system_info(const Path& file_system_info) {
    if (file_system_info.empty()) return;
    if (fs::is_directory(fs::symlink_status(file_system_info))) {
        set_path_writeable(file_system_info);
        for (const Path& entry : entries_of(file_system_info)) delete_file_system_info(entry);
    }
    Files::remove(file_system_info).or_throw();
}

void FileHelper::copy_file(const Path& src_file, const Path& dest_dir, std::string_view new_name) {
    if (dest_dir.empty() || !Files::exists(src_file)) return;
    Files::copy(src_file, dest_dir / (new_name.empty() ? src_file.filename() : Path(new_name))).or_throw();
}

void FileHelper::copy_directory(const Path& src_dir, const Path& dest_dir, bool only_copy_files_in_root) {
    if (dest_dir.empty() || !Files::folder_exists(src_dir)) return;
    const std::vector<Path> entries = entries_of(src_dir);
    Files::create_folder(dest_dir).or_throw();
    for (const Path& entry : entries) {
        copy_file(entry, dest_dir);
        if (!only_copy_files_in_root) copy_directory(entry, dest_dir / entry.filename());
    }
}

std::optional<std::vector<Engine::Path>> FileHelper::split_file(const Path& input_path, const Path& output_base_path,
                                                                int chunk_size) {
    if (input_path.empty() || output_base_path.empty() || chunk_size <= 0) return std::nullopt;
    std::ifstream input(input_path, std::ios::binary);
    std::vector<Path> chunks;
    while (input.peek() != std::ifstream::traits_type::eof()) {
        chunks.emplace_back(output_base_path.string() + std::to_string(chunks.size()));
        set_path_writeable(chunks.back());
        copy_chunk(input, chunks.back(), chunk_size);
    }
    if (!input.is_open() || input.bad()) throw Engine::FileError("Cannot read " + input_path.string());
    return chunks;
}

void FileHelper::set_path_writeable(const Path& path) {
    if (!Files::exists(path) && !Files::folder_exists(path)) return;
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    if (error) Engine::Console::error("FileHelper: set_path_writeable: Failed with exception: " + error.message());
}

std::string FileHelper::make_relative_path(std::string_view working_path, std::string_view target_path) {
    const auto normal = [](std::string_view path) { return Path(path).lexically_normal(); };
    const Path target = normal(target_path);
    const Path folder = target.parent_path().lexically_relative(normal(working_path).parent_path());
    return (folder == "." ? target.filename() : folder / target.filename()).string();
}

std::vector<std::string> FileHelper::get_files(const Path& path, std::string_view pattern,
                                               Files::Depth search_options) {
    if (!Files::folder_exists(path)) throw Engine::FileError("There is no folder " + path.string());
    std::vector<std::string> files;
    for (const Path& file : *Files::list(path, pattern, search_options)) {
        files.push_back(Engine::replace_all(file.native(), "\\", "/"));
    }
    return files;
}

std::string FileHelper::get_path_extension(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) {
        Engine::Console::error(
            fmt::format("FileHelper: get_path_extension: could not parse path as expected: {}", path));
        return {};
    }
    const std::size_t mark = path.find_last_of("./");
    const bool has_extension = mark != std::string_view::npos && path[mark] == '.' && mark + 1 < path.size();
    return has_extension ? std::string(path.substr(mark)) : std::string();
}

}  // namespace Ostrik
