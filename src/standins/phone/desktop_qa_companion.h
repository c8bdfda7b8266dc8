#pragma once

#include "framework/diagnostics/qa/qa_companion_plugin.h"
#include "framework/diagnostics/qa/qa_toolkit_file_handler.h"

namespace Standins {

/// The companion counts as installed when the data folder holds a folder "QAToolkit".
class DesktopQACompanion : public Ostrik::QACompanionPlugin {
public:
    bool is_qatoolkit_available() override;
    /// The companion app as it is now, so that every page of it works.
    std::string get_qatoolkit_version_name() override { return "2.01"; }
    std::string get_data_folder() override;

    void initialize(const std::string& game_identifier, FilesLoadedCallback files_loaded_callback) override;

    std::string read_file(const std::string& path) override { return files().read_file(path); }
    void write_data_to_file(const std::string& path, std::string_view data) override {
        files().write_to_file(path, data);
    }
    void delete_file(const std::string& path) override { files().delete_file(path); }

private:
    Ostrik::QAToolkitFileHandler files() { return Ostrik::QAToolkitFileHandler(get_data_folder()); }
};

}  // namespace Standins
