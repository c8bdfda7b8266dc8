#pragma once

#include "engine/core/files.h"
#include "framework/diagnostics/qa/file_handler.h"

namespace Ostrik {

/// Serves the QA files from a local folder.
class QAToolkitFileHandler : public IFileHandler {
public:
    explicit QAToolkitFileHandler(Engine::Path folder) : m_folder(std::move(folder)) {}

    std::string SystemPath() const override { return m_folder.string(); }
    bool HasStarted() const { return m_has_started; }

    /// Reports at once.
    void initialize() override;

    std::string read_file(const std::string& path) override;
    Engine::Bytes read_file_as_bytes(const std::string& path) override;
    using IFileHandler::write_to_file;
    void write_to_file(const std::string& path, std::string_view text) override;
    void delete_file(const std::string& path) override;

private:
    Engine::Path m_folder;
    bool m_has_started = false;
};

}  // namespace Ostrik
