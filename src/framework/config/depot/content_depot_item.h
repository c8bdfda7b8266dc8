#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/delegate.h"

namespace Ostrik {

class ValueRegistry;

/// One place where an asset lives: "res://", "file://", "mem://", "http://" or "https://".
struct UrlDataPair {
    std::string URL;
    std::optional<Engine::Bytes> Data;
};

/// One asset of a content depot. It is dirty until loaded, and then returned once.
class ContentDepotItem {
public:
    /// Takes the asset's name, type and bytes.
    using Delivery = Engine::Action<std::string, std::string, Engine::Bytes>;

    static constexpr std::string_view SYSTEM_LOG_ID = "ContentDepot";
    static constexpr std::string_view DEFAULT_ENVIRONMENT = "default";
    static constexpr std::string_view SCHEME_RESOURCE = "res://";
    static constexpr std::string_view SCHEME_FILE = "file://";
    static constexpr std::string_view SCHEME_MEMORY = "mem://";

    std::string Name;
    std::string Type;
    std::map<std::string, UrlDataPair, std::less<>> EnvironmentUrls;
    /// The "res://" address of what serves when a download fails and nothing is cached.
    std::string FallbackUrl;
    std::vector<std::string> Dependencies;
    std::string Dependant;
    bool IsReturned = false;

    static bool is_local(std::string_view url);
    static bool is_remote(std::string_view url);

    bool IsDependency() const { return !Dependant.empty(); }
    bool IsDirty() const { return m_is_dirty; }
    void set_is_dirty(bool is_dirty);

    /// The location for that environment, else the default one, else null.
    UrlDataPair* get_url_data(std::string_view environment);
    std::string get_url(std::string_view environment, const ValueRegistry& tag_registry);

    /// A local asset that is missing or empty is logged and counts as returned, so that nobody waits for it.
    void retrieve_data(const Delivery& callback, std::string_view environment, const ValueRegistry& tag_registry);

    static std::optional<Engine::Bytes> get_buffer_from_resource(std::string_view uri);

private:
    bool m_is_dirty = true;
};

}  // namespace Ostrik
