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
    void write_to_file(const std::string& path, std::string_view text) override;
    void delete_file(const std::string& path) override;

private:
    void on_files_loaded_listener(const std::vector<std::string>& filepaths);

    bool m_is_initialized = false;
    bool m_has_started = false;
};

}  // namespace Ostrik
