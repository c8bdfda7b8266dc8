#pragma once

#include "engine/core/ref.h"
#include "framework/diagnostics/qa/file_handler.h"

namespace Ostrik {

/// Reaches the QA files through the companion app.
class QAToolkitFileHandlerAndroid : public IFileHandler, public Engine::Tracked {
public:
    std::string SystemPath() const override;
    bool IsInitialized() const { return m_is_initialized; }
    bool HasStarted() const { return m_has_started; }

    void initialize() override;

    std::string read_file(const std::string& path) override;
    Engine::Bytes read_file_as_bytes(const std::string& path) override;
    Engine::ValueMap read_file_as_json_dict(const std::string& path) override;
    using IFileHandler::write_to_file;
    void write_to_file(const std::string& path, std::string_view text) override;
    void delete_file(const std::string& path) override;

private:
    /// Only once the companion has reported its files, which it does once it may give them.
    bool can_read(std::string_view method, const std::string& path) const;
    void on_files_loaded_listener(const std::vector<std::string>& filepaths);

    bool m_is_initialized = false;
    bool m_has_started = false;
};

}  // namespace Ostrik
