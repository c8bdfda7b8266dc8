#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/bytes.h"
#include "engine/core/event.h"

namespace Ostrik {

/// A bounded queue of chunks on disk: written to the newest of a numbered series of files, read from the oldest.
/// Failures go to the console; nothing throws.
class CircularFilesBuffer {
public:
    static constexpr std::string_view FINALIZED_FILE_EXTENSION = ".locked";

    CircularFilesBuffer(std::string directory_path, std::string base_file_name, int max_file_count,
                        int max_file_size_bytes, std::string_view file_header = {},
                        std::string_view data_separator = {}, std::string_view file_footer = {});
    CircularFilesBuffer(std::string directory_path, std::string base_file_name, int max_file_count,
                        int max_file_size_bytes, Engine::ByteView file_header, Engine::ByteView data_separator,
                        Engine::ByteView file_footer);

    /// Raised with the path of a file that is about to be dropped unread.
    Engine::Event<std::string> on_pre_buffer_overflow_delete_event;

    void write_data(std::string_view data);
    void write_data(Engine::ByteView data) { write_data(Engine::as_text(data)); }

    /// Ends the newest file with the footer; the next chunk starts another.
    void finalize_current_file();

    /// The oldest file, with its footer even while it is open. Nothing when it cannot be read.
    std::optional<Engine::Bytes> get_file_data_as_bytes() const;
    std::string get_file_data_as_string() const;

    void remove_oldest_file();
    void clear_buffer();

    bool HasFiles() const { return !m_current_files.empty(); }
    int CurrentSequenceNumber() const { return HasFiles() ? m_current_files.back().SequenceNumber : 0; }
    int OldestSequenceNumber() const { return HasFiles() ? m_current_files.front().SequenceNumber : 0; }
    std::string LastestFilepath() const { return HasFiles() ? m_current_files.back().Filepath : ""; }

private:
    struct BufferFileInfo {
        std::string Filepath;
        int SequenceNumber = 0;
        bool IsLocked = false;

        std::int64_t FileSize() const;
    };

    void find_existing_files();
    void start_file(std::string_view data);
    void drop_for_overflow();

    std::string m_directory_path;
    std::string m_base_file_name;
    int m_max_file_count;
    int m_max_file_size_bytes;
    std::string m_file_header;
    std::string m_data_separator;
    std::string m_file_footer;
    /// Oldest first.
    std::deque<BufferFileInfo> m_current_files;
};

}  // namespace Ostrik
