#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/catalogue/operations.h"
#include "engine/core/data/bytes.h"

namespace Engine {

class InstanceProvider;
class SceneObject;

struct AssetLocation {
    /// The asset's address.
    std::string primary_key;
};

/// Loads assets by address (a path and its kind's extension), and downloads them by label; see docs/content.md.
///
/// The first load of an asset ends on a later frame, after its group is downloaded if need be; a further one ends
/// inside the call. Each call gives a handle of its own, and nothing throws. Assets stay loaded. Main thread only.
class Catalogue {
public:
    /// Reads the catalogue, then tries `update` if there is a content server. Only a faulty catalogue fails it.
    static AsyncHandle<> initialise();
    /// Takes over the server's list of packs. Yields whether it differed from ours.
    static AsyncHandle<bool> update();
    /// It is told the URL of each request just before that is sent.
    static void set_web_request_hook(Action<std::string> hook);

    template <class T>
    static LoadHandle<T> load(const std::string& address) {
        return produce<Ref<T>>(address, prepare(T::KIND, address), [address] {
            const auto asset = require(T::KIND, address).template as<T>();
            if (!asset) throw OperationError(fmt::format("'{}' is another class of asset than was asked for", address));
            return asset;
        });
    }

    /// The contents of a text asset.
    static AsyncHandle<Bytes> load_bytes(const std::string& address);
    /// Replaces the current scene, always on a later frame. After a failure the current scene stays.
    static AsyncHandle<> load_scene(const std::string& address);

    /// Fails when the parent is destroyed first. Releasing the last hold on the handle releases the instance.
    static LoadHandle<SceneObject> instantiate(const std::string& address, Ref<SceneObject> parent = nullptr);
    /// Hands an instance back to its provider, whoever still holds its handle. False when `instantiate` did not make
    /// it.
    static bool release_instance(Ref<SceneObject> instance);
    /// For the instances made from now on. Null brings back the plain one.
    static void set_instance_provider(std::shared_ptr<InstanceProvider> provider);

    /// Sorted by address; ends inside the call.
    static AsyncHandle<std::vector<AssetLocation>> locations(const std::string& label);
    /// The bytes still to download for a label or an address; ends inside the call, and fails for an unknown one.
    static AsyncHandle<std::int64_t> download_size(const std::string& label_or_address);

    /// All that any of the labels needs; always ends on a later frame. A `RemoteError` is in the chain of a failure
    /// that came from the server.
    static AsyncHandle<> download(const std::vector<std::string>& labels);
    static void clear_downloads(const std::string& label);
    static void clear_all_downloads();

private:
    template <class T>
    class Production;

    /// Ends when `require` may be called.
    static AsyncHandle<> prepare(const AssetKind& kind, const std::string& address, bool may_end_at_once = true);
    static Ref<Asset> require(const AssetKind& kind, const std::string& address);
    static std::exception_ptr report(std::exception_ptr fault);

    /// Yields what `make` does once `preparation` has succeeded, and takes over the hold on that.
    template <class T>
    static AsyncHandle<T> produce(std::string name, const AsyncHandle<>& preparation, std::function<T()> make) {
        const auto handle = std::make_shared<Production<T>>(std::move(name), preparation, make)->start(preparation);
        preparation.release();
        return handle;
    }
};

template <class T>
class Catalogue::Production : public Operation<T> {
public:
    Production(std::string name, AsyncHandle<> preparation, std::function<T()> make)
        : m_name(std::move(name)), m_preparation(std::move(preparation)), m_make(std::move(make)) {}

private:
    std::string DebugName() const override { return m_name; }

    void execute() override {
        if (const auto failure = m_preparation.Failure()) return this->fail("Cannot load " + m_name, failure);
        try {
            this->succeed(m_make());
        } catch (...) {
            this->fail(report(std::current_exception()));
        }
    }

    std::string m_name;
    AsyncHandle<> m_preparation;
    std::function<T()> m_make;
};

}  // namespace Engine
