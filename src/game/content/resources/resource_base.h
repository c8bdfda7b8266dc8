#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/args.h"
#include "engine/scene/scene_object.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/content/resources/resource_id.h"

namespace Trel {

/// A component whose object is not created until what it loads is there. It is asked while the object is still
/// inactive, before any hook of a new one, and again each time a pooled one is reused.
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    /// Invalid when there is nothing to load.
    virtual Engine::AsyncHandle<> load_assets_async() = 0;
};

/// The same, given the arguments of the creation.
class IAssetLoaderWithArgs {
public:
    virtual ~IAssetLoaderWithArgs() = default;

    virtual Engine::AsyncHandle<> load_assets_async(const Engine::Args& args) = 0;
};

/// The root component of what `ResourceManager` creates and pools.
class ResourceBase : public Ostrik::ValidationBehavior {
public:
    /// Null for an object that a scene or another template holds.
    const Trel::ResourceID& ResourceID() const { return m_created_from; }
    void set_resource_id(Trel::ResourceID id) { m_created_from = std::move(id); }
    const std::string& ResourceFilePath() const { return m_created_from.FilePath(); }

    /// A created object has been attached somewhere below this one.
    virtual void on_resource_attached(Engine::Ref<Engine::SceneObject> /*resource*/) {}

    /// Just before it goes to its pool. It comes back with whatever state it keeps here.
    virtual void on_pool() {}

    /// Deactivates and pools it; does nothing without an id.
    virtual void return_to_pool(bool send_to_recycling = true);

private:
    Trel::ResourceID m_created_from;
};

class ResourceBaseHelper {
public:
    /// Pools the result of a creation. One that still runs goes to the recycling bin when it arrives.
    template <class T>
    static void return_to_pool(const Engine::LoadHandle<T>& resource_handle, bool send_to_recycling = true) {
        if (!resource_handle.IsValid()) return;
        const bool recycles = send_to_recycling || !resource_handle.IsDone();
        resource_handle.when_done([recycles](const Engine::LoadHandle<T>& done) {
            if (done.Status() == Engine::OperationStatus::Succeeded && done.Result())
                done.Result()->return_to_pool(recycles);
        });
    }
};

}  // namespace Trel
