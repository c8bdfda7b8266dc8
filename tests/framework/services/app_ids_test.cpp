/*
 * Checks the app ids and version data twice over: first the files that ship with the game, then a
 * deliberately broken id list added as a resource under a made-up platform name. AppIDs is one
 * shared instance whose ids follow the platform last set, and a log capture in the fixture shows
 * which steps report errors.
 */
#include "framework/services/app/app_ids.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "framework/services/app/app_info.h"
#include "game/spine/text/string_helper.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AppIdentity : public testing::Test {
protected:
    AppIdentity() { App::register_types(); }

    Testing::LogCapture m_log;
};

TEST_F(AppIdentity, TheShippedFilesHoldWhatTheGameReads) {
    EXPECT_GT(AppInfo::ReleaseNumber(), 97483) << "saves of older releases are discarded";
    EXPECT_EQ(Trel::StringHelper::build_version_number(false),
              AppInfo::VersionString() + "." + AppInfo::RevisionString());
    // The getters return optionals, and value_or turns an absent id into an empty one, so a single
    // comparison catches both.
    for (const auto read :
         {&AppIDs::AbbreviatedGameName, &AppIDs::InternalGameID, &AppIDs::InternalCrossPromotionID, &AppIDs::AppGroupID,
          &AppIDs::AppLovinSDKKey, &AppIDs::AppLovinIncentVideoAdUnitID, &AppIDs::AppLovinInterstitialAdUnitID,
          &AppIDs::AppLovinBannerAdUnitID, &AppIDs::TapjoySdkKey, &AppIDs::AppsFlyerDevelopmentKey,
          &AppIDs::DeltaDNACollectURL, &AppIDs::DeltaDNAEngageURL, &AppIDs::DeltaDNADevKey, &AppIDs::DeltaDNALiveKey,
          &AppIDs::QVMetricsAuthKey, &AppIDs::QVMetricsAuthPassword}) {
        EXPECT_NE(read().value_or(""), "");
    }
    EXPECT_EQ(AppIDs::TapjoyPayPerActionIDs().value().size(), 5u);
    EXPECT_TRUE(AppIDs::validate_platform_sku(AppInfo::DataSyncSKU()));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(AppIdentity, AFaultyFileIsReadUpToItsFault) {
    // The fifth entry has a number as its name, and reading stops there. The entries before it
    // stay usable, while app_group_id after it is never read.
    Engine::Resources::add(Engine::TextAsset::KIND, "AppIDs/Odd", std::make_shared<Engine::TextAsset>(R"([
        {"Name": "apple_id", "Type": "String", "StringID": "first"},
        {"Name": "apple_id", "Type": "String", "StringID": "second"},
        {"Name": "list", "Type": "stringlist", "StringIDs": ["a", "b"]},
        {"Name": "odd", "Type": "Text", "StringID": "kept"},
        {"Name": 5},
        {"Name": "app_group_id", "Type": "String", "StringID": "unread"}])"));
    AppIDs::Instance().set_platform("Odd");
    // When a name occurs twice, the later entry wins.
    EXPECT_EQ(AppIDs::AppleID(), "second");
    EXPECT_TRUE(AppIDs::has_string_id_list("list"));
    // An entry of an unknown type is not counted as a string id, yet its text can still be fetched
    // by name.
    EXPECT_FALSE(AppIDs::has_string_id("odd"));
    EXPECT_EQ(AppIDs::get_string_id("odd"), "kept");
    EXPECT_FALSE(AppIDs::get_string_id_list("apple_id"));
    EXPECT_EQ(AppIDs::GooglePlayGamesWebClientID(), "");
    // The lookups above, including the ones that found nothing, have logged no error; the only one
    // comes from loading the file.
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Could not load IDs for Platform: Odd with exception: ")));

    EXPECT_FALSE(AppIDs::AppGroupID());
    EXPECT_FALSE(AppIDs::get_string_id(ValidAppIDs::InvalidAppID));
    EXPECT_TRUE(AppIDs::TapjoyPayPerActionIDs().value().empty());
    EXPECT_EQ(m_log.Errors().size(), 6u);
}

}  // namespace
}  // namespace Ostrik
