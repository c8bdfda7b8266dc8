#include "framework/diagnostics/debug_menu/pages/debug_menu_network.h"

#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/network/qv_network_state.h"
#include "framework/services/server/network_environment_manager.h"
#include "framework/services/social/social_adapter_base.h"

namespace Ostrik {
namespace {

using Engine::to_text;

constexpr float REFRESH_SECONDS = 1;

}  // namespace

std::string debug_menu_secret_mask(std::string_view secret) {
    return secret.empty() ? "(none)" : "(held, hidden)";
}

// Network

void DebugMenuNetwork::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuNetwork>("framework", "DebugMenuNetwork")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_network_items", {"Network", 100000}, &debug_menu_network_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuNetwork::add_secondary_game_items(const std::string&, const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuNetwork::debug_menu_network_items() {
    DebugMenuFunction menu(&debug_menu_network_items);
    menu.insert_menu("System Urls", &system_urls_menu);
    menu.insert_info("-----");
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuNetwork::system_urls_menu() {
    DebugMenuFunction menu(&system_urls_menu);
    for (const auto& [identifier, url] : NetworkEnvironmentManager::get_current_urls()) {
        menu.insert_menu(identifier, [identifier, url] { system_urls_sub_menu(identifier, url); });
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuNetwork::system_urls_sub_menu(std::string system_identifier, std::string current_url) {
    DebugMenuFunction menu([system_identifier, current_url] { system_urls_sub_menu(system_identifier, current_url); },
                           {}, "system_urls_sub_menu");
    menu.insert_info(system_identifier);
    menu.insert_info("-----");
    menu.insert_info("Current URL:");
    menu.insert_info(" " + current_url);
    menu.insert_info("-----");
    for (const auto& [environment, url] : NetworkEnvironmentManager::get_available_system_urls(system_identifier)) {
        menu.insert_info(to_text(environment) + " :");
        menu.insert_info(" " + url);
    }
    DebugPage::open(std::move(menu));
}

// Accounts

void DebugMenuOptionsAccountsManager::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuOptionsAccountsManager>("framework",
                                                                               "DebugMenuOptionsAccountsManager")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"AccountsManager", 1}, &debug_menu_items)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuOptionsAccountsManager::add_secondary_game_items(const std::string&,
                                                               const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuOptionsAccountsManager::debug_menu_items() {
    const auto& accounts = AccountsManager::Instance();
    DebugMenuFunction menu(&debug_menu_items, REFRESH_SECONDS);
    menu.insert_info("URL: " + NetworkEnvironmentManager::get_current_url("AccountsManager"));
    menu.insert_info("-----");
    menu.insert_info("IsLoggedIn " + to_text(accounts.IsLoggedIn()));
    menu.insert_info("QVID " + accounts.QVID());
    menu.insert_info("Username " + accounts.QVUsername());
    menu.insert_info("PasswordHash " + debug_menu_secret_mask(accounts.QVPasswordHash()));
    menu.insert_info("DisplayName " + accounts.QVDisplayName());
    menu.insert_info("SessionToken " + debug_menu_secret_mask(accounts.QVSessionToken()));
    menu.insert_info("-----");
    for (const auto& adapter : SocialAdapterConfig::Adapters()) {
        if (adapter) menu.insert_menu(adapter->AdapterID(), [adapter] { debug_menu_adapter_menu(adapter); });
    }
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuOptionsAccountsManager::debug_menu_adapter_menu(Engine::Ref<SocialAdapterBase> adapter) {
    if (!adapter) return;
    DebugMenuFunction menu([adapter] { debug_menu_adapter_menu(adapter); }, REFRESH_SECONDS, "debug_menu_adapter_menu");
    menu.insert_info("IsLoggedIn " + to_text(adapter->IsLoggedIn()));
    menu.insert_info("SessionToken " + debug_menu_secret_mask(adapter->SessionToken()));
    menu.insert_info("UserID " + adapter->UserID());
    menu.insert_info("Username " + adapter->Username());
    menu.insert_info("DisplayName " + adapter->DisplayName());
    DebugPage::open(std::move(menu));
}

// Cloud saves

void DebugMenuOptionsCloudSave::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuOptionsCloudSave>("framework", "DebugMenuOptionsCloudSave")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_cloud_save", {"CloudSave", 100000}, &debug_menu_cloud_save)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuOptionsCloudSave::add_secondary_game_items(const std::string&,
                                                         const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuOptionsCloudSave::debug_menu_cloud_save() {
    DebugMenuFunction menu(&debug_menu_cloud_save, REFRESH_SECONDS);
    menu.insert_info("URL: " + NetworkEnvironmentManager::get_current_url("Ostrik.CloudSave"));
    menu.insert_action("Load Header", &QVCloudSaveManager::load_header);
    menu.insert_info("Available Saves:");
    for (const auto& [save_type, saves] : QVCloudSaveManager::get_header()) {
        menu.insert_menu(save_type, [save_type, saves] { debug_menu_save_type(save_type, saves); });
    }
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    DebugPage::open(std::move(menu));
}

void DebugMenuOptionsCloudSave::debug_menu_save_type(std::string save_type, Saves saves) {
    DebugMenuFunction menu([save_type, saves] { debug_menu_save_type(save_type, saves); }, REFRESH_SECONDS,
                           "debug_menu_save_type");
    for (const auto& save : saves) {
        if (!save) continue;
        menu.insert_info("Save Type: " + save->SaveType);
        menu.insert_info("Save ID: " + save->SaveId);
        menu.insert_info("App Version: " + save->AppVersion);
        menu.insert_info("Timestamp: " + std::to_string(save->Timestamp));
        menu.insert_info("-----");
    }
    DebugPage::open(std::move(menu));
}

// Connectivity

void DebugMenuOptionsNetworkStateManager::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuOptionsNetworkStateManager>(
        "framework", "DebugMenuOptionsNetworkStateManager")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("debug_menu_items", {"NetworkStateManager", 100000}, &debug_menu_items);
}

void DebugMenuOptionsNetworkStateManager::debug_menu_items() {
    DebugMenuFunction menu(&debug_menu_items, REFRESH_SECONDS);
    menu.insert_info("IsConnected: " + to_text(NetworkStateManager::isConnected()));
    const auto& state = NetworkStateManager::DebugConnectedState;
    menu.insert_action("DebugConnectedState: " + (state ? to_text(*state) : std::string()), [] {
        auto& value = NetworkStateManager::DebugConnectedState;
        if (!value)
            value = true;
        else if (*value)
            value = false;
        else
            value.reset();
    });
    menu.insert_info("Current NetworkType: " + to_text(NetworkStateManager::NetworkType()));
    if (Platforms::IsGooglePlay() && !Engine::Device::IsEditor()) {
        menu.insert_action("Recheck Network Connection", &QVNetworkState::check_current_connection);
    }
    DebugPage::open(std::move(menu));
}

}  // namespace Ostrik
