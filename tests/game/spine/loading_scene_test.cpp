#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/scene/scene.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "game/spine/main/main.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace Trel {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The loading scene with one of its views missing.
class BrokenLoadingScene : public testing::Test {
protected:
    // Runs before the constructors of the derived fixtures, which rely on the content root added
    // here and may still change settings ahead of the first scene.
    BrokenLoadingScene() {
        App::register_types();
        Standins::install();
        Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content");
    }

    /// Opens the scene, if one is named, and runs frames for that long or until the game is playable.
    void run(std::string_view scene, double seconds) {
        // An empty name opens nothing and goes on with the boot already under way, which is how a
        // test changes the server's answers in the middle of a boot.
        if (!scene.empty()) {
            Engine::Resources::load_or_throw(Engine::Template::KIND, std::string(scene))
                .as<Engine::Template>()
                ->open_as_scene();
        }
        // The span is measured in simulated frames, not in wall time. Pending work is finished
        // before each frame, so a slow disk or a slow request uses up none of the span.
        for (auto frames = std::lround(seconds / Testing::FRAME_SECONDS); frames > 0 && !Main::IsGamePlayable();
             --frames) {
            Testing::finish_pending_work();
            Testing::run_frames();
        }
    }

    // Gives the text of the first label whose object has this name and is active in the hierarchy.
    // Hidden labels are passed over, so a text that is set but not visible counts as absent and
    // the result is empty.
    static std::string shown_text(std::string_view object_name) {
        for (const auto& label : Engine::Scene::find_components<Engine::KitLabel>()) {
            if (label->Owner().Name() == object_name && label->Owner().IsActiveInHierarchy()) return label->Text();
        }
        return {};
    }

    // Declared before the log capture and so destroyed after it. Both exist before the constructor
    // body runs, so the capture also covers errors logged during registration.
    Testing::Sandbox m_sandbox;
    Testing::LogCapture m_log;
};

TEST_F(BrokenLoadingScene, AMissingLandingScreenIsReportedAndTriedAgainNeverSkipped) {
    run("Boot/NoLanding", 20);
    EXPECT_FALSE(Main::IsGamePlayable()) << "no game without the notice";
    const auto& errors = m_log.Errors();
    // A single error would prove the report but not the retry, so at least three within the 20
    // seconds are asked for.
    EXPECT_GE(std::ranges::count_if(errors,
                                    [](const std::string& error) {
                                        return error.find("m_screen_landing is null!") != std::string::npos;
                                    }),
              3);
    EXPECT_THAT(shown_text("Code"), HasSubstr("ScreenLanding")) << "the download screen shows the error";

    // The request fills the status that is read next, so it must come first. A missing section
    // makes at() throw, which fails the test.
    Ostrik::StatusReport::send_system_status_request();
    const std::string report = Ostrik::StatusReport::SystemStatus().at("GameData").at("LoadingScene");
    EXPECT_THAT(report, testing::StartsWith("\tLoading Scene Status:\n\t\tAccount Login Complete: True\n"));
    // Together these lines place the boot: the login, connection and remote config are done, and
    // it still waits for permissions without having begun to finalize.
    for (const auto* line :
         {"\t\tGDPR Required: False\n", "\t\tNetworkdStateManager Connected: True\n",
          "\t\tRemote Config Loaded: True\n", "\t\tWaiting For Permissions: True\n", "\t\tFinalizing: False\n"})
        EXPECT_THAT(report, HasSubstr(line));
}

TEST_F(BrokenLoadingScene, WithoutTheDownloadScreenTheGameStartsAllTheSame) {
    run("Boot/NoDownloadScreen", 30);
    EXPECT_THAT(m_log.Errors(), Contains(HasSubstr("Failed to load ScreenLoadingDLC!")));
    EXPECT_TRUE(Main::IsGamePlayable());
}

