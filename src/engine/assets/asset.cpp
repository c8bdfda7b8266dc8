/*
 * Makes assets from content files and maps asset paths to files and back. A kind's `make` gets the
 * name of a file and returns the finished object; naming it and `on_loaded` come later, so a data
 * asset has its fields before its own hooks run.
 */
#include "engine/assets/asset.h"

#include <fmt/format.h>

#include "engine/assets/binder.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_data_asset(const std::string& file) {
    const Markup element = ContentFiles::read_markup(file);
    const Type* type = Types::find(element.tag);
    const auto asset = type ? type->create<DataAsset>() : nullptr;
    if (!asset) throw ContentError(element.place, fmt::format("'{}' is no class of data asset", element.tag));

    // No origin is set, so the binder queues no links and there is no `finish` to call.
    Binder binder;
    Instance::of(*asset).read(element, binder);
    return asset;
}

std::shared_ptr<Asset> make_text_asset(const std::string& file) {
    return std::make_shared<TextAsset>(ContentFiles::read_text(file));
}

}  // namespace

const AssetKind DataAsset::KIND{".asset", {{"data/", ".xml"}}, &make_data_asset};

const AssetKind TextAsset::KIND{".txt",
                                {{"data/", ".txt"},
                                 {"data/", ".json"},
                                 {"data/", ".rcfg"},
                                 {"data/", ".bytes"},
                                 {"data/", ".csv"},
                                 {"text/", ".csv"}},
                                &make_text_asset};

std::optional<std::string> AssetKind::find_file(std::string_view path) const {
    for (const auto& [folder, suffix] : places) {
        auto file = fmt::format("{}{}{}", folder, path, suffix);
        // The order of `places` decides: with both data/a.txt and data/a.json, "a" is the .txt
        // file.
        if (ContentFiles::find(file)) return file;
    }
    return std::nullopt;
}

std::vector<std::string> AssetKind::list(std::string_view folder) const {
    std::vector<std::string> paths;
    for (const auto& [root, suffix] : places) {
        for (const auto& file : ContentFiles::list(fmt::format("{}{}", root, folder), suffix)) {
            // "data/a/b.json" under "data/" becomes "a/b". A path found in two places is listed
            // twice.
            paths.push_back(file.substr(root.size(), file.size() - root.size() - suffix.size()));
        }
    }
    std::ranges::sort(paths);
    return paths;
}

Asset& AssetKind::require(const FieldInput& input) const {
    const auto asset = Resources::load_or_throw(*this, input.text);
    // `fail` has to throw, as the next line follows the pointer.
    if (!asset) input.fail(fmt::format("there is no asset '{}{}'", input.text, extension));
    return *asset;
}

void Asset::set_asset_path(std::string_view path) {
    m_path = path;
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    m_name = path.substr(path.rfind('/') + 1);
}

void DataAsset::on_loaded() {
    // Guarded one by one, so a failing `on_create` does not keep `on_enable` from running.
    run_guarded([this] { on_create(); });
    run_guarded([this] { on_enable(); });
}

}  // namespace Engine
