/*
 * Turns the creation of one object into a single operation that ends when the object and its
 * nested assets are ready. The operation starts either with a pooled object or with a pending
 * instantiation, finds the result on it, then hands the object to its loader member. That loader
 * gathers the handles of the nested loads and calls back through a small interface, which ends the
 * operation in success or failure.
 */
#pragma once

#include <vector>

#include "engine/assets/catalogue/operation.h"
#include "game/content/resources/resource_base.h"

namespace Trel {

// Lets SubAssetLoader, which is no template, report to an operation of whatever result type.
class ISubAssetLoaderOperation {
public:
    virtual ~ISubAssetLoaderOperation() = default;

    /// Whether the object takes its parent's layer once its loaders are done.
    virtual bool SetLayer() const = 0;

    /// Null for success.
    virtual void complete(std::exception_ptr failure) = 0;
};

/// Runs the asset loaders on and below an object, and tells its operation when all have ended.
class SubAssetLoader : public Engine::Tracked {
public:
    explicit SubAssetLoader(ISubAssetLoaderOperation& parent) : m_parent(parent) {}

    const std::vector<Engine::AsyncHandle<>>& LoaderHandles() const { return m_loader_handles; }

    void execute(Engine::Ref<Engine::SceneObject> object, const Engine::Args& args);
    void destroy();

private:
    void on_loader_done(const Engine::AsyncHandle<>& handle);
    void finish();

    // The operation holds this loader as a member, so the reference stays valid for the loader's
    // whole life.
    ISubAssetLoaderOperation& m_parent;
    Engine::Ref<Engine::SceneObject> m_object;
    std::vector<Engine::AsyncHandle<>> m_loader_handles;
    std::size_t m_loaded_count = 0;
};

/// One creation: waits for the instance, unless a pooled one is reused, and then for its asset loaders.
/// `T` is a `ResourceBase` on the instance's root, or `SceneObject` for the root itself.
template <class T>
class SubAssetLoaderOperation : public Engine::Operation<Engine::Ref<T>>, private ISubAssetLoaderOperation {
public:
    SubAssetLoaderOperation(ResourceID resource_id, bool set_layer, Engine::Args args)
        : m_resource_id(std::move(resource_id)), m_set_layer(set_layer), m_args(std::move(args)) {}

    // With the object already at hand there is no dependency to pass to start.
    Engine::LoadHandle<T> init(Engine::Ref<Engine::SceneObject> reused) {
        m_object = std::move(reused);
        return this->start();
    }

    // Passing the instantiation to start makes it a dependency, so execute can read its outcome.
    Engine::LoadHandle<T> init(Engine::LoadHandle<Engine::SceneObject> instantiation) {
        m_instantiation = instantiation;
        return this->start(instantiation);
    }

private:
    static constexpr bool IS_TYPED = !std::same_as<T, Engine::SceneObject>;

    std::string DebugName() const override {
        return m_resource_id.IsNull() ? "SubAssetLoaderOperation" : "SubAssets (" + m_resource_id.FilePath() + ")";
    }
    // Empty until execute has started the nested loaders.
    std::vector<Engine::AsyncHandle<>> Dependencies() const override { return m_sub_asset_loader.LoaderHandles(); }
    bool SetLayer() const override { return m_set_layer; }
    void destroy() override { m_sub_asset_loader.destroy(); }

    void execute() override {
        const auto& type = Engine::type_name<T>();
        const auto name = IS_TYPED ? fmt::format("SubAssetLoaderOperation<{}>", type) : "SubAssetLoaderOperation";
        // For a pooled object this is still the default handle, so the check relies on that handle
        // reporting no failure.
        if (const auto failure = m_instantiation.Failure()) {
            return this->fail(name + " failed because one of its dependencies failed", failure);
        }
        // Set already when a pooled object was given, which then wins over the instantiation.
        if (!m_object) m_object = m_instantiation.Result();
        if (!m_object) {
            if constexpr (!IS_TYPED) return this->fail(name + " failed because one of its dependencies failed");
            return this->fail(name + " failed because its scene object was not instantiated");
        }

        if constexpr (IS_TYPED) {
            m_result = m_object->template get_component<T>();
            if (!m_result)
                return abandon(
                    Engine::OperationError(fmt::format("{} No {} component on {}", name, type, m_object->Name())));
            // The id is set before the loaders run, so that they can read it from the component.
            m_result->set_resource_id(m_resource_id);
        } else {
            m_result = m_object;
        }
        m_sub_asset_loader.execute(m_object, m_args);
    }

    void complete(std::exception_ptr failure) override {
        if (!failure) return this->succeed(m_result);
        // Gives up the hold on the new instance; for a pooled object the handle is still empty.
        m_instantiation.release();
        // The result goes along with the failure. It is null when the component was not found.
        this->fail(failure, m_result);
    }

    void abandon(const Engine::OperationError& error) { complete(std::make_exception_ptr(error)); }

    ResourceID m_resource_id;
    bool m_set_layer;
    Engine::Args m_args;
    SubAssetLoader m_sub_asset_loader{*this};
    Engine::LoadHandle<Engine::SceneObject> m_instantiation;
    Engine::Ref<Engine::SceneObject> m_object;
    Engine::Ref<T> m_result;
};

}  // namespace Trel
