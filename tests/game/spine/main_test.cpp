/*
 * Starts the whole game from its loading scene and checks what happens around it: session
 * counting, saving and its refusals, the auto-save, a new player's means and the app-health
 * reports. Most tests call start() first and then drive the session, clock and save managers
 * directly, as the platform would on a pause, resume or quit. Saves are observed through the event
 * raised before them or by reading the file back. The last test needs no running game and checks
 * the release test on a bare save store.
 */
#include "game/spine/main/main.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/analytics/app_health.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/session/session_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/loading/loading_scene_logic.h"
#include "game/spine/saving/save_snapshot_manager.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {
namespace {

using Engine::Clock;

/// Runs the start from the loading scene, as the program does, until the game is playable.
class StartedGame : public testing::Test {
protected:
    StartedGame() {
        Engine::Device::set_profile({.is_debug_build = true});
        App::register_types();
        Standins::install();
    }

    // Steps frames until the game is playable, for at most 60 * 30 of them. The assertion at the
    // end leaves just this function when it fails, so the calling test still goes on.
    void start() {
        Engine::Resources::load_or_throw(Engine::Template::KIND, "Loading").as<Engine::Template>()->open_as_scene();
        for (int frame = 0; frame < 60 * 30 && !Main::IsGamePlayable(); ++frame) {
            Testing::finish_pending_work();
            Testing::run_frames();
        }
        ASSERT_TRUE(Main::IsGamePlayable());
    }

