#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ostrik {

/// Path helpers of the developer tools: asset paths ("Assets/..."), file-system paths, resource-load paths and
/// downloadable-content paths ("Assets/DLC/..."), asset labels of a meta text, and the files below a folder. A path of
/// the wrong kind gives an empty result and a warning, never a throw.
class EditorHelper {
public:
    static constexpr std::string_view DIRECTORY_PATH_ASSETS = "Assets/";
    static constexpr std::string_view DIRECTORY_PATH_RESOURCES = "Assets/Resources/";
    static constexpr std::string_view DIRECTORY_PATH_DLC = "Assets/DLC/";
    static constexpr std::string_view DIRECTORY_RESOURCES = "Resources/";
    static constexpr std::string_view META_FILE_EXTENSION = ".meta";
    static constexpr std::string_view META_FILE_LABELS_KEY = "labels:\n";
    static constexpr std::string_view META_FILE_LABELS_ELEMENT_INDICATOR = "- ";
    static constexpr char NEW_LINE_CHAR = '\n';
    static constexpr std::string_view FBX_FILE_EXTENSION = ".fbx";

    /// The project's asset folder as a file-system path: the content's views, where asset addresses point.
    static std::string DataPath();
    /// The data path cut before its last "Assets".
    static std::string ProjectPath();

    static bool is_path_an_asset(std::string_view path);
    static std::vector<std::string> get_labels_from_meta_file_text(std::string_view text_file);
    static std::string format_io_path_to_asset_path(std::string_view path);
    static std::string format_asset_path_to_io_path(std::string_view path);
    static std::string format_resource_path_to_io_path(std::string_view path);
    static std::string format_asset_path_to_meta_file_path(std::string_view path);
    static std::string format_asset_path_to_engine_resource_path(std::string_view path, bool is_project_resource);
    static std::string format_resource_path_to_asset_path(std::string_view path, std::string_view extension,
                                                          bool is_project_resource);
    static std::vector<std::string> get_all_files_in_directory(std::string_view io_path, bool include_metas,
                                                               bool include_hidden_files);
    static bool is_resource(std::string_view path);
    static bool is_resource_dlc(std::string_view path);
};

}  // namespace Ostrik
