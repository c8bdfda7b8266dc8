/*
 * Checks when a save in the cloud may replace the one on the device, and the other way round.
 * Saves are built as text by cloud_text and handed to the handler through parse_data, after which
 * the tests compare progress, load or post. Loading writes the default save file, so its contents
 * are read back to see which save survived. The last test goes through the signed-in network path,
 * where automatic posting has to wait until the cloud has been read.
 */
#include "game/spine/cloud/cloud_save_handler.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "app/register_types.h"
#include "engine/kit/localization.h"
#include "framework/services/app/app_info.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"
#include "support/log_capture.h"
#include "support/logged_in_fixture.h"
#include "support/sandbox.h"
#include "support/time_server.h"

namespace Trel {
namespace {

class CloudRules : public testing::Test {
public:
    CloudRules() {
        // The members are built before this body runs, so the sandbox is already in place when the
        // save system is set up.
        App::register_types();
        SaveSystem::setup();
    }

    /// A cloud save's text, as the server hands it back.
    static std::string cloud_text(int rank, int progress, double seconds, float version, std::string filler = {}) {
        SaveData data;
        // The filler only adds size, for the test in which writing the save must fail.
        if (!filler.empty()) data.string_map["Filler"] = std::move(filler);
        data.int_map["PlayerRankManager::Rank"] = rank;
        data.int_map["PlayerRankManager::RankProgress"] = progress;
        data.double_map["TimeManager::PlayTimeSeconds"] = seconds;
        data.float_map["Main::Version"] = version;
        const auto bytes = SaveStateExporter::save_to_file("CloudTest", data, true);
        return Engine::to_base64(*bytes);
    }

protected:
    Testing::Sandbox m_sandbox;
    Testing::LogCapture m_log;
    CloudSaveHandlerTrel m_handler;
};

class CloudRanks : public Testing::EconomyFixture {};

// A cloud save is ahead with a higher rank, with more progress at the same rank, or with over a
// minute more play time. 59.9 seconds more are not enough and 61 are. Play time also outweighs a
// lower rank: one rank behind with 10000 seconds more is still ahead.
TEST_F(CloudRanks, PlayTimeMustLeadByMoreThanAMinuteUnlessTheRankIsAhead) {
    CloudSaveHandlerTrel handler;
    const float version = Ostrik::AppInfo::Version();
    const int rank = ranks().Rank();
    const int progress = ranks().RankProgress();
    const double played = TimeManager::SecondsInGame();
    struct Case {
        int rank, progress;
        double seconds;
        bool ahead;
    };
    for (const auto& [cloud_rank, cloud_progress, seconds, ahead] :
         {Case{rank, progress, played + 59.9, false}, Case{rank, progress, played + 61, true},
          Case{rank + 1, 0, 0, true}, Case{rank, progress + 1, 0, true}, Case{rank - 1, 0, played + 10000, true},
          Case{rank - 1, 0, played, false}}) {
        ASSERT_TRUE(handler.parse_data(CloudRules::cloud_text(cloud_rank, cloud_progress, seconds, version)));
        EXPECT_EQ(handler.IsCloudDataProgressionGreater(), ahead)
            << cloud_rank << " " << cloud_progress << " " << seconds;
    }
    handler.clear_cloud_data();
    EXPECT_FALSE(handler.IsCloudDataProgressionGreater());
}

TEST_F(CloudRules, ASaveOfANewerAppIsNeverReplacedNotEvenByAForcedPost) {
    // Set to true first, so that the false below can only come from parse_data meeting the newer
    // version.
    m_handler.set_is_auto_post_safe(true);
    EXPECT_FALSE(m_handler.parse_data(cloud_text(3, 0, 10, Ostrik::AppInfo::Version() + 1)));
    EXPECT_FALSE(m_handler.IsAutoPostSafe());
    EXPECT_FALSE(m_handler.HasCloudData());
    EXPECT_FALSE(m_handler.IsAppVersionCurrent());

    // The second argument forces the post, and even then it is refused, with the message about an
    // older app.
    const auto [started, error] = m_handler.post(Engine::Bytes{1, 2, 3}, true);
    EXPECT_FALSE(started);
    EXPECT_EQ(error, Engine::Localization::Get("DESCRIPTION_CLOUD_SAVE_ERROR_OLDER_VERSION"));
}

TEST_F(CloudRules, LoadingWithoutACloudSaveIsRefusedAndLeavesTheDeviceSave) {
    SaveSystem::set_int("Mine", 7);
    ASSERT_TRUE(SaveSystem::save_game_state(SaveSystem::SAVE_FILE_NAME_DEFAULT, true));
    EXPECT_FALSE(m_handler.load().first);
    // Text that cannot be decoded leaves the handler without cloud data, so the load that follows
    // is refused as before.
    EXPECT_FALSE(m_handler.parse_data("not base64 at all!"));
    EXPECT_FALSE(m_handler.load().first);
    EXPECT_EQ(SaveStateExporter::load_from_file(SaveSystem::SAVE_FILE_NAME_DEFAULT)->int_map.at("Mine"), 7);

    ASSERT_TRUE(m_handler.parse_data(cloud_text(2, 1, 500, Ostrik::AppInfo::Version())));
    EXPECT_TRUE(m_handler.load().first);
    const auto loaded = SaveStateExporter::load_from_file(SaveSystem::SAVE_FILE_NAME_DEFAULT);
    EXPECT_EQ(loaded->int_map.at("PlayerRankManager::Rank"), 2);
    // Loading replaces the device save as a whole. Keys that only the device had are gone, not
    // merged.
    EXPECT_FALSE(loaded->int_map.contains("Mine"));
}

TEST_F(CloudRules, ACloudSaveThatCannotBeWrittenLeavesTheDeviceSaveAndSaysSo) {
    SaveSystem::set_int("Mine", 7);
    ASSERT_TRUE(SaveSystem::save_game_state(SaveSystem::SAVE_FILE_NAME_DEFAULT, true));
    ASSERT_TRUE(m_handler.parse_data(cloud_text(2, 1, 500, Ostrik::AppInfo::Version(), std::string(1 << 20, 'x'))));

    // Writes beyond half a megabyte fail, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The filler has 1048576 characters and the limit is 524288 bytes. Only the soft limit is
    // lowered; the hard one stays unlimited, so the soft one can be raised again afterwards.
    rlimit limit{1 << 19, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto [loaded, error] = m_handler.load();
    // Lifted before the checks, because the limit holds for every file the process writes.
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, Engine::Localization::Get("DESCRIPTION_CLOUD_LOAD_ERROR_SAVE_FAILED"));
    EXPECT_EQ(SaveStateExporter::load_from_file(SaveSystem::SAVE_FILE_NAME_DEFAULT)->int_map.at("Mine"), 7);
    // The values in memory must be untouched as well, not just the file.
    EXPECT_EQ(SaveSystem::get_int("Mine"), 7);
}

class CloudPosts : public Testing::LoggedInFixture {
protected:
    CloudPosts() {
        App::register_types();
        SaveSystem::setup();
        sign_in("cloud-player");
        Ostrik::QVCloudSaveManager::OnSaveStatePostSuccessEvent.subscribe([this] { ++posts; });
    }

    static void rank_up() {
        // Raises the event without changing the rank, since the handler only needs the signal.
        // Settling the network then lets the requests under way finish before the caller looks at
        // the result.
        PlayerRankManager::on_player_rank_changed_event.raise(WorldType::Main, 2, 1, {});
        Testing::settle_network();
    }

    int posts = 0;
    Testing::LogCapture m_log;
};

TEST_F(CloudPosts, ASignificantEventPostsOnlyOnceTheCloudHasBeenRead) {
    CloudSaveHandlerTrel handler;
    handler.setup();
    ASSERT_TRUE(handler.IsRequestingHeader());
    ASSERT_FALSE(handler.IsAutoPostSafe());
    // The event arrives while the header request is still open, so nothing is posted. Settling
    // then delivers the answer, an empty cloud, which makes posting safe for the second event.
    rank_up();
    EXPECT_EQ(posts, 0) << "a cloud not yet read may hold a better save";
    ASSERT_TRUE(handler.IsAutoPostSafe()) << "the cloud holds no save";
    rank_up();
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(handler.HasCloudData());
}

}  // namespace
}  // namespace Trel
