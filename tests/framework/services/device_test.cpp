/*
 * Covers the device services: user ids, native dialogs, version checks, permissions, storage and
 * the shifted clock. A fixture sets up the phone and collects its prompts in place of showing
 * them, and a test answers a prompt by its index. Tests that need another behaviour install a
 * small plugin of their own. Several answers are delivered only on a later frame, so the checks
 * stand both before and after run_frames.
 */
#include "engine/device/device.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/core/named_enum.h"
#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/device/advertiser_id_change_tracker.h"
#include "framework/services/device/device_utilities.h"
#include "framework/services/device/market_utilities.h"
#include "framework/services/device/native_utilities_callback_manager.h"
#include "framework/services/device/phone_plugins.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/qv_device_permissions.h"
#include "framework/services/device/user_ids.h"
#include "standins/install.h"
#include "standins/phone/phone_prompt.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using namespace Testing;
using Standins::PhonePrompt;
using testing::ElementsAre;

class Phone : public testing::Test {
protected:
    Phone() {
        App::register_types();
        Standins::install();
        MainThreadDispatcher::initialize();
        // Each prompt is copied into the list and stays unanswered until the test calls its
        // on_answer, which allows answers in any order or more than once.
        PhonePrompt::s_presenter = [this](const PhonePrompt& prompt) { m_prompts.push_back(prompt); };
    }

    Sandbox m_sandbox;
    std::vector<PhonePrompt> m_prompts;
};

TEST_F(Phone, EveryIdButTheUsernameSurvivesARestart) {
    // The ids are created in a child run and copied under "before." keys. The flush writes them
    // out before that run ends, and this run then starts afresh from what was stored.
    ASSERT_TRUE(run_in_child([] {
        UserIDs::initialize();
        for (const auto& [name, id] : UserIDs::get_all_available_ids()) Preferences::set_string("before." + name, id);
        Preferences::flush();
    }));
    UserIDs::initialize();
    const auto ids = UserIDs::get_all_available_ids();
    EXPECT_THAT(ids.keys(),
                ElementsAre("username", "player_id", "advertiser_id", "vendor_id", "device_id", "install_id"));
    for (const auto& [name, id] : ids) {
        EXPECT_GE(id.size(), 36u);
        // Compares two truths: an id must equal its earlier copy exactly when it is not the
        // username. For the username both sides are false, so an unchanged username would fail the
        // test.
        EXPECT_EQ(Preferences::get_string("before." + name) == id, name != "username") << name;
    }
}

TEST_F(Phone, LegacyIdsAreTakenOverAndOnlyChangesAreAnnounced) {
    using enum UserIDType;
    std::vector<UserIDType> changes;
    UserIDs::on_user_id_changed_event.subscribe([&](UserIDType type) { changes.push_back(type); });
    // Values under the older keys must be picked up by initialize and, for the player id, stored
    // under the new key. The listener is already subscribed, yet the takeover adds nothing to the
    // changes.
    Preferences::set_string("AccountsManager::qv_id", "old-player");
    Preferences::set_string("UserIDs::user_guid", "old-name");
    UserIDs::initialize();
    EXPECT_EQ(Preferences::get_string("UserIDs::player_id"), "old-player");
    EXPECT_EQ(UserIDs::get_user_id(Username), "old-name");

    // PlayerID is announced once, as its second setting changes nothing. Username is announced and
    // kept in lower case, VendorID and INVALID are not announced, and QVID is. The empty player id
    // that follows is ignored, so "ABC" remains.
    for (const auto type : {PlayerID, PlayerID, Username, VendorID, INVALID, QVID}) UserIDs::set_user_id(type, "ABC");
    UserIDs::set_user_id(PlayerID, "");
    EXPECT_THAT(changes, ElementsAre(PlayerID, Username, QVID));
    EXPECT_EQ(UserIDs::get_user_id(PlayerID), "ABC");
    EXPECT_EQ(UserIDs::get_user_id(Username), "abc");
}

