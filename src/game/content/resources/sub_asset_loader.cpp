/*
 * Starts the loaders found on an object and its children, keeps their handles and reports one
 * outcome to the owning operation. The handle list is complete before anything subscribes to it,
 * endings are then counted against its size, and the last one decides the outcome. Tearing down
 * releases the handles.
 */
#include "game/content/resources/sub_asset_loader.h"

namespace Trel {

using Engine::AsyncHandle;

void SubAssetLoader::execute(Engine::Ref<Engine::SceneObject> object, const Engine::Args& args) {
    m_object = std::move(object);
    if (!m_object) return;
    m_loaded_count = 0;
    const auto loaders = m_object->get_components_in_children<IAssetLoader>(true);
    const auto loaders_with_args = m_object->get_components_in_children<IAssetLoaderWithArgs>(true);
    if (loaders.empty() && loaders_with_args.empty()) return m_parent.complete(nullptr);

    for (const auto& loader : loaders) {
        if (loader) m_loader_handles.push_back(loader->load_assets_async());
    }
    for (const auto& loader : loaders_with_args) {
        if (loader) m_loader_handles.push_back(loader->load_assets_async(args));
    }
    // Invalid handles must go before the subscriptions below, since the list's size is the number
    // of endings that on_loader_done waits for.
    std::erase_if(m_loader_handles, [](const AsyncHandle<>& handle) { return !handle.IsValid(); });
    if (m_loader_handles.empty()) return finish();

    // A copy, since the last to end may have this loader released.
    for (const auto& handle : std::vector(m_loader_handles)) handle.when_done({this, &SubAssetLoader::on_loader_done});
}

void SubAssetLoader::destroy() {
    for (const auto& handle : std::exchange(m_loader_handles, {})) handle.release();
}

void SubAssetLoader::on_loader_done(const AsyncHandle<>&) {
    if (++m_loaded_count == m_loader_handles.size()) finish();
}

void SubAssetLoader::finish() {
    // A failed loader counts as ended too, so the others are not cut short. The first failure in
    // list order is reported, not the earliest in time.
    for (const auto& handle : m_loader_handles) {
        if (handle.Status() == Engine::OperationStatus::Succeeded) continue;
        return m_parent.complete(std::make_exception_ptr(Engine::OperationError(
            "SubAssetLoaderOperation failed because one of its sub loaders failed " + handle.DebugName(),
            handle.Failure())));
    }
    // Done after loading, so that objects the loaders added below take the layer as well.
    if (m_parent.SetLayer() && m_object && m_object->Parent())
        m_object->set_layer_recursively(m_object->Parent()->Layer());
    m_parent.complete(nullptr);
}

}  // namespace Trel
