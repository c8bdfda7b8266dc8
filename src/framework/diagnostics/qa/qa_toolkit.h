#pragma once

#include <map>

#include "framework/diagnostics/qa/file_handler.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

/// Finds the testers' companion app and starts the features that its settings file switches on.
class QAToolkit : public Singleton<QAToolkit> {
public:
    static constexpr std::string_view SYSTEM_IDENTIFIER = "QAToolkit";
    static constexpr const char* QATOOLKIT_SETTINGS_FILE_NAME = "QAToolkit.settings";

    static inline Engine::Event<> on_system_started_event;

    static IFileHandler& FileHandler();
    static void log(std::string_view message);

    void initialize(std::string game_identifier);
    bool is_qatoolkit_system_enabled(std::string_view key) const;

    /// Also the name of the game's folder within the companion's.
    const std::string& GameIdentifier() const { return m_game_identifier; }
    float QAToolkitVersionNumber() const { return m_version_number; }
    const std::map<std::string, bool, std::less<>>& SystemSettings() const { return m_system_settings; }

    bool IsAvailable() const { return m_is_available; }
    bool IsInitialized() const { return m_is_initialized; }
    bool HasStarted() const { return m_has_started; }
    bool IsReady() const { return m_is_available && m_is_initialized && m_has_started; }

private:
    void read_version();
    void on_file_system_ready_listener(const std::vector<std::string>& available_files);

    std::string m_game_identifier;
    float m_version_number = 0;
    std::map<std::string, bool, std::less<>> m_system_settings;
    bool m_is_available = false;
    bool m_is_initialized = false;
    bool m_has_started = false;
};

}  // namespace Ostrik
