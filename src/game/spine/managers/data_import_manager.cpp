/*
 * Builds the resource path of a manager's asset from its class name, its variant and an optional
 * directory.
 */
#include "game/spine/managers/data_import_manager.h"

#include <fmt/format.h>

namespace Trel {

std::string DataImportManager::get_resource_path(std::string_view class_name, std::string_view variant,
                                                 std::string_view parent_directory) {
    // The directory is the class name up to its last "Manager": "CrateManager" gives "Crate/". A
    // name without that word is used whole, because substr takes npos as the full length.
    const auto directory = parent_directory.empty()
                               ? fmt::format("{}/", class_name.substr(0, class_name.rfind("Manager")))
                               : std::string(parent_directory);
    return fmt::format("{}{}{}_{}", RESOURCE_BASE_PATH, directory, class_name, variant);
}

}  // namespace Trel
