#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_enum.h"
#include "framework/foundation/runtime/singleton.h"

namespace Engine {
class Value;
}

namespace Ostrik {

// clang-format off
ENGINE_ENUM(ValidAppIDs,
    AbbreviatedGameName, AdMobAppID, AndroidPublicKey, AppGroupID, AppleID, AppLovinSDKKey, AppLovinBannerAdUnitID,
    AppLovinInterstitialAdUnitID, AppLovinIncentVideoAdUnitID, AppsFlyerDevelopmentKey, DeltaDNACollectURL,
    DeltaDNAEngageURL, DeltaDNADevKey, DeltaDNALiveKey, FacebookClientToken, FacebookID, FacebookURLSuffix,
    FyberAppID, FyberSecurityKey, GameCenterAchievements, GameCenterLeaderboards, QVMetricsAuthKey,
    QVMetricsAuthPassword, GCMSenderID, GooglePlayGamesAchievements, GooglePlayGamesID, GooglePlayGamesLeaderboards,
    GooglePlayGamesWebClientID, InternalCrossPromotionID, InternalGameID, IronSourceAppKey, LeanPlumID,
    LeanPlumDevelopmentKey, LeanPlumProductionKey, MoPubBannerID, PackageBundleID, TapjoyPayPerActionIDs,
    TapjoySdkKey, EngineCloudProjectID, InvalidAppID);
// clang-format on

/// One entry of an ids file.
struct AppID {
    ENGINE_NESTED_ENUM(DataTypes, String, StringList, Invalid = -1);

    AppID(DataTypes type, std::string name, std::string id);
    AppID(DataTypes type, std::string name, std::vector<std::string> ids);
    /// Throws `ArgumentError` for a name that is no text.
    explicit AppID(const Engine::Value& element);

    std::string Name;
    DataTypes Type = DataTypes::Invalid;
    std::optional<std::string> StringID = std::string();
    std::optional<std::vector<std::string>> StringIDs;
};

/// The ids and keys by which outside services know this app, from the ids file of the build's platform.
class AppIDs : public Singleton<AppIDs> {
public:
    using ID = std::optional<std::string>;
    using IDList = std::optional<std::vector<std::string>>;

    static constexpr std::string_view APP_IDS_DATA_RESOURCES_PATH = "AppIDs/";
    static constexpr std::string_view APP_IDS_DATA_FULL_PATH = "data/AppIDs/";
    static constexpr std::string_view DATA_FILE_EXTENSION = ".txt";
    static constexpr std::string_view SYSTEM_IDENTIFIER = "AppIDs";

    AppIDs() { set_platform({}); }

    /// A missing entry is logged and gives nothing.
    static ID get_string_id(ValidAppIDs id);
    static ID get_string_id(std::string_view name);
    /// A missing entry is logged and gives an empty list; an entry that holds no list gives nothing.
    static IDList get_string_id_list(ValidAppIDs id);
    static IDList get_string_id_list(std::string_view name);

    static bool has_string_id(ValidAppIDs id) { return Instance().has_app_id(id, AppID::DataTypes::String); }
    static bool has_string_id(std::string_view name) { return Instance().has_app_id(name, AppID::DataTypes::String); }
    static bool has_string_id_list(ValidAppIDs id) { return Instance().has_app_id(id, AppID::DataTypes::StringList); }
    static bool has_string_id_list(std::string_view name) {
        return Instance().has_app_id(name, AppID::DataTypes::StringList);
    }

    const AppID* get_app_id_by_enum(ValidAppIDs id) const;
    const AppID* get_app_id_by_name(std::string_view name) const;
    bool has_app_id(ValidAppIDs id, AppID::DataTypes type) const;
    bool has_app_id(std::string_view name, AppID::DataTypes type) const;

    static std::string_view get_app_id_name_by_enum(ValidAppIDs id);

    // For authoring tools.
    static bool validate_app_id(const AppID& id) { return validate_app_id(id.Name); }
    static bool validate_app_id(std::string_view name);
    static bool is_id_deprecated(std::string_view name);
    static bool validate_platform_sku(std::string_view platform);
    std::vector<ValidAppIDs> get_app_id_enums_for_current_platform() const;
    /// An empty name means the build's own platform.
    void set_platform(std::string_view platform);

