#include "framework/services/app/app_ids.h"

#include <algorithm>

#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/app/app_info.h"

namespace Ostrik {
namespace {

using enum ValidAppIDs;

constexpr std::pair<ValidAppIDs, std::string_view> APP_ID_ENUMS_TO_NAMES[] = {
    {AbbreviatedGameName, "abbreviated_game_name"},
    {AdMobAppID, "admob_app_id"},
    {AndroidPublicKey, "android_public_key"},
    {AppGroupID, "app_group_id"},
    {AppleID, "apple_id"},
    {AppLovinSDKKey, "applovin_sdk_key"},
    {AppLovinBannerAdUnitID, "applovin_banner_ad_unit_id"},
    {AppLovinInterstitialAdUnitID, "applovin_interstitial_ad_unit_id"},
    {AppLovinIncentVideoAdUnitID, "applovin_incent_video_ad_unit_id"},
    {AppsFlyerDevelopmentKey, "apps_flyer_development_key"},
    {DeltaDNACollectURL, "delta_dna_collect_url"},
    {DeltaDNAEngageURL, "delta_dna_engage_url"},
    {DeltaDNADevKey, "delta_dna_dev_key"},
    {DeltaDNALiveKey, "delta_dna_live_key"},
    {FacebookClientToken, "facebook_client_token"},
    {FacebookID, "facebook_id"},
    {FacebookURLSuffix, "facebook_url_suffix"},
    {FyberAppID, "fyber_app_id"},
    {FyberSecurityKey, "fyber_security_key"},
    {GameCenterAchievements, "game_center_achievements"},
    {GameCenterLeaderboards, "game_center_leaderboards"},
    {QVMetricsAuthKey, "qv_metrics_auth_key"},
    {QVMetricsAuthPassword, "qv_metrics_auth_password"},
    {GCMSenderID, "gcm_sender_id"},
    {GooglePlayGamesAchievements, "google_play_games_achievements"},
    {GooglePlayGamesID, "google_play_games_app_id"},
    {GooglePlayGamesLeaderboards, "google_play_games_leaderboards"},
    {GooglePlayGamesWebClientID, "google_play_games_app_web_client_id"},
    {InternalCrossPromotionID, "internal_cross_promotion_id"},
    {InternalGameID, "internal_game_id"},
    {IronSourceAppKey, "ironsource_app_key"},
    {LeanPlumID, "leanplum_id"},
    {LeanPlumDevelopmentKey, "leanplum_development_key"},
    {LeanPlumProductionKey, "leanplum_production_key"},
    {MoPubBannerID, "mopub_banner_id"},
    {PackageBundleID, "package_bundle_id"},
    {TapjoyPayPerActionIDs, "tapjoy_pay_per_action_ids"},
    {TapjoySdkKey, "tapjoy_sdk_key"},
    {EngineCloudProjectID, "engine_cloud_project_id"},
};

// clang-format off
constexpr std::string_view DEPRECATED_APP_ID_NAMES[] = {
    "aarki_client_security_id", "aarki_placement_id", "aarki_postback_security_id", "adcolony_app_id",
    "adcolony_v4v_zone_id", "admob_banner_id", "admob_interstitial_id", "admob_mediation_id", "chartboost_id",
    "chartboost_signature", "crittercism_id", "crosspromo_attribution_token",
    "facebook_audience_network_interstitial_id", "facebook_callback_url", "facebook_secret_key", "flurry_id",
    "flurry_video_mediation_placement", "flurry_video_placement_ids", "hyprmx_distributor_id", "hyprmx_property_id",
    "inmobi_account_id", "inmobi_banner_id", "inmobi_id", "inmobi_incentivized_id", "inmobi_interstitial_id",
    "jumptap_ad_spot_alias", "jumptap_alias", "jumptap_site_alias", "kontagent_production_key", "kontagent_qa_key",
    "marketplace_sku", "marketplace_url", "millennial_media_banner_id", "millennial_media_interstitial_id",
    "millennial_media_tracking_id", "mopub_id", "mopub_incentivized_id", "mopub_interstitial_id", "playhaven_id",
    "playhaven_interstitial", "playhaven_secret", "pushwoosh_app_id", "pushwoosh_project_id", "soomla_app_key",
    "tapjoy_id", "tapjoy_pay_per_action_id", "tapjoy_secret_key", "twitter_callback_url", "twitter_consumer_key",
    "twitter_consumer_secret", "vungle_app_id", "w3i_id", "w3i_legacy_id"};
// clang-format on

std::optional<ValidAppIDs> member_named(std::string_view name) {
    for (const auto& [member, key] : APP_ID_ENUMS_TO_NAMES) {
        if (key == name) return member;
    }
    return std::nullopt;
}

AppID::DataTypes type_named(std::string_view name) {
    for (const auto type : Engine::enum_members<AppID::DataTypes>()) {
        if (Engine::equals_ignore_case(name, Engine::enum_name(type))) return type;
    }
    return AppID::DataTypes::Invalid;
}

AppIDs::ID text_of(const Engine::Value& value) {
    return value.IsText() ? AppIDs::ID(*value.as_text()) : std::nullopt;
}

/// Adds the file's entries to `ids` up to the first fault, which is logged in the name of `operation`.
bool read_ids(std::string_view operation, std::string_view platform, std::vector<AppID>& ids) {
    try {
        const auto file = Engine::Resources::load<Engine::TextAsset>(
            fmt::format("{}{}", AppIDs::APP_IDS_DATA_RESOURCES_PATH, platform));
        if (!file) {
            DebugManager::log_error(
                fmt::format("AppIDs: {}: Could not load IDs file for Platform: {}", operation, platform));
            return false;
        }
        const auto parsed = Engine::Json::parse(file->Text());
        if (!parsed.value.IsList()) throw Engine::Error(parsed ? "The file holds no array." : parsed.error);
        for (const auto& element : parsed.value.Items()) ids.emplace_back(element);
        return true;
    } catch (const std::exception& error) {
        DebugManager::log_error(fmt::format("AppIDs: {}: Could not load IDs for Platform: {} with exception: {}",
                                            operation, platform, error.what()));
        return false;
    }
}

AppIDs::IDList list_of(const AppID* id, std::string_view key) {
    if (id) return id->StringIDs;
    DebugManager::log_error(AppIDs::SYSTEM_IDENTIFIER,
                            fmt::format("AppIDs: get_string_id_list: Unable to find app id for {} for platform: {}",
                                        key, AppInfo::DataSyncSKU()));
    return std::vector<std::string>();
}

}  // namespace

AppID::AppID(DataTypes type, std::string name, std::string id)
    : Name(std::move(name)), Type(type), StringID(std::move(id)) {}

AppID::AppID(DataTypes type, std::string name, std::vector<std::string> ids)
    : Name(std::move(name)), Type(type), StringIDs(std::move(ids)) {}

AppID::AppID(const Engine::Value& element) {
    if (element.Members().empty()) DebugManager::log_error("AppID: An entry of the ids file is unreadable.");
    for (const auto& [key, value] : element.Members()) {
        if (key == "Name") {
            if (!value.IsText()) throw Engine::ArgumentError("The name of an entry is no text.");
            Name = *value.as_text();
        } else if (key == "Type") {
            Type = type_named(value.to_string());
        } else if (key == "StringID") {
            StringID = text_of(value);
        } else if (key == "StringIDs") {
            StringIDs.emplace();
            for (const auto& item : value.Items()) StringIDs->push_back(text_of(item).value_or(""));
        }
    }
}

AppIDs::ID AppIDs::get_string_id(ValidAppIDs id) {
    const AppID* entry = Instance().get_app_id_by_enum(id);
    return entry ? entry->StringID : std::nullopt;
}

AppIDs::ID AppIDs::get_string_id(std::string_view name) {
    const AppID* entry = Instance().get_app_id_by_name(name);
    return entry ? entry->StringID : std::nullopt;
}

AppIDs::IDList AppIDs::get_string_id_list(ValidAppIDs id) {
    return list_of(Instance().get_app_id_by_enum(id), Engine::enum_name(id));
}

AppIDs::IDList AppIDs::get_string_id_list(std::string_view name) {
    return list_of(Instance().get_app_id_by_name(name), name);
}

std::string AppIDs::GooglePlayGamesWebClientID() {
    constexpr auto MEMBER = ValidAppIDs::GooglePlayGamesWebClientID;
    return has_string_id(MEMBER) ? get_string_id(MEMBER).value_or("") : "";
}

const AppID* AppIDs::get_app_id_by_enum(ValidAppIDs id) const {
    if (const auto name = get_app_id_name_by_enum(id); !name.empty()) return get_app_id_by_name(name);
    DebugManager::log_error(SYSTEM_IDENTIFIER,
                            fmt::format("AppIDs: get_app_id_by_enum: could not find enum id: {}", id));
    return nullptr;
}

const AppID* AppIDs::get_app_id_by_name(std::string_view name) const {
    if (const auto entry = m_ids.find(name); entry != m_ids.end()) return &entry->second;
    DebugManager::log_error(SYSTEM_IDENTIFIER, fmt::format("AppIDs: get_app_id_by_name: could not find id: {}", name));
    return nullptr;
}

bool AppIDs::has_app_id(ValidAppIDs id, AppID::DataTypes type) const {
    const auto name = get_app_id_name_by_enum(id);
    return !name.empty() && has_app_id(name, type);
}

bool AppIDs::has_app_id(std::string_view name, AppID::DataTypes type) const {
    const auto entry = m_ids.find(name);
    return entry != m_ids.end() && entry->second.Type == type;
}

std::string_view AppIDs::get_app_id_name_by_enum(ValidAppIDs id) {
    for (const auto& [member, key] : APP_ID_ENUMS_TO_NAMES) {
        if (member == id) return key;
    }
    DebugManager::log_error(SYSTEM_IDENTIFIER,
                            fmt::format("AppIDs: get_app_id_name_by_enum: id {} could not be found.", id));
    return {};
}

bool AppIDs::validate_app_id(std::string_view name) {
    return member_named(name).has_value();
}

bool AppIDs::is_id_deprecated(std::string_view name) {
    return std::ranges::count(DEPRECATED_APP_ID_NAMES, name) > 0;
}

bool AppIDs::validate_platform_sku(std::string_view platform) {
    return Engine::ContentFiles::find(fmt::format("{}{}{}", APP_IDS_DATA_FULL_PATH, platform, DATA_FILE_EXTENSION))
        .has_value();
}

std::vector<ValidAppIDs> AppIDs::get_app_id_enums_for_current_platform() const {
    std::vector<AppID> ids;
    if (!read_ids("get_app_id_enums_for_current_platform", m_platform, ids)) return {};

    std::vector<ValidAppIDs> members;
    for (const AppID& id : ids) {
        if (const auto member = member_named(id.Name)) members.push_back(*member);
    }
    return members;
}

void AppIDs::set_platform(std::string_view platform) {
    m_platform = platform.empty() ? AppInfo::DataSyncSKU() : std::string(platform);
    m_ids.clear();

    std::vector<AppID> ids;
    read_ids("constructor", m_platform, ids);
    for (const AppID& id : ids) m_ids.insert_or_assign(id.Name, id);
}

}  // namespace Ostrik