    Testing::Sandbox m_sandbox;
};

TEST_F(StartedGame, EachStartCountsASessionAndALongAbsenceAnother) {
    // Taken before the start, so the time measured from here is at least the age of the session
    // counter.
    const double before_start = Clock::RealSeconds();
    start();
    EXPECT_EQ(Main::Session(), 1);
    EXPECT_TRUE(Main::IsFirstSession());
    EXPECT_EQ(Main::SaveSystemDataAppFirstRunVersion(), "1.30");

    // The counter was written somewhere during the start; the frozen clock lets both jumps bracket it.
    Clock::make_virtual();
    const double start_took = Clock::RealSeconds() - before_start;
    // The counter is between 0 and start_took seconds old. With a start of 10 s this jump is
    // 1789.5 s, which makes the counter at most 1799.5 s old, still within the limit of 1800 s.
    Clock::away(1800 - start_took - 0.5);
    Ostrik::SessionManager::simulate_application_resume();
    EXPECT_EQ(Main::Session(), 1) << "not more than 1800 s since the counter was written";
    // The two jumps add up to 1800.5 s whatever the start took, so the counter is now past the
    // limit even if it was written at the very end of the start.
    Clock::away(start_took + 1);
    Ostrik::SessionManager::simulate_application_resume();
    EXPECT_EQ(Main::Session(), 2);
    EXPECT_EQ(TimeManager::SecondsCurrentSession(), 0);
}

TEST_F(StartedGame, AThrowingListenerRefusesOnlyItsOwnSave) {
    start();
    // Kept in a variable because the same action is needed again to unsubscribe it.
    const Engine::Action<> failing = [] { throw std::runtime_error("listener failed"); };
    Main::on_before_save_event.subscribe(failing);
    EXPECT_ANY_THROW(Main::save(true));
    Main::on_before_save_event.unsubscribe(failing);
    // The exception left save() halfway. Saving must be available again afterwards, with no trace
    // of the save that was broken off.
    EXPECT_TRUE(Main::is_saving_available());
    EXPECT_TRUE(Main::save(true));
}

TEST_F(StartedGame, AfterASnapshotIsLoadedNothingIsSavedAgain) {
    start();
    // Raises the event by hand, so the refusal is tested without a snapshot file.
    SaveSnapshotManager::on_snapshot_load_event.raise();
    EXPECT_FALSE(Main::is_saving_available());
    EXPECT_FALSE(Main::save(true));
    // Gives the store a change worth saving, so the refusal after the pause cannot be put down to
    // an unmodified store.
    SaveSystem::set_int("Probe", 1);
    Ostrik::SessionManager::simulate_application_pause();
    EXPECT_FALSE(Main::save(true));
}

TEST_F(StartedGame, PausingOrQuittingRightAfterALessonAppearsSaves) {
    start();
    // A new player's lessons follow one another; find a frame just after one appeared, when play does not save. One
    // that is fading out would be finished by the pause.
    const auto just_shown = [] {
        return TutorialManager::is_any_active() && TutorialManager::is_any_recent() &&
               !TutorialManager::CurrentTutorial()->IsDismissInProgress();
    };
    // The loop also ends when its frames run out, so the condition is asserted again after it.
    for (int frame = 0; frame < 60 * 60 && !just_shown(); ++frame) Testing::run_frames();
    ASSERT_TRUE(just_shown());
    // An ordinary save is refused at this moment. The values found in the file below must
    // therefore come from the pause and the quit.
    ASSERT_FALSE(Main::is_saving_available());
    // Reads the file and not the store, which would hold the new value whether or not it was
    // saved. value() throws when there is no readable file.
    const auto saved = [] { return SaveStateExporter::load_from_file(Main::SAVE_FILE_NAME).value().int_map; };

    SaveSystem::set_int("Probe", 1);
    Ostrik::SessionManager::simulate_application_pause();
    EXPECT_EQ(saved()["Probe"], 1);
    // Resumes the game so that the quit is tested from a running game and not from a paused one.
    Ostrik::SessionManager::simulate_application_resume();

    ASSERT_FALSE(Main::is_saving_available());
    // Differs from the value saved by the pause, so the quit must write the file anew to pass.
    SaveSystem::set_int("Probe", 2);
    Ostrik::SessionManager::simulate_application_quit();
    EXPECT_EQ(saved()["Probe"], 2);
}

TEST_F(StartedGame, TheAutoSaveCountsOnlyUnpausedPlay) {
    start();
    int saves = 0;
    const Engine::Action<> count = [&saves] { ++saves; };
    Main::on_before_save_event.subscribe(count);
    // One second more than the interval of 30 s: one save falls due, and about 1 s of the next
    // interval has already been counted.
    Testing::run_seconds(31);
    const int saves_in_play = saves;
    EXPECT_EQ(saves_in_play, 1) << "the start changed the store, so 30 s of play save it";

    TimeManager::pause_game();
    // Without a change there would be nothing to save, and the 40 paused seconds would prove
    // nothing.
    SaveSystem::set_int("Probe", 1);
    Testing::run_seconds(40);
    EXPECT_EQ(saves, saves_in_play) << "no save while the clock is paused";
    TimeManager::unpause_game(true);
    // With the 1 s left over from before the pause this makes 29 s of play, still short of 30. The
    // next 2 s bring it to 31, and the save follows.
    Testing::run_seconds(28);
    EXPECT_EQ(saves, saves_in_play) << "the paused seconds did not count";
    Testing::run_seconds(2);
    EXPECT_EQ(saves, saves_in_play + 1);
    // The action holds a reference to a local counter, so it must be gone from the event before
    // the test returns.
    Main::on_before_save_event.unsubscribe(count);
}

TEST_F(StartedGame, ANewPlayerCanAffordTheFirstLineageAndOnlyMainIsDownloadedByIt) {
    start();
    const BusinessSlot* slot = BusinessManager::CurrentWorldSpecific()->get_lineage_unlock_slot(LineageType::Lineage00);
    ASSERT_TRUE(slot && slot->IsLocked());
    const CurrencyDelta cost = slot->UnlockCost();
    // Equal, not merely enough: the new player's amount is exactly the price of the slot.
    EXPECT_EQ(CurrencyManager::get_amount(cost.CurrencyType()), cost.Amount());
    EXPECT_TRUE(Main::ShowProfitsOn()) << "a player who began with 1.28 or later sees the profits";

    EXPECT_NE(SoundManager::MusicState(), Trel::MusicState::Stopped) << "the world's music plays";

    // Labels are matched with their case, so "main" is ready and "Main" is not.
    EXPECT_TRUE(Main::Data()->is_ready_to_download("main"));
    EXPECT_FALSE(Main::Data()->is_ready_to_download("Main"));
    EXPECT_FALSE(Main::Data()->is_ready_to_download("rank1"));
}

/// An app-health service that keeps what it is told, one line per call.
class RecordingAppHealth : public Ostrik::AppHealthAdapter {
public:
    bool IsInitialized() const override { return true; }
    void set_is_initialized(bool) override {}
    void init(const std::string&) override {}
    void set_user_id(const std::string&) override {}
    void enter_screen(const std::string& name) override { m_calls.push_back("enter " + name); }
    void exit_screen(const std::string& name) override { m_calls.push_back("exit " + name); }
    void breadcrumb(const std::string& message) override { m_calls.push_back("breadcrumb " + message); }
    void signal_app_loaded() override {}
    void start_action(const std::string& name, bool, const Properties&) override { m_calls.push_back("start " + name); }
    void end_action(const std::string& name, const Properties&) override { m_calls.push_back("end " + name); }
    void log_error(const std::string& message, bool, const Properties&) override {
        m_calls.push_back("error " + message);
    }
    void log_network_request(const std::string&, const std::optional<std::string>&, std::int64_t, std::int64_t, int,
                             int, int, const std::optional<std::string>&) override {}

