#pragma once

#include <vector>

#include "engine/core/delegate.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {

/// The testers' companion app, as the phone offers it.
class QACompanionPlugin : public PhonePlugin<QACompanionPlugin> {
public:
    using FilesLoadedCallback = Engine::Action<std::vector<std::string>>;

    virtual bool is_qatoolkit_available() { return false; }
    virtual std::string get_qatoolkit_version_name() { return {}; }
    virtual std::string get_data_folder() { return {}; }

    /// Calls back, from any thread, once its files may be read.
    virtual void initialize(const std::string& /*game_identifier*/, FilesLoadedCallback /*files_loaded_callback*/) {}

    virtual std::string read_file(const std::string& /*path*/) { return {}; }
    virtual void write_data_to_file(const std::string& /*path*/, std::string_view /*data*/) {}
    virtual void delete_file(const std::string& /*path*/) {}
};

}  // namespace Ostrik
