/*
 * Serves the QA toolkit's files from a folder on disk, through a file handler made anew for each
 * request.
 */
#include "standins/phone/desktop_qa_companion.h"

#include "engine/device/folders.h"

namespace Standins {

bool DesktopQACompanion::is_qatoolkit_available() {
    return Engine::Files::folder_exists(get_data_folder());
}

std::string DesktopQACompanion::get_data_folder() {
    return Engine::Folders::Data() / "QAToolkit";
}

void DesktopQACompanion::initialize(const std::string&, FilesLoadedCallback files_loaded_callback) {
    auto handler = files();
    // Subscribed first, so that a ready signal raised inside initialize finds the callback.
    handler.OnSystemReady.subscribe(std::move(files_loaded_callback));
    handler.initialize();
}

}  // namespace Standins