    std::vector<std::string> m_calls;
};

TEST_F(StartedGame, AppHealthHearsTheLoadingAsOneActionWithItsStepsAndLaterErrors) {
    using testing::Contains;
    using testing::HasSubstr;
    const auto health = std::make_shared<RecordingAppHealth>();
    // Added before the start, since the loading action begins there and would otherwise be missed.
    // The test keeps its own pointer to read the calls afterwards.
    Ostrik::AppHealth::Instance().add_adapter(health);
    start();
    // A reference and not a copy, so after the list is cleared further down it shows just the
    // later calls.
    const auto& calls = health->m_calls;
    // Gives the position of the first call with exactly this text, or the size of the list when
    // there is none. The last of the comparisons below therefore shows that the end of the action
    // was really recorded.
    const auto at = [&calls](const std::string& call) { return std::ranges::find(calls, call) - calls.begin(); };
    EXPECT_LT(at("start loading_scene_coroutine"), at("breadcrumb Waiting For Network Connection"));
    EXPECT_LT(at("breadcrumb Initializing AccountsManager"), at("breadcrumb Initializing Metrics"));
    EXPECT_LT(at("breadcrumb Loading Main Scene"), at("end loading_scene_coroutine"));
    EXPECT_LT(at("end loading_scene_coroutine"), static_cast<std::ptrdiff_t>(calls.size()));

    health->m_calls.clear();
    // The warning goes first and must leave no trace, while the error must arrive twice, as an
    // error and as a breadcrumb.
    Ostrik::DebugManager::log_warning("Test", "a warning");
    Ostrik::DebugManager::log_error("Test", "a fault");
    EXPECT_THAT(calls, Contains(HasSubstr("error "))) << "errors are reported";
    EXPECT_THAT(calls, Contains(testing::AllOf(HasSubstr("breadcrumb Error: "), HasSubstr("a fault"))));
    EXPECT_THAT(calls, testing::Not(Contains(HasSubstr("a warning"))));
}

TEST(LoadingSceneLogic, OnlyASaveOfASupportedReleaseIsKept) {
    const Testing::Sandbox sandbox;
    SaveSystem::setup();
    EXPECT_FALSE(LoadingSceneLogic::validate_save()) << "a new install has no release";
    // The first two revisions are neighbours and mark the boundary: 97482 is refused and 97483 is
    // the first one kept. The third stands for later releases.
    for (const auto& [revision, is_kept] : {std::pair(97482, false), std::pair(97483, true), std::pair(100300, true)}) {
        Main::set_save_system_data_app_revision(revision);
        EXPECT_EQ(LoadingSceneLogic::validate_save(), is_kept) << revision;
    }
}

}  // namespace
}  // namespace Trel
