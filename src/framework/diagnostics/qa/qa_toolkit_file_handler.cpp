#include "framework/diagnostics/qa/qa_toolkit_file_handler.h"

#include "framework/diagnostics/qa/qa_toolkit.h"

namespace Ostrik {

using Engine::Files;
using Engine::Path;

void QAToolkitFileHandler::initialize() {
    if (std::exchange(m_has_started, true)) return;

    std::vector<std::string> files;
    for (const Path& file : Files::list(m_folder).value) files.push_back(file.filename());
    const Path game = QAToolkit::Instance().GameIdentifier();
    for (const Path& file : Files::list(m_folder / game, "*", Files::Depth::Recursive).value)
        files.push_back(game / file.filename());
    OnSystemReady.raise(files);
}

std::string QAToolkitFileHandler::read_file(const std::string& path) {
    auto text = Files::read_text(m_folder / path);
    if (!text) {
        QAToolkit::log("QAToolkitFileHandlerEditor: read_file_contents: Exception reading from file: " + path +
                       ". Exception: " + text.error);
    }
    return std::move(text.value);
}

Engine::Bytes QAToolkitFileHandler::read_file_as_bytes(const std::string& path) {
    auto bytes = Files::read_bytes(m_folder / path);
    if (!bytes) {
        QAToolkit::log("QAToolkitFileHandlerEditor: read_file_contents_as_bytes: Failed to load byte data: " +
                       bytes.error);
    }
    return std::move(bytes.value);
}

void QAToolkitFileHandler::write_to_file(const std::string& path, std::string_view text) {
    if (const auto status = Files::write_atomic(m_folder / path, text); !status) {
        QAToolkit::log("QAToolkitFileHandlerEditor: write_to_file: Failed to write file: " + path +
                       " with exception: " + status.error);
    }
}

void QAToolkitFileHandler::delete_file(const std::string& path) {
    if (const auto status = Files::remove(m_folder / path); !status) QAToolkit::log(status.error);
}

}  // namespace Ostrik
