#include "framework/foundation/logging/circular_files_buffer.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"

namespace Ostrik {
namespace {

using Engine::Files;

/// True when the operation worked; else reports `failure` with the reason.
bool check(const Engine::FileStatus& status, std::string_view failure, std::string_view subject = {}) {
    if (status) return true;
    Engine::Console::error(fmt::format("{}{} with exception: {}", failure, subject, status.error));
    return false;
}

int parse_sequence_number(const Engine::Path& path) {
    std::string name = path.filename();
    if (name.ends_with(CircularFilesBuffer::FINALIZED_FILE_EXTENSION)) name = path.stem();
    if (const auto number = Engine::parse_int(name.substr(name.rfind('_') + 1))) return *number;
    Engine::Console::error("CircularFilesBuffer: parse_sequence_number: Failed to parse file sequence number from: " +
                           path.string());
    return 0;
}

}  // namespace

CircularFilesBuffer::CircularFilesBuffer(std::string directory_path, std::string base_file_name, int max_file_count,
                                         int max_file_size_bytes, std::string_view file_header,
                                         std::string_view data_separator, std::string_view file_footer)
    : m_directory_path(std::move(directory_path)),
      m_base_file_name(std::move(base_file_name)),
      m_max_file_count(max_file_count),
      m_max_file_size_bytes(max_file_size_bytes),
      m_file_header(file_header),
      m_data_separator(data_separator),
      m_file_footer(file_footer) {
    check(Files::create_folder(m_directory_path),
          "CircularFilesBuffer: constructor: Failed to create directory at path: ", m_directory_path);
    find_existing_files();
}

CircularFilesBuffer::CircularFilesBuffer(std::string directory_path, std::string base_file_name, int max_file_count,
                                         int max_file_size_bytes, Engine::ByteView file_header,
                                         Engine::ByteView data_separator, Engine::ByteView file_footer)
    : CircularFilesBuffer(std::move(directory_path), std::move(base_file_name), max_file_count, max_file_size_bytes,
                          Engine::as_text(file_header), Engine::as_text(data_separator), Engine::as_text(file_footer)) {
}

void CircularFilesBuffer::find_existing_files() {
    const auto files = Files::list(m_directory_path, m_base_file_name + "_*");
    if (!check(files, "CircularFilesBuffer: constructor: Failed to get files at path: ",
               fmt::format("{} for filename: '{}_*'", m_directory_path, m_base_file_name))) {
        return;
    }
    for (const auto& path : *files) {
        m_current_files.push_back({path, parse_sequence_number(path), path.extension() == FINALIZED_FILE_EXTENSION});
    }
    std::ranges::stable_sort(m_current_files, {}, &BufferFileInfo::SequenceNumber);
}

void CircularFilesBuffer::write_data(std::string_view data) {
    if (data.empty()) return;
    if (HasFiles() && !m_current_files.back().IsLocked) {
        if (m_current_files.back().FileSize() + std::ssize(data) <= m_max_file_size_bytes) {
            check(Files::append(LastestFilepath(), m_data_separator + std::string(data)),
                  "CircularFilesBuffer: write_data: Failed to create new file");
            return;
        }
        finalize_current_file();
    }
    start_file(data);
}

void CircularFilesBuffer::start_file(std::string_view data) {
    // Past the largest number the series wraps, onto numbers that older files may still hold: theirs are not taken.
    int number = Engine::wrapping_add(CurrentSequenceNumber(), 1);
    while (std::ranges::find(m_current_files, number, &BufferFileInfo::SequenceNumber) != m_current_files.end()) {
        number = Engine::wrapping_add(number, 1);
    }
    if (HasFiles() && std::ssize(m_current_files) >= m_max_file_count) drop_for_overflow();

    const std::string path = Engine::Path(m_directory_path) / fmt::format("{}_{}", m_base_file_name, number);
    if (check(Files::write(path, m_file_header + std::string(data)),
              "CircularFilesBuffer: write_data: Failed to create new file")) {
        m_current_files.push_back({path, number});
    }
}

void CircularFilesBuffer::drop_for_overflow() {
    const std::string path = m_current_files.front().Filepath;
    on_pre_buffer_overflow_delete_event.raise(path);
    check(Files::remove(path), "CircularFilesBuffer: write_data: Failed to delete oldest file: ", path);
    // By path, since a listener may have removed the file itself.
    std::erase_if(m_current_files, [&](const BufferFileInfo& file) { return file.Filepath == path; });
}

void CircularFilesBuffer::finalize_current_file() {
    if (!HasFiles() || m_current_files.back().IsLocked) return;
    BufferFileInfo& file = m_current_files.back();
    const auto open_size = Files::size(file.Filepath);
    if (!m_file_footer.empty()) {
        check(Files::append(file.Filepath, m_file_footer),
              "CircularFilesBuffer: write_data: Failed to write footer information to file: ", file.Filepath);
    }

    const std::string locked_path = file.Filepath + std::string(FINALIZED_FILE_EXTENSION);
    if (check(Files::move(file.Filepath, locked_path),
              "CircularFilesBuffer: write_data: Failed to lock file: ", file.Filepath + " to: " + locked_path)) {
        file.Filepath = locked_path;
        file.IsLocked = true;
    } else if (open_size) {
        // The file stays open, and an open file holds no footer.
        std::error_code ignored;
        std::filesystem::resize_file(file.Filepath, *open_size, ignored);
    }
}

std::optional<Engine::Bytes> CircularFilesBuffer::get_file_data_as_bytes() const {
    if (!HasFiles()) return Engine::Bytes();
    const BufferFileInfo& file = m_current_files.front();
    auto data = Files::read_bytes(file.Filepath);
    if (!check(data, "CircularFilesBuffer: get_file_byte_data: Failed to read file: ", file.Filepath))
        return std::nullopt;
    if (!file.IsLocked && !data->empty()) data->insert(data->end(), m_file_footer.begin(), m_file_footer.end());
    return *std::move(data);
}

std::string CircularFilesBuffer::get_file_data_as_string() const {
    const auto data = get_file_data_as_bytes();
    return data ? std::string(Engine::as_text(*data)) : std::string();
}

void CircularFilesBuffer::remove_oldest_file() {
    if (!HasFiles()) return;
    const std::string path = m_current_files.front().Filepath;
    m_current_files.pop_front();
    check(Files::remove(path), "CircularFilesBuffer: get_file_byte_data: Failed to delete file: ", path);
}

void CircularFilesBuffer::clear_buffer() {
    while (HasFiles()) remove_oldest_file();
}

std::int64_t CircularFilesBuffer::BufferFileInfo::FileSize() const {
    const auto size = Files::size(Filepath);
    return check(size, "CircularFilesBuffer: get_file_size: Failed retreive current file size for file: ", Filepath)
               ? *size
               : 0;
}

}  // namespace Ostrik
