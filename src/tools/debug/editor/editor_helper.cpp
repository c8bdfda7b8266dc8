/*
 * Turns the path forms of the developer tools into one another by cutting and adding fixed
 * prefixes, and reads labels and file lists. The conversions to and from file-system paths rest on
 * DataPath, which searches the content for the asset folder, and on ProjectPath, which cuts that
 * result. Nothing is cached, so each such call searches again. The conversions do not check that
 * the file they name exists.
 */
#include "tools/debug/editor/editor_helper.h"

#include <filesystem>

#include "engine/assets/content_files.h"
#include "engine/core/console.h"
#include "engine/core/text/format.h"

namespace Ostrik {
namespace {

namespace fs = std::filesystem;

// Only the last dot counts: "a.prefab.meta" becomes "a.prefab". A path without a dot stays as it
// is.
std::string without_extension(std::string path) {
    const auto dot = path.rfind('.');
    if (dot != std::string::npos) path.erase(dot);
    return path;
}

}  // namespace

std::string EditorHelper::DataPath() {
    constexpr std::string_view FOLDER = "/views/Assets";
    // Found through a file in it, for the content may lie in several roots.
    for (const auto& name : Engine::ContentFiles::list(FOLDER.substr(1))) {
        const auto file = Engine::ContentFiles::find(name);
        if (!file) continue;
        const std::string path = file->generic_string();
        // With "/data/views/Assets/ui/a.png" the match is at 5 and FOLDER has 13 characters, so
        // the first 18 are kept: "/data/views/Assets". The slash added at the end keeps a folder
        // such as "AssetsOld" from matching.
        if (const auto at = path.rfind(std::string(FOLDER) + "/"); at != std::string::npos) {
            return path.substr(0, at + FOLDER.size());
        }
    }
    return "";
}

// "/data/views/Assets" gives "/data/views/". The slash at the end stays, so an asset path can be
// appended directly. Searching from the back leaves an earlier "Assets" in the path alone, and an
// empty data path stays empty.
std::string EditorHelper::ProjectPath() {
    const std::string data = DataPath();
    const auto last = data.rfind("Assets");
    return last == std::string::npos ? data : data.substr(0, last);
}

bool EditorHelper::is_path_an_asset(std::string_view path) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: is_path_an_asset: path is null or empty!");
        return false;
    }
    // The prefix includes the slash, so "Assets" alone is not an asset path. Case counts.
    return path.starts_with(DIRECTORY_PATH_ASSETS);
}

std::vector<std::string> EditorHelper::get_labels_from_meta_file_text(std::string_view text_file) {
    if (text_file.empty()) {
        Engine::Console::warning("EditorHelper: get_labels_from_meta_file_text: text_file is invalid");
        return {};
    }
    std::string text;
    // Brings all line ends to '\n', which the key and the loop below rely on: "a\r\nb\rc" becomes
    // "a\nb\nc". A '\r' before '\n' is dropped, and one on its own is replaced.
    for (std::size_t index = 0; index < text_file.size(); ++index) {
        if (text_file[index] != '\r')
            text += text_file[index];
        else if (index + 1 >= text_file.size() || text_file[index + 1] != '\n')
            text += '\n';
    }
    std::vector<std::string> labels;
    auto start = text.find(META_FILE_LABELS_KEY);
    if (start == std::string::npos) return labels;
    start += META_FILE_LABELS_KEY.size();
    // A last line without a line end is not read.
    for (auto end = text.find(NEW_LINE_CHAR, start); end != std::string::npos; end = text.find(NEW_LINE_CHAR, start)) {
        const std::string_view line = std::string_view(text).substr(start, end - start);
        // The first line that is no list element ends the labels: "labels:\n- ui\n- hud\nguid:
        // 1\n" gives "ui" and "hud". An indented element ends them too, as the line must begin
        // with the dash.
        if (line.empty() || !line.starts_with(META_FILE_LABELS_ELEMENT_INDICATOR)) break;
        labels.emplace_back(line.substr(META_FILE_LABELS_ELEMENT_INDICATOR.size()));
        start = end + 1;
    }
    return labels;
}

std::string EditorHelper::format_io_path_to_asset_path(std::string_view path) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: format_io_path_to_asset_path: path is null or empty!");
        return "";
    }
    if (path.find("/Assets") == std::string_view::npos) {
        Engine::Console::warning("EditorHelper: format_io_path_to_asset_path: path is not an io path: " +
                                 std::string(path));
        return "";
    }
    // Cut at the project folder, so that a file whose name begins "Assets" is no asset folder.
    const std::string project = ProjectPath();
    // With the project "/data/views/", "/data/views/Assets/ui/a.png" becomes "Assets/ui/a.png".
    // The test for empty is needed because every path starts with an empty text.
    if (!project.empty() && path.starts_with(project)) return std::string(path.substr(project.size()));
    // For paths outside the project the first "/Assets/" decides. If there is none, the path is
    // cut at its last "/Assets", so "/x/Assets" gives "Assets"; the check above has made sure that
    // there is one.
    const auto assets = path.find("/Assets/");
    return std::string(assets == std::string_view::npos ? path.substr(path.rfind("/Assets") + 1)
                                                        : path.substr(assets + 1));
}

