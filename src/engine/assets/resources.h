#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

/// Loads assets at once, by their path without an extension, and owns them from then on.
class Resources {
public:
    /// Null when it is missing or no `T`; and when its file is faulty, which is logged.
    template <class T>
    static Ref<T> load(std::string_view path) {
        return load(T::KIND, path).template as<T>();
    }

    template <class T>
    static std::vector<Ref<T>> load_all(std::string_view folder) {
        std::vector<Ref<T>> assets;
        for (const auto& path : T::KIND.list(folder)) {
            if (const auto asset = load<T>(path)) assets.push_back(asset);
        }
        return assets;
    }

    static Ref<Asset> load(const AssetKind& kind, std::string_view path);

    /// Null when it is missing; throws when its file is faulty.
    static Ref<Asset> load_or_throw(const AssetKind& kind, std::string_view path);

    static bool is_loaded(const AssetKind& kind, std::string_view path);

    /// Takes an asset made in code, as if it had been loaded from `path`. It replaces any that was.
    static void add(const AssetKind& kind, std::string_view path, std::shared_ptr<Asset> asset);
    static void unload(const AssetKind& kind, std::string_view path);

    /// Makes a kind known to those who go by keys: the catalogue and the content check.
    static void add_kind(const AssetKind& kind);
    static const std::vector<const AssetKind*>& Kinds();
};

}  // namespace Engine