TEST_F(Phone, ALateAdvertiserIdReachesThoseWhoWaitOnceAndItsChangesAreNoted) {
    // Returns no id until the test fills it in, like a platform that needs time to find it.
    struct SlowPlugin : UserIDsPlugin {
        std::optional<std::string> get_advertiser_id() override { return id; }
        std::optional<std::string> id;
    };
    const auto plugin = std::make_shared<SlowPlugin>();
    UserIDsPlugin::install(plugin);
    std::vector<std::string> heard;
    const Action<std::string> listener = [&](const std::string& id) { heard.push_back(id); };
    UserIDs::initialize();
    UserIDs::OnAdvertiserIDObtained().subscribe(listener);
    AdvertiserIdChangeTracker::Instance().initialize();
    run_frames(3);
    EXPECT_TRUE(heard.empty());

    plugin->id = "one";
    run_frames(3);
    // The id is known by now, so a new subscriber hears it at once and without a frame. The same
    // listener therefore has "one" twice, once for each subscription.
    UserIDs::OnAdvertiserIDObtained().subscribe(listener);
    EXPECT_THAT(heard, ElementsAre("one", "one"));

    // The tracker is called on resume, once before and once after the change, and the history ends
    // with one entry for each id.
    Scene::notify_pause(false);
    UserIDs::set_advertiser_id("two");
    Scene::notify_pause(false);
    EXPECT_THAT(AdvertiserIdChangeTracker::Instance().ChangeHistory(),
                ElementsAre("", testing::EndsWith(" : one"), testing::EndsWith(" : two")));
}

TEST_F(Phone, EachDialogAnswersOnceToItsOwnCallbacks) {
    std::string answers;
    const auto show = [&](std::string name) {
        // The name is captured by value because show has returned long before a prompt is
        // answered, while the shared answers string is captured by reference.
        DeviceUtilities::show_native_dialog(
            "", name, "Yes", "No", false, [&, name] { answers += "+" + name; }, [&, name] { answers += "-" + name; });
    };
    show("a");
    show("b");
    // The second prompt is answered yes and then no, and only the first answer counts, giving
    // "+b". The first prompt, answered last, then adds "-a" through its own callbacks.
    for (const bool is_positive : {true, false}) m_prompts.at(1).on_answer(is_positive);
    m_prompts.at(0).on_answer(false);

    // With nobody to show the dialog, it answers no by itself after a frame, so the caller is not
    // left waiting.
    PhonePrompt::s_presenter = nullptr;
    show("unseen");
    run_frames();
    EXPECT_EQ(answers, "+b-a-unseen");
}

TEST_F(Phone, VersionMessagesBecomeEvents) {
    using Receiver = NativeUtilitiesCallbackManager;
    std::vector<std::string> heard;
    Receiver::OnVersionCheckFailed().subscribe([&](const std::string& error) { heard.push_back(error); });
    Receiver::OnVersionCheckNewVersionAvailable().subscribe(
        [&](const VersionDetails& details) { heard.push_back(*details.Version + details.ReleaseNotes.value_or("?")); });
    // The release notes are a number where text is expected. They count as absent while the
    // version is kept, so "2.0" and "?" give "2.0?". Text that is no JSON raises the failed event
    // instead.
    for (const char* text : {R"({"Version": "2.0", "ReleaseNotes": 5})", "no JSON"}) {
        Receiver::Instance().Owner().send_message("versionCheckNewVersionAvailable", text);
    }
    MarketUtilities::perform_update_check();
    EXPECT_THAT(heard, ElementsAre("2.0?", "Failed to parse JSON for version details!",
                                   "Update checking not currently supported on Android!"));
}

TEST_F(Phone, IOSAsksOnceBeforeTracking) {
    // Tracking is allowed on the default device without asking; on iOS it is off until the user
    // agrees.
    EXPECT_TRUE(UserIDs::IsAdTrackingEnabled());
    Device::set_profile({.platform = Engine::Platform::IOS});
    EXPECT_FALSE(UserIDs::IsAdTrackingEnabled());

    std::vector<DevicePermissionState> results;
    QVDevicePermissions::OnRequestPermissionResultEvent().subscribe(
        [&](DevicePermissions, DevicePermissionState state) { results.push_back(state); });
    QVDevicePermissions::request_permission(DevicePermissions::AD_TRACKING);
    m_prompts.at(0).on_answer(true);
    // The second request finds the answer already given. It shows no new prompt but still reports
    // a result, and both results wait for the next frame.
    QVDevicePermissions::request_permission(DevicePermissions::AD_TRACKING);
    EXPECT_TRUE(results.empty());
    run_frames();
    EXPECT_THAT(results, ElementsAre(DevicePermissionState::Authorized, DevicePermissionState::Authorized));
    EXPECT_EQ(m_prompts.size(), 1u);
}

