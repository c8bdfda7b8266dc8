#include "framework/foundation/text/csv_writer.h"

#include "engine/core/console.h"
#include "engine/device/folders.h"

namespace Ostrik {
namespace {

constexpr std::size_t BUFFER_SIZE = 4096;

}  // namespace

CsvWriter::CsvWriter(std::string_view csv_filename, std::string_view delimiter, bool append)
    : m_filename(csv_filename), m_delimiter(delimiter) {
    if (csv_filename.empty()) throw Engine::ArgumentError("CsvWriter: csv_filename is missing.");
    if (delimiter.empty()) throw Engine::ArgumentError("CsvWriter: delimiter is missing.");
    (append ? Engine::Files::append : Engine::Files::write)(OutputFilepath(), "").or_throw();
}

CsvWriter::~CsvWriter() {
    Engine::run_guarded([this] { Dispose(); });
}

Engine::Path CsvWriter::OutputFilepath() const {
    return Engine::Folders::Data().string() + "/" + m_filename;
}

void CsvWriter::write_text_field(std::string_view text) {
    require_open();
    if (!m_is_current_row_empty) m_unwritten += m_delimiter;
    m_unwritten += text;
    m_is_current_row_empty = false;
}

void CsvWriter::create_new_row() {
    require_open();
    m_unwritten += '\n';
    m_is_current_row_empty = true;
    if (m_unwritten.size() >= BUFFER_SIZE) flush();
}

void CsvWriter::flush() {
    require_open();
    Engine::Files::append(OutputFilepath(), std::exchange(m_unwritten, {})).or_throw();
}

void CsvWriter::Dispose() {
    if (std::exchange(m_is_disposed, true)) return;
    if (!m_is_current_row_empty) m_unwritten += '\n';
    if (!m_unwritten.empty()) Engine::Files::append(OutputFilepath(), m_unwritten).or_throw();
}

void CsvWriter::require_open() const {
    if (m_is_disposed) throw Engine::StateError("Ostrik.CsvWriter has been disposed.");
}

}  // namespace Ostrik
