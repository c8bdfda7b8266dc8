#include "engine/assets/catalogue/catalogue.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/catalogue/catalogue_index.h"
#include "engine/assets/catalogue/content_server.h"
#include "engine/assets/catalogue/load_gate.h"
#include "engine/assets/catalogue/pack_cache.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

std::shared_ptr<CatalogueIndex> s_index;

const std::shared_ptr<CatalogueIndex>& shared_index() {
    if (!s_index) {
        s_index = std::make_shared<CatalogueIndex>();
        for (const Pack& pack : s_index->Packs()) PackCache::mount(pack);
    }
    return s_index;
}

const CatalogueIndex& catalogue_index() {
    return *shared_index();
}

/// Turns a throw into a failed handle.
template <class T>
AsyncHandle<T> guarded(const std::function<AsyncHandle<T>()>& start) {
    try {
        return start();
    } catch (const std::exception& error) {
        Console::error(fmt::format("Catalogue: {}", error.what()));
        return Operations::failed<T>(std::current_exception());
    }
}

/// The address may end in the kind's extension, in that of the file, or in none.
std::string path_of(const AssetKind& kind, const std::string& address) {
    if (address.ends_with(kind.extension)) return address.substr(0, address.size() - kind.extension.size());
    for (const auto& place : kind.places) {
        if (address.ends_with(place.suffix)) return address.substr(0, address.size() - place.suffix.size());
    }
    return address;
}

/// The pack that the asset comes in, or no pack for a local one. Nothing when there is no such asset.
std::optional<std::vector<Pack>> packs_of_asset(const AssetKind& kind, const std::string& address) {
    const std::string path = path_of(kind, address);
    if (Resources::is_loaded(kind, path)) return std::vector<Pack>();
    for (const auto& [folder, suffix] : kind.places) {
        const std::string file = fmt::format("{}{}{}", folder, path, suffix);
        if (const Pack* pack = catalogue_index().pack_of(file)) return std::vector{*pack};
        if (ContentFiles::find(file)) return std::vector<Pack>();
    }
    return std::nullopt;
}

std::optional<std::vector<Pack>> packs_of_key(const std::string& key) {
    if (catalogue_index().has_label(key)) return catalogue_index().packs_with_label(key);
    for (const AssetKind* kind : Resources::Kinds()) {
        if (auto packs = packs_of_asset(*kind, key)) return packs;
    }
    return std::nullopt;
}

/// Waits for the gates, whose holds it takes over, and for those of the packs that are not on the device.
AsyncHandle<> wait_for(std::vector<AsyncHandle<>> gates, const std::vector<Pack>& packs) {
    std::set<std::string> groups;
    std::vector<AsyncHandle<>> members = std::move(gates);
    for (const Pack& pack : packs) {
        if (groups.insert(pack.group).second && !PackCache::mount(pack)) {
            members.push_back(ContentServer::download(pack));
        }
    }
    if (members.size() == 1) return members.front();
    const auto group = Operations::group(members);
    for (const auto& member : members) member.release();
    return group;
}

void add_addresses(const std::string& file, std::set<std::string>& addresses) {
    for (const AssetKind* kind : Resources::Kinds()) {
        for (const auto& [folder, suffix] : kind->places) {
            if (!file.starts_with(folder) || !file.ends_with(suffix)) continue;
            const std::string path = file.substr(folder.size(), file.size() - folder.size() - suffix.size());
            addresses.insert(fmt::format("{}{}", path, kind->extension));
        }
    }
}

}  // namespace

AsyncHandle<> Catalogue::initialise() {
    return guarded<void>([] {
        PackCache::unmount_all();
        s_index.reset();
        shared_index();
        const AsyncHandle<> wait = ContentServer::IsConfigured() ? update() : start_load_gate("catalogue", false);
        return Operations::chain(wait, [](const AsyncHandle<>&) { return Operations::completed(); });
    });
}

AsyncHandle<bool> Catalogue::update() {
    return guarded<bool>([] { return ContentServer::update(shared_index()); });
}

void Catalogue::set_web_request_hook(Action<std::string> hook) {
    ContentServer::set_hook(std::move(hook));
}

AsyncHandle<> Catalogue::prepare(const AssetKind& kind, const std::string& address, bool may_end_at_once) {
    return guarded<void>([&] {
        const auto packs = packs_of_asset(kind, address).value_or(std::vector<Pack>());
        const bool is_cached = Resources::is_loaded(kind, path_of(kind, address));
        return wait_for({start_load_gate(address, may_end_at_once && is_cached)}, packs);
    });
}

Ref<Asset> Catalogue::require(const AssetKind& kind, const std::string& address) {
    const auto asset = Resources::load_or_throw(kind, path_of(kind, address));
    if (!asset) throw OperationError(fmt::format("there is no asset '{}'", address));
    return asset;
}

std::exception_ptr Catalogue::report(std::exception_ptr fault) {
    Console::error(fmt::format("Catalogue: {}", ErrorDetails::of(fault).message));
    return fault;
}

AsyncHandle<Bytes> Catalogue::load_bytes(const std::string& address) {
    return produce<Bytes>(address, prepare(TextAsset::KIND, address),
                          [address] { return to_bytes(require(TextAsset::KIND, address).as<TextAsset>()->Text()); });
}

AsyncHandle<> Catalogue::load_scene(const std::string& address) {
    return produce<std::monostate>(address, prepare(Template::KIND, address, false), [address] {
        require(Template::KIND, address).as<Template>()->open_as_scene();
        return std::monostate();
    });
}

AsyncHandle<std::vector<AssetLocation>> Catalogue::locations(const std::string& label) {
    return guarded<std::vector<AssetLocation>>([&] {
        std::set<std::string> addresses;
        for (const std::string& file : catalogue_index().files_with_label(label)) add_addresses(file, addresses);
        std::vector<AssetLocation> found;
        for (const std::string& address : addresses) found.push_back({address});
        return Operations::completed(std::move(found));
    });
}

AsyncHandle<std::int64_t> Catalogue::download_size(const std::string& label_or_address) {
    return guarded<std::int64_t>([&] {
        const auto packs = packs_of_key(label_or_address);
        // Asking is how a caller finds out whether an asset exists, so this is not logged.
        if (!packs) {
            const OperationError unknown(fmt::format("there is no label or asset '{}'", label_or_address));
            return Operations::failed<std::int64_t>(std::make_exception_ptr(unknown));
        }
        std::int64_t size = 0;
        for (const Pack& pack : *packs) size += PackCache::mount(pack) ? 0 : pack.Size();
        return Operations::completed(size);
    });
}

AsyncHandle<> Catalogue::download(const std::vector<std::string>& labels) {
    const auto work = guarded<void>([&] {
        std::vector<Pack> packs;
        for (const std::string& label : labels) {
            const auto found = packs_of_key(label);
            if (!found) throw OperationError(fmt::format("there is no label '{}'", label));
            packs.insert(packs.end(), found->begin(), found->end());
        }
        return wait_for({}, packs);
    });
    std::vector<AsyncHandle<>> members{work};
    for (const std::string& label : labels) members.push_back(start_load_gate(label, false));
    return wait_for(std::move(members), {});
}

void Catalogue::clear_downloads(const std::string& label) {
    run_guarded([&] {
        for (const Pack& pack : catalogue_index().packs_with_label(label)) PackCache::remove(pack);
    });
}

void Catalogue::clear_all_downloads() {
    PackCache::remove_all();
}

}  // namespace Engine
