#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "framework/diagnostics/debug_menu/debug_menu_function.h"

namespace Ostrik {

class SocialAdapterBase;
struct CloudSaveInfo;

/// Stands for a credential on a page: whether there is one, never what it is.
std::string debug_menu_secret_mask(std::string_view secret);

/// The "Network" page: the servers' URLs in the current environment and in every other.
class DebugMenuNetwork {
public:
    static constexpr float RequiredQAToolkitVersionNumber = 1.9f;

    static void register_page();

    static void debug_menu_network_items();
    static void system_urls_menu();
    static void system_urls_sub_menu(std::string system_identifier, std::string current_url);
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

/// The "AccountsManager" page: the studio account and every social sign-in.
class DebugMenuOptionsAccountsManager {
public:
    static void register_page();

    static void debug_menu_items();
    static void debug_menu_adapter_menu(Engine::Ref<SocialAdapterBase> adapter);
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

/// The "CloudSave" page: the server's save headers by save type.
class DebugMenuOptionsCloudSave {
public:
    using Saves = std::vector<std::shared_ptr<const CloudSaveInfo>>;

    static void register_page();

    static void debug_menu_cloud_save();
    static void debug_menu_save_type(std::string save_type, Saves saves);
    static void add_secondary_game_items(const std::string& menu_function_name,
                                         const std::vector<MenuFunction>& secondary_menus);

private:
    static inline std::vector<MenuFunction> s_secondary_menu_functions;
};

/// The "NetworkStateManager" page: connectivity and the network type.
class DebugMenuOptionsNetworkStateManager {
public:
    static void register_page();

    static void debug_menu_items();
};

}  // namespace Ostrik