/// A new player's blocking content is one pack, which only the server has.
class BrokenLoadingSceneWithServer : public BrokenLoadingScene {
protected:
    // The steps build on one another: pack.py needs the catalogue and the studio data, and the
    // hash served below is read from what the script wrote.
    BrokenLoadingSceneWithServer() {
        using Engine::Files;
        Files::write(m_sandbox.Path() / "catalogue.xml", R"(<Catalogue version="7">
              <Group id="start" labels="rank1" files="*/Start/*" download="true"/>
              <Group id="rest" labels="main" files="*"/></Catalogue>)")
            .or_throw();
        Files::write(m_studio.Path() / "data/Start/Map.txt", "lions").or_throw();
        const auto command =
            fmt::format("python3 '{}' '{}' '{}' '{}'", Engine::ContentFiles::find("pack.py")->string(),
                        (m_sandbox.Path() / "packs").string(), m_studio.Path().string(), m_sandbox.Path().string());
        // A fatal assertion cannot be used in a constructor, so a failing script is recorded here
        // without stopping the set-up.
        EXPECT_EQ(std::system(command.c_str()), 0);
        Engine::ContentFiles::add_root(m_sandbox.Path());
        m_server.answer("/*.hash", {.body = *Files::read_text(m_sandbox.Path() / "packs/catalog_7.hash")});
        Engine::Settings::set("content.url", m_server.url("/"));
    }

    Testing::TemporaryFolder m_studio;
    Testing::TestServer m_server;
};

TEST_F(BrokenLoadingSceneWithServer, WithoutTheDownloadScreenTheBlockingContentIsFetchedAndRetried) {
    // The packs fail while the hash is still answered, so the boot knows what it needs but cannot
    // get it.
    m_server.answer("/start_*", {.status = 503});
    run("Boot/NoDownloadScreen", 8);
    EXPECT_FALSE(Main::IsGamePlayable()) << "not without the blocking content";
    const auto tries = m_server.Requests().size();
    EXPECT_GE(tries, 3u) << "each failure is tried again";

    // Replaces the failing answer with the text of the one file in the pack. The scene is not
    // opened again, so reaching play proves that the running boot retried.
    m_server.answer("/start_*", {.body = "lions"});
    run("", 30);
    EXPECT_TRUE(Main::IsGamePlayable());
}

/// A studio server that never answers the login.
class StalledLogin : public BrokenLoadingScene {
protected:
    StalledLogin() {
        m_server.answer("/accounts*", {.fault = Testing::TestServer::Fault::Stall});
        Engine::Settings::set("server.url", m_server.url(""));
    }
    // Runs before m_server is destroyed, so the stalled calls are released while the server still
    // exists.
    ~StalledLogin() override { m_server.end_stalls(); }

    /// Runs frames for that long or until the game is playable, each once every load and request has ended but the
    /// stalled calls, which are not waited for.
    void play(double seconds) {
        for (auto frames = std::lround(seconds / Testing::FRAME_SECONDS); frames > 0 && !Main::IsGamePlayable();
             --frames) {
            // The count is passed as a function because the number of stalled calls changes during
            // the boot, once the login has been sent.
            Testing::finish_pending_work([this] { return m_server.StalledCount(); });
            Testing::run_frames();
        }
    }

    // Requests a new status each time, so that successive calls show how the boot has moved on.
    static std::string report() {
        Ostrik::StatusReport::send_system_status_request();
        return Ostrik::StatusReport::SystemStatus().at("GameData").at("LoadingScene");
    }

    Testing::TestServer m_server;
};

TEST_F(StalledLogin, TheReportNamesEachSignInWhileTheLoginWaitsAndTheBootGoesOnAfter15Seconds) {
    Engine::Resources::load_or_throw(Engine::Template::KIND, "Loading").as<Engine::Template>()->open_as_scene();
    play(3);
    const std::string waiting = report();
    EXPECT_THAT(waiting, HasSubstr("\t\tAccount Login Complete: False\n"));
    // The text stops at the colon: the line has to be there, whatever its value.
    EXPECT_THAT(waiting, HasSubstr("\t\t\tGooglePlayGames Is Logged In: "));
    EXPECT_THAT(waiting, HasSubstr("\t\t\tGooglePlayGames Is Renewing Session: "));

    // The login began in the scene's first frames.
    play(11.5);
    EXPECT_THAT(report(), HasSubstr("\t\tRemote Config Loaded: False\n")) << "the boot still waits for the login";
    play(1);
    EXPECT_THAT(report(), HasSubstr("\t\tRemote Config Loaded: True\n")) << "the boot goes on after 15 seconds";

    play(30);
    EXPECT_TRUE(Main::IsGamePlayable()) << "a login that never ends is cut off";
}

}  // namespace
}  // namespace Trel
