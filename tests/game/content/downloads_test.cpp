/*
 * Builds a small catalogue and its packs on the spot, serves them from a local test server, and
 * follows the download from the asset manager up to the loading screen. The fixture lets the
 * server answer just the catalogue's hash, so a test chooses what a request for the pack gets: a
 * stall, an error or the content. A test calls start() once its old files are in place, and moves
 * time by finishing pending work and running frames. The label that blocks is rank1, while the
 * pack and its failures carry the group's name, start.
 */
#include <gmock/gmock.h>

#include "engine/assets/catalogue/operation_error.h"
#include "engine/assets/content_files.h"
#include "engine/device/settings.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/content/downloads/asset_bundle_manager_trel.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/test_server.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/loading/screen_loading_dlc.h"

using namespace Engine;
using namespace Trel;
using Testing::TestServer;

namespace {

/// A new player's label is one pack, which only the server has.
class Downloads : public testing::Test {
protected:
    Downloads() {
        Files::write(m_sandbox.Path() / "catalogue.xml", R"(<Catalogue version="7">
              <Group id="start" labels="rank1" files="*/Start/*" download="true"/>
              <Group id="rest" labels="main" files="*"/></Catalogue>)")
            .or_throw();
        Files::write(m_studio.Path() / "data/Start/Map.txt", "lions").or_throw();
        // The quotes keep a folder whose path has spaces as one argument of the shell command.
        const auto command =
            fmt::format("python3 '{}' '{}' '{}' '{}'", ContentFiles::find("pack.py")->string(),
                        (m_sandbox.Path() / "packs").string(), m_studio.Path().string(), m_sandbox.Path().string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        ContentFiles::add_root(m_sandbox.Path());
        // The 7 in the file name is the version attribute of the catalogue above, so the two have
        // to change together.
        m_server.answer("/*.hash", {.body = *Files::read_text(m_sandbox.Path() / "packs/catalog_7.hash")});
        // The address has to be set before start() sets up the asset manager, which asks this
        // server for the hash.
        Settings::set("content.url", m_server.url("/"));
        SaveSystem::setup();
    }

    // ASSERT_TRUE needs a function that returns void. Its failure leaves this helper and is
    // recorded, but the calling test goes on.
    static void start() {
        AssetBundleManagerTrel::setup();
        Testing::finish_pending_work();
        ASSERT_TRUE(AssetBundleManager::IsSystemReady());
    }

    // Members are destroyed in reverse order, so the server goes before the folders.
    Testing::Sandbox m_sandbox;
    Testing::TemporaryFolder m_studio;
    TestServer m_server;
};

}  // namespace

TEST_F(Downloads, TheSavedRankDecidesWhatBlocksAndOldDownloadsGo) {
    const auto old = m_sandbox.Path() / "AssetBundles";
    // A file directly in the old folder is removed by start(), while one in a subfolder stays.
    Files::write(old / "stale", "x").or_throw();
    Files::write(old / "kept/inner", "x").or_throw();
    start();
    EXPECT_FALSE(exists(old / "stale"));
    EXPECT_TRUE(exists(old / "kept/inner"));
    EXPECT_EQ(AssetBundleManager::CatalogVersion(), "7");

    EXPECT_TRUE(AssetBundleManagerTrel::is_dlc_blocked());
    // Nothing was downloaded in between: the saved rank alone lifts the block, and the next call
    // already sees it.
    SaveSystem::set_int(PlayerRankManager::SAVE_KEY_RANK, 2);
    EXPECT_FALSE(AssetBundleManagerTrel::is_dlc_blocked());
}

TEST_F(Downloads, TheBlockingLabelArrivesAfterAStallAndAFailure) {
    start();
    // Pairs of the failed group and the code taken from its exception, here ("start", 503).
    std::vector<std::pair<std::string, int>> failures;
    AssetBundleManager::on_bundle_download_complete_event.subscribe(
        [&](const std::string& id, const std::exception_ptr& error) {
            failures.emplace_back(id, OperationError::code_of(error));
        });
    const Testing::UIStage stage;
    const auto bar =
        stage
            .add(
                R"(<Object><WidgetProgressBar m_sprite_progress="Fill"/><Object name="Fill"><KitBox/></Object></Object>)")
            ->get_component<WidgetProgressBar>();
    const auto labels = std::make_shared<AssetBundleManager::Labels>(1, "rank1");
    int finishes = 0;
    // The routine starts before the download does and has to outlast the failure: finishes stays 0
    // after the 503 and becomes 1 after the good answer.
    stage.Root()->get_component<Component>()->start_routine(
        AssetBundleManagerTrel::asset_bundles_coroutine(bar, labels, [&] { ++finishes; }));

    m_server.answer("/start_*", {.status = 503, .fault = TestServer::Fault::Stall});
    // The first request was for the hash during start(). Waiting for a second one makes sure that
    // the pack's request has reached the server and hangs there.
    AssetBundleManagerTrel::download_dlc();
    while (m_server.Requests().size() < 2) Testing::run_frames();
    Testing::run_seconds(1);
    EXPECT_TRUE(AssetBundleManager::is_downloading("rank1"));
    EXPECT_LT(bar->ValueTarget(), 1);

    m_server.end_stalls();
    Testing::finish_pending_work();
    // The extra second gives the bar and the routine frames in which they could wrongly report an
    // end.
    Testing::run_seconds(1);
    EXPECT_THAT(failures, testing::ElementsAre(testing::Pair("start", 503)));
    EXPECT_FALSE(AssetBundleManager::IsBusy());
    EXPECT_TRUE(AssetBundleManagerTrel::is_dlc_blocked());
    EXPECT_EQ(finishes, 0);

    m_server.answer("/start_*", {.body = "lions"});
    // After the failure download_dlc() is not called again; updating the catalogues is enough to
    // fetch the label.
    AssetBundleManager::update_catalogs();
    Testing::finish_pending_work();
    Testing::run_seconds(1);
    EXPECT_FALSE(AssetBundleManagerTrel::is_dlc_blocked());
    EXPECT_EQ(bar->ValueTarget(), 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Downloads, TheScreenShowsTheErrorRetriesEverMoreSlowlyAndThenLeaves) {
    const Testing::UIStage stage;
    LocalizationManager::load_manager()->setup();
    start();
    const auto view = stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenLoadingDLC" name="View"/>)");
    // Finishes pending work before every frame, so that an answer costs no game time and the
    // retries depend on the frames alone. Rounding keeps a quotient just below a whole number from
    // losing a frame.
    const auto run_for = [](double seconds) {
        for (auto frames = std::lround(seconds / Testing::FRAME_SECONDS); frames > 0; --frames) {
            Testing::finish_pending_work();
            Testing::run_frames();
        }
    };
    int completions = 0;
    m_server.answer("/start_*", {.status = 404});
    view->get_component<ScreenLoadingDLC>()->show({"rank1", true, [&] { ++completions; }});

    // The catalogue's hash, the first try, and retries after 1, 2, 3 and 6 s.
    run_for(8);
    EXPECT_EQ(m_server.Requests().size(), 6u);
    std::map<std::string, std::string> shown;
    // Labels are keyed by their object's name. A missing one reads as an empty string, so the
    // check of the hint also fails if there is no such label.
    for (const auto& label : view->get_components_in_children<KitLabel>()) shown[label->Owner().Name()] = label->Text();
    EXPECT_EQ(shown["Failed"], "START: failed");
    EXPECT_THAT(shown["Code"], testing::MatchesRegex("Error code: 404\n.*\nstart_assets_all_.*bundle"));
    EXPECT_NE(shown["Hint"], "");
    EXPECT_EQ(completions, 0);

    m_server.answer("/start_*", {.body = "lions"});
    // The next retry falls within these five seconds and gets the good answer, with no further
    // call to the screen.
    run_for(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(view->IsActiveSelf());
}