TEST_F(Phone, OnlyTheFirstSubscriptionHandsThePluginItsCallback) {
    struct CountingPlugin : PermissionsPlugin {
        // Only counts how often a callback is handed over. The test raises the results itself,
        // through a PermissionRequestCallback of its own.
        void set_request_callback(PermissionRequestCallback) override { ++handed; }
        int handed = 0;
    };
    const auto plugin = std::make_shared<CountingPlugin>();
    PermissionsPlugin::install(plugin);
    std::vector<std::string> heard;
    const auto listener = [&](std::string name) -> Action<DevicePermissions, DevicePermissionState> {
        return [&heard, name](DevicePermissions permission, DevicePermissionState state) {
            heard.push_back(fmt::format("{} {} {}", name, enum_name(permission), enum_name(state)));
        };
    };
    const Action<DevicePermissions, DevicePermissionState> first = listener("first");
    // Removing a listener that was never added must not count as a first subscription.
    QVDevicePermissions::OnRequestPermissionResultEvent().unsubscribe(first);
    EXPECT_EQ(plugin->handed, 0);
    // This result arrives while nobody listens and is dropped: the list at the end holds nothing
    // from it.
    PermissionRequestCallback{}.request_permission_result_callback(24, 1);
    run_frames();

    QVDevicePermissions::OnRequestPermissionResultEvent().subscribe(first);
    QVDevicePermissions::OnRequestPermissionResultEvent().subscribe(listener("second"));
    EXPECT_EQ(plugin->handed, 1);
    PermissionRequestCallback{}.request_permission_result_callback(24, 2);
    EXPECT_TRUE(heard.empty());
    run_frames();
    EXPECT_THAT(heard, ElementsAre("first AD_TRACKING Authorized", "second AD_TRACKING Authorized"));
}

TEST_F(Phone, StorageAndPreferencesAreThoseOfTheDataFolder) {
    const Path internal = DeviceUtilities::get_internal_storage_path();
    Files::write(internal / "logs/old/a.txt", "text").or_throw();
    // The folder is copied with its structure, so logs/old/a.txt arrives as export/old/a.txt.
    DeviceUtilities::copy_internal_files_to_external_storage("logs", "export");
    EXPECT_EQ(*Files::read_text(DeviceUtilities::get_external_storage_path() + "/export/old/a.txt"), "text");
    EXPECT_TRUE(DeviceUtilities::is_enough_space_available(internal, 1));
    // A path that does not exist answers false and does not raise an error.
    EXPECT_FALSE(DeviceUtilities::is_enough_space_available(internal / "missing", 1));

    Preferences::set_int("count", 1);
    EXPECT_THAT(DeviceUtilities::get_player_prefs_keys_to_types_map(), ElementsAre(testing::Pair("count", "int")));
}

TEST(QVDateTime, TheTwoOverridesAreIndependent) {
    // A virtual clock stands still between two reads, so times taken one after the other can be
    // compared for equality.
    Clock::make_virtual();
    const auto day = TimeSpan::from_days(1);
    QVDateTime::set_startup_date(day);
    EXPECT_EQ(QVDateTime::UtcNow(), Clock::UtcNow() + day);
    EXPECT_EQ(QVDateTime::Today(), (Clock::Now() + day).Date());
    // Shifting the local time does not provide a network time; that stays empty until it has an
    // override of its own.
    EXPECT_FALSE(QVDateTime::NetworkTimeNow());

    QVDateTime::set_network_startup_date(-day);
    EXPECT_EQ(QVDateTime::NetworkTimeNow(), Clock::UtcNow() - day);
    // Clearing the local shift brings Now back to the clock, while the network start date keeps
    // its shift of one day back.
    QVDateTime::clear_startup_date();
    EXPECT_EQ(QVDateTime::Now(), Clock::Now());
    EXPECT_EQ(QVDateTime::OverrideNetworkStartDate, QVDateTime::ActualStartDateUTC() - day);
}

}  // namespace
}  // namespace Ostrik