std::string EditorHelper::format_asset_path_to_io_path(std::string_view path) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: format_asset_path_to_io_path: path is null or empty!");
        return "";
    }
    if (!path.starts_with(DIRECTORY_PATH_ASSETS)) {
        Engine::Console::warning("EditorHelper: format_asset_path_to_io_path: path is not an asset path: " +
                                 std::string(path));
        return "";
    }
    // When no content is found, ProjectPath is empty and the asset path comes back unchanged.
    return ProjectPath() + std::string(path);
}

std::string EditorHelper::format_resource_path_to_io_path(std::string_view path) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: format_resource_path_to_io_path: path is null or empty!");
        return "";
    }
    // DIRECTORY_RESOURCES brings its own slash, so none stands before the path: "ui/a" ends in
    // "/Assets/Resources/ui/a". No extension is added.
    return fmt::format("{0}/{1}{2}", DataPath(), DIRECTORY_RESOURCES, path);
}

std::string EditorHelper::format_asset_path_to_meta_file_path(std::string_view path) {
    std::string io_path = format_asset_path_to_io_path(path);
    // A refused path stays empty instead of turning into a bare ".meta", and a path that already
    // names a meta file is not extended twice.
    if (!io_path.empty() && !io_path.ends_with(META_FILE_EXTENSION)) io_path += META_FILE_EXTENSION;
    return io_path;
}

std::string EditorHelper::format_asset_path_to_engine_resource_path(std::string_view path, bool is_project_resource) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: format_asset_path_to_engine_resource_path: path is null or empty!");
        return "";
    }
    std::string resource(path);
    if (is_project_resource) {
        // "Assets/Resources/ui/a.prefab" becomes "ui/a", while "Assets/DLC/p/b.png" keeps its
        // prefix and becomes "Assets/DLC/p/b". Outside the project resources only the extension is
        // cut.
        if (path.starts_with(DIRECTORY_PATH_RESOURCES)) {
            resource.erase(0, DIRECTORY_PATH_RESOURCES.size());
        } else if (!path.starts_with(DIRECTORY_PATH_DLC)) {
            Engine::Console::warning(
                "EditorHelper: format_asset_path_to_engine_resource_path: path is not a valid resource path: " +
                std::string(path));
            return "";
        }
    }
    return without_extension(std::move(resource));
}

std::string EditorHelper::format_resource_path_to_asset_path(std::string_view path, std::string_view extension,
                                                             bool is_project_resource) {
    if (path.empty()) {
        Engine::Console::warning("EditorHelper: format_resource_path_to_asset_path: path is null or empty!");
        return "";
    }
    // The reverse of the conversion above: downloadable content still carries its full prefix, so
    // none is added. The extension must come with its dot.
    const bool prefixed = is_project_resource && !path.starts_with(DIRECTORY_PATH_DLC);
    return (prefixed ? std::string(DIRECTORY_PATH_RESOURCES) : std::string()) + std::string(path) +
           std::string(extension);
}

std::vector<std::string> EditorHelper::get_all_files_in_directory(std::string_view io_path, bool include_metas,
                                                                  bool include_hidden_files) {
    std::vector<std::string> files;
    std::error_code error;
    // The walk reports through the error code instead of throwing. A folder that cannot be opened
    // gives an empty list, and a step that fails ends the walk with the files found so far. The
    // order is the file system's own, so sort the result where order matters.
    for (fs::recursive_directory_iterator it(io_path, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        if (!include_metas && name.ends_with(META_FILE_EXTENSION)) continue;
        // Files whose name begins with a dot are the hidden ones here.
        if (!include_hidden_files && name.starts_with('.')) continue;
        files.push_back(it->path().generic_string());
    }
    return files;
}

bool EditorHelper::is_resource(std::string_view path) {
    if (path.find('.') == std::string_view::npos) return false;
    const std::string project = ProjectPath();
    // A file-system path counts when it lies anywhere below the project folder, an asset path only
    // below "Assets/Resources/". An empty project has to be left out, or every path with a dot
    // would pass.
    return path.starts_with(DIRECTORY_PATH_RESOURCES) || (!project.empty() && path.starts_with(project));
}

bool EditorHelper::is_resource_dlc(std::string_view path) {
    return path.find('.') != std::string_view::npos && path.starts_with(DIRECTORY_PATH_DLC);
}

}  // namespace Ostrik
