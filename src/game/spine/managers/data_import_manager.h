#pragma once

#include <string>
#include <string_view>

#include "engine/core/type_name.h"

namespace Trel {

/// Where the managers' data assets lie.
class DataImportManager {
public:
    static constexpr std::string_view RESOURCE_BASE_PATH = "Managers/";

    /// "Managers/Crate/CrateManager_Main_Default". A `parent_directory` ends in '/', and replaces the "Crate/".
    template <class T>
    static std::string get_resource_path(std::string_view variant, std::string_view parent_directory = {}) {
        return get_resource_path(Engine::type_name<T>(), variant, parent_directory);
    }

    static std::string get_resource_path(std::string_view class_name, std::string_view variant,
                                         std::string_view parent_directory);
};

}  // namespace Trel
