/*
 * Creates objects through the catalogue and keeps returned ones for reuse, in lists keyed by the
 * file path of their id. Instances are born inactive, and preload() fills a pool by creating them
 * under the recycling bin and returning them at once. An object must carry its id before it is
 * returned, since the id selects its list. The pools are shared by the whole program and hold
 * references that may have gone null by the time they are taken out.
 */
#include "game/content/resources/resource_manager.h"

#include <unordered_map>

#include "engine/assets/catalogue/instance_provider.h"
#include "engine/assets/template.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/scene/component_extensions.h"

namespace Trel {
namespace {

using Engine::AsyncHandle;
using Engine::Catalogue;
using Engine::LoadHandle;
using Engine::Ref;
using Engine::SceneObject;

/// Instances are born inactive, so that no hook runs before whoever asked for one shows it.
class ResourceInstanceProvider : public Engine::InstanceProvider {
public:
    Ref<SceneObject> provide_instance(LoadHandle<Engine::Template> source, Ref<SceneObject> parent) override {
        const auto instance = source.Result()->instantiate_inactive(parent);
        // The template is read before this, as the source is given up once the instance exists.
        source.release();
        return instance;
    }
};

// Looking up an unknown key adds an empty list, so even a mere question leaves an entry behind.
// The returned reference stays valid when other keys are added, because the map does not move its
// elements.
std::vector<Ref<ResourceBase>>& get_pool_list(const std::string& pool_key) {
    static std::unordered_map<std::string, std::vector<Ref<ResourceBase>>> s_pool_objects;
    const auto [entry, is_new] = s_pool_objects.try_emplace(pool_key);
    if (is_new) entry->second.reserve(3);
    return entry->second;
}

void log_error(std::string_view message) {
    Ostrik::DebugManager::log_error("ResourceManager", message);
}

}  // namespace

LoadHandle<SceneObject> ResourceManager::attach_resource_async(const ResourceID& resource_id, const Node& parent) {
    if (resource_id.IsNull() || !parent) return {};
    // The old children go before the load starts, so the parent stays empty until the new object
    // arrives. A null id or parent returns earlier and leaves them in place.
    Ostrik::ComponentExtensions::destroy_children(parent);
    return create_async(resource_id, parent);
}

void ResourceManager::attach_to_parent(const Node& object, const Node& parent, bool is_ui, bool reset_transform) {
    if (!object) return;
    if (is_ui && !parent)
        log_error(fmt::format("ResourceManager: [{}] cannot have null parent for UI resource", object->Name()));

    if (parent) {
        object->set_parent(parent, !reset_transform);
        // The search starts at the parent, so the object's own ResourceBase is not taken for the
        // host. The host is told only after the object is in place.
        if (const auto host = parent->get_component_in_parent<ResourceBase>()) host->on_resource_attached(object);
    }
    // This comes after the parenting, since local values are relative to the parent.
    if (reset_transform) Ostrik::TransformExtensions::reset_locals(object);
}

void ResourceManager::return_to_pool(const Ref<ResourceBase>& resource, bool send_to_recycling) {
    // A second return of the same object is ignored; listed twice, it could be handed out to two
    // users.
    if (!resource || is_in_pool(resource)) return;
    get_pool_list(resource->ResourceFilePath()).push_back(resource);
    // Without recycling the object keeps its parent, and this method does not touch its active
    // state.
    if (!send_to_recycling) return;

    resource->Owner().set_active(false);
    if (s_recycling_bin) resource->Owner().set_parent(s_recycling_bin, false);
}

bool ResourceManager::is_in_pool(const ResourceID& resource_id) {
    return !get_pool_list(resource_id.FilePath()).empty();
}

bool ResourceManager::is_in_pool(const Ref<ResourceBase>& resource) {
    if (!resource) return false;
    const auto& pool = get_pool_list(resource->ResourceFilePath());
    return std::ranges::find(pool, resource) != pool.end();
}

void ResourceManager::unload(const ResourceID& resource_id) {
    while (is_in_pool(resource_id)) {
        // Each call takes one entry off, even a null one, so the loop ends. With three entries of
        // which one is null, it turns three times and releases two instances.
        if (const auto pooled = get_pool_resource(resource_id.FilePath())) Catalogue::release_instance(pooled);
    }
}

LoadHandle<Engine::Atlas> ResourceManager::load_atlas_async(std::string_view atlas_path) {
    return load_addressable_async<Engine::Atlas>(atlas_path, ".asset");
}

LoadHandle<Engine::Texture> ResourceManager::load_texture_async(std::string_view texture_path) {
    return load_addressable_async<Engine::Texture>(texture_path, ".png");
}

bool ResourceManager::is_available_on_disk(const ResourceID& resource_id) {
    if (resource_id.IsNull()) return false;
    const auto size = Catalogue::download_size(resource_id.Address());
    // Zero bytes left to fetch means available. A query that failed or has not finished counts as
    // not available, and the result must be read before the release below.
    const bool is_available = AsyncOperationHelper::was_successful(size) && size.Result() == 0;
    size.release();
    return is_available;
}

bool ResourceManager::can_create(const ResourceID& resource_id, const Node& parent, std::string_view type_name) {
    if (resource_id.IsNull()) return false;
    // Only a UI id needs a parent: "Assets/UI/Shop" without one is refused with an error,
    // "Assets/Props/Tree" is allowed. A null id was refused silently above.
    if (parent || !resource_id.IsUI()) return true;

    const auto subject = type_name.empty() ? "" : fmt::format("[{}] ", type_name);
    log_error(fmt::format("{}cannot have null parent for UI resource\n{}", subject, resource_id.FilePath()));
    return false;
}

ResourceManager::Node ResourceManager::get_pool_resource(const std::string& pool_key) {
    auto& pool = get_pool_list(pool_key);
    if (pool.empty()) return nullptr;
    // The object returned last is reused first. Null means either an empty pool or an entry whose
    // object is gone, and that entry is dropped.
    const auto last = pool.back();
    pool.pop_back();
    return last ? &last->Owner() : nullptr;
}

LoadHandle<SceneObject> ResourceManager::instantiate(const ResourceID& resource_id, const Node& parent) {
    static const auto s_provider = std::make_shared<ResourceInstanceProvider>();
    // Set before every creation, so that the instance made next comes from the provider that
    // leaves it inactive.
    Catalogue::set_instance_provider(s_provider);
    return Catalogue::instantiate(resource_id.Address(), parent);
}

AsyncHandle<> ResourceManager::preload(const ResourceID& resource_id, int count, FindResource find,
                                       const std::string& type_name) {
    // An invalid handle tells that nothing was started, here because the pool already holds
    // enough.
    if (resource_id.IsNull() || std::ssize(get_pool_list(resource_id.FilePath())) >= count) return {};

    // Captures by copy, because it may run long after preload() has returned.
    const auto pool = [=](const Node& instance) {
        if (!instance) return;
        if (const auto resource = find(*instance)) {
            // The id comes first: without one, return_to_pool() does nothing.
            resource->set_resource_id(resource_id);
            resource->return_to_pool(true);
        } else {
            // Without the component it cannot be pooled, so the instance is given back to the
            // catalogue.
            Catalogue::release_instance(instance);
            log_error(fmt::format("No {} component on {}", type_name, resource_id.Address()));
        }
    };

    std::vector<AsyncHandle<>> running;
    for (int made = 0; made < count; ++made) {
        const auto handle = AsyncOperationHelper::then(instantiate(resource_id, s_recycling_bin), pool);
        // Only unfinished creations are waited for. If all finish at once, the result is an
        // invalid handle, just as when nothing was started.
        if (!handle.IsDone()) running.push_back(handle);
    }
    return running.empty() ? AsyncHandle<>() : AsyncOperationHelper::to_group_operation(std::move(running));
}

}  // namespace Trel