    static ID AbbreviatedGameName() { return get_string_id(ValidAppIDs::AbbreviatedGameName); }
    static ID AdMobAppId() { return get_string_id(ValidAppIDs::AdMobAppID); }
    static ID AndroidPublicKey() { return get_string_id(ValidAppIDs::AndroidPublicKey); }
    static ID AppGroupID() { return get_string_id(ValidAppIDs::AppGroupID); }
    static ID AppleID() { return get_string_id(ValidAppIDs::AppleID); }
    static ID AppLovinSDKKey() { return get_string_id(ValidAppIDs::AppLovinSDKKey); }
    static ID AppLovinBannerAdUnitID() { return get_string_id(ValidAppIDs::AppLovinBannerAdUnitID); }
    static ID AppLovinInterstitialAdUnitID() { return get_string_id(ValidAppIDs::AppLovinInterstitialAdUnitID); }
    static ID AppLovinIncentVideoAdUnitID() { return get_string_id(ValidAppIDs::AppLovinIncentVideoAdUnitID); }
    static ID AppsFlyerDevelopmentKey() { return get_string_id(ValidAppIDs::AppsFlyerDevelopmentKey); }
    static ID DeltaDNACollectURL() { return get_string_id(ValidAppIDs::DeltaDNACollectURL); }
    static ID DeltaDNAEngageURL() { return get_string_id(ValidAppIDs::DeltaDNAEngageURL); }
    static ID DeltaDNADevKey() { return get_string_id(ValidAppIDs::DeltaDNADevKey); }
    static ID DeltaDNALiveKey() { return get_string_id(ValidAppIDs::DeltaDNALiveKey); }
    static ID FacebookClientToken() { return get_string_id(ValidAppIDs::FacebookClientToken); }
    static ID FacebookID() { return get_string_id(ValidAppIDs::FacebookID); }
    static ID FacebookURLSuffix() { return get_string_id(ValidAppIDs::FacebookURLSuffix); }
    static ID FyberAppID() { return get_string_id(ValidAppIDs::FyberAppID); }
    static ID FyberSecurityKey() { return get_string_id(ValidAppIDs::FyberSecurityKey); }
    static IDList GameCenterAchievements() { return get_string_id_list(ValidAppIDs::GameCenterAchievements); }
    static IDList GameCenterLeaderboards() { return get_string_id_list(ValidAppIDs::GameCenterLeaderboards); }
    static ID QVMetricsAuthKey() { return get_string_id(ValidAppIDs::QVMetricsAuthKey); }
    static ID QVMetricsAuthPassword() { return get_string_id(ValidAppIDs::QVMetricsAuthPassword); }
    static ID GCMSenderID() { return get_string_id(ValidAppIDs::GCMSenderID); }
    static IDList GooglePlayGamesAchievements() { return get_string_id_list(ValidAppIDs::GooglePlayGamesAchievements); }
    static ID GooglePlayGamesID() { return get_string_id(ValidAppIDs::GooglePlayGamesID); }
    static IDList GooglePlayGamesLeaderboards() { return get_string_id_list(ValidAppIDs::GooglePlayGamesLeaderboards); }
    /// Optional, so empty and with no error when it is missing.
    static std::string GooglePlayGamesWebClientID();
    static ID InternalCrossPromotionID() { return get_string_id(ValidAppIDs::InternalCrossPromotionID); }
    static ID InternalGameID() { return get_string_id(ValidAppIDs::InternalGameID); }
    static ID IronSourceAppKey() { return get_string_id(ValidAppIDs::IronSourceAppKey); }
    static ID LeanPlumID() { return get_string_id(ValidAppIDs::LeanPlumID); }
    static ID LeanPlumDevelopmentKey() { return get_string_id(ValidAppIDs::LeanPlumDevelopmentKey); }
    static ID LeanPlumProductionKey() { return get_string_id(ValidAppIDs::LeanPlumProductionKey); }
    static ID MoPubBannerID() { return get_string_id(ValidAppIDs::MoPubBannerID); }
    static ID PackageBundleID() { return get_string_id(ValidAppIDs::PackageBundleID); }
    static IDList TapjoyPayPerActionIDs() { return get_string_id_list(ValidAppIDs::TapjoyPayPerActionIDs); }
    static ID TapjoySdkKey() { return get_string_id(ValidAppIDs::TapjoySdkKey); }
    static ID EngineCloudProjectID() { return get_string_id(ValidAppIDs::EngineCloudProjectID); }

private:
    std::string m_platform;
    std::map<std::string, AppID, std::less<>> m_ids;
};

}  // namespace Ostrik
