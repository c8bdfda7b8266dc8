#include "framework/diagnostics/qa/qa_toolkit_file_handler_android.h"

#include "framework/diagnostics/qa/qa_companion_plugin.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"

namespace Ostrik {

std::string QAToolkitFileHandlerAndroid::SystemPath() const {
    return QACompanionPlugin::instance().get_data_folder();
}

void QAToolkitFileHandlerAndroid::initialize() {
    if (std::exchange(m_is_initialized, true)) return;
    MainThreadDispatcher::initialize();
    const QACompanionPlugin::FilesLoadedCallback on_main{this, &QAToolkitFileHandlerAndroid::on_files_loaded_listener};
    QACompanionPlugin::instance().initialize(
        QAToolkit::Instance().GameIdentifier(), [on_main](const std::vector<std::string>& filepaths) {
            MainThreadDispatcher::call_on_main([on_main, filepaths] { on_main(filepaths); });
        });
}

void QAToolkitFileHandlerAndroid::on_files_loaded_listener(const std::vector<std::string>& filepaths) {
    if (!std::exchange(m_has_started, true)) OnSystemReady.raise(filepaths);
}

bool QAToolkitFileHandlerAndroid::can_read(std::string_view method, const std::string& path) const {
    if (m_has_started) return true;
    QAToolkit::log(
        fmt::format("QAToolkitFileHandlerAndroid: {}: Method called before system has started to read file: "
                    "{} Cannot read files on Android until permissons have been received during the "
                    "startup sequence.",
                    method, path));
    return false;
}

std::string QAToolkitFileHandlerAndroid::read_file(const std::string& path) {
    return can_read("read_file", path) ? QACompanionPlugin::instance().read_file(path) : std::string();
}

Engine::Bytes QAToolkitFileHandlerAndroid::read_file_as_bytes(const std::string& path) {
    return can_read("read_file_as_bytes", path) ? IFileHandler::read_file_as_bytes(path) : Engine::Bytes();
}

Engine::ValueMap QAToolkitFileHandlerAndroid::read_file_as_json_dict(const std::string& path) {
    return can_read("read_file_as_json_dict", path) ? IFileHandler::read_file_as_json_dict(path) : Engine::ValueMap();
}

void QAToolkitFileHandlerAndroid::write_to_file(const std::string& path, std::string_view text) {
    if (m_is_initialized) return QACompanionPlugin::instance().write_data_to_file(path, text);
    QAToolkit::log("QAToolkitFileHandlerAndroid: write_to_file: Method called before system initalized!");
}

void QAToolkitFileHandlerAndroid::delete_file(const std::string& path) {
    if (m_is_initialized) return QACompanionPlugin::instance().delete_file(path);
    QAToolkit::log("QAToolkitFileHandlerAndroid: delete_file: Method called before system initalized!");
}

}  // namespace Ostrik
