#pragma once

#include "engine/assets/catalogue/catalogue.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/sub_asset_loader.h"

namespace Engine {
class Atlas;
class Texture;
}  // namespace Engine

namespace Trel {

/// Creates views, widgets and world objects from their ids, pools them for reuse, and loads plain assets.
/// What it creates arrives inactive. A request that cannot even start gives an invalid handle.
class ResourceManager {
public:
    using SceneObject = Engine::SceneObject;
    using Node = Engine::Ref<SceneObject>;

    /// Where pooled objects wait; while there is none they keep their parents.
    static const Node& RecyclingBin() { return s_recycling_bin; }
    static void set_recycling_bin(Node bin) { s_recycling_bin = std::move(bin); }

    /// Reuses the last one pooled, or makes a new one, and ends when its asset loaders have: inside this call when
    /// nothing is left to load. Without a `T` it yields the object itself, which then has no id and is never pooled.
    template <class T = SceneObject>
    static Engine::LoadHandle<T> create_async(const ResourceID& resource_id, const Node& parent, bool set_layer = false,
                                              Engine::Args args = {}) {
        constexpr bool IS_TYPED = !std::same_as<T, SceneObject>;
        if (!can_create(resource_id, parent, IS_TYPED ? Engine::type_name<T>() : "")) return {};

        const auto operation = std::make_shared<SubAssetLoaderOperation<T>>(resource_id, set_layer, std::move(args));
        Node pooled = get_pool_resource(resource_id.FilePath());
        if constexpr (IS_TYPED) {
            if (pooled && !pooled->get_component<T>()) pooled = nullptr;
        }
        if (!pooled) return operation->init(instantiate(resource_id, parent));

        attach_to_parent(pooled, parent, resource_id.IsUI(), true);
        return operation->init(pooled);
    }

    /// Destroys the parent's children first.
    static Engine::LoadHandle<SceneObject> attach_resource_async(const ResourceID& resource_id, const Node& parent);
    static void attach_to_parent(const Node& object, const Node& parent, bool is_ui, bool reset_transform);

    /// Called by `ResourceBase::return_to_pool`.
    static void return_to_pool(const Engine::Ref<ResourceBase>& resource, bool send_to_recycling);

    /// Makes `count` more, unless the pool holds that many. Invalid when nothing is left to wait for.
    template <class T>
    static Engine::AsyncHandle<> preload_async(const ResourceID& resource_id, int count) {
        const auto find = [](const SceneObject& instance) -> Engine::Ref<ResourceBase> {
            return instance.get_component<T>();
        };
        return preload(resource_id, count, find, Engine::type_name<T>());
    }

    static bool is_in_pool(const ResourceID& resource_id);
    static bool is_in_pool(const Engine::Ref<ResourceBase>& resource);

    /// Destroys what its pool holds.
    static void unload(const ResourceID& resource_id);

    template <class T>
    static Engine::LoadHandle<T> load_async(const ResourceID& resource_id) {
        return load_addressable_async<T>(resource_id.FilePath(), resource_id.FileExtension());
    }

    template <class T>
    static Engine::LoadHandle<T> load_addressable_async(std::string_view path, std::string_view file_extension) {
        if (path.empty() || file_extension.empty()) return {};
        return Engine::Catalogue::load<T>(std::string(path).append(file_extension));
    }

    static Engine::LoadHandle<Engine::Atlas> load_atlas_async(std::string_view atlas_path);
    static Engine::LoadHandle<Engine::Texture> load_texture_async(std::string_view texture_path);

    /// It exists, and needs no download.
    static bool is_available_on_disk(const ResourceID& resource_id);

private:
    using FindResource = Engine::Ref<ResourceBase> (*)(const SceneObject&);

    static bool can_create(const ResourceID& resource_id, const Node& parent, std::string_view type_name);
    static Node get_pool_resource(const std::string& pool_key);
    static Engine::LoadHandle<SceneObject> instantiate(const ResourceID& resource_id, const Node& parent);
    static Engine::AsyncHandle<> preload(const ResourceID& resource_id, int count, FindResource find,
                                         const std::string& type_name);

    static inline Node s_recycling_bin;
};

}  // namespace Trel
