#pragma once

#include <string>
#include <string_view>

#include "engine/core/files.h"
#include "engine/core/text/format.h"

namespace Ostrik {

/// Writes a diagnostic table into the data folder. Fields are not quoted. A failed write throws FileError.
class CsvWriter {
public:
    static constexpr std::string_view DEFAULT_FILENAME = "CsvFile.csv";
    static constexpr std::string_view DEFAULT_DELIMITER = ",";

    explicit CsvWriter(std::string_view csv_filename = DEFAULT_FILENAME, std::string_view delimiter = DEFAULT_DELIMITER,
                       bool append = false);
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;
    ~CsvWriter();

    Engine::Path OutputFilepath() const;

    template <class T>
    void write_field(const T& field_value) {
        write_text_field(Engine::to_text(field_value));
    }
    void create_new_row();
    void flush();

    /// Ends the last row and writes what is left. After it the other operations throw StateError.
    void Dispose();

private:
    void write_text_field(std::string_view text);
    void require_open() const;

    std::string m_filename;
    std::string m_delimiter;
    std::string m_unwritten;
    bool m_is_current_row_empty = true;
    bool m_is_disposed = false;
};

}  // namespace Ostrik
