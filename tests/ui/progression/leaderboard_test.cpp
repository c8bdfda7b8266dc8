#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/core/lifeline.h"
#include "engine/kit/input/kit_touches.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"

namespace Trel {
namespace {

using namespace Testing;
using Ostrik::ABVariables;
using testing::ElementsAre;
using testing::IsEmpty;

/// Twelve characters; the player's totals by rank meet each case of the climb in turn.
constexpr std::string_view BOARD = R"(<LeaderboardManager><m_leaderboard_definition
    m_player_points_per_rank="50, 550, 750, 800, 1000, 2000"
    m_leaderboard_point_values="900, 800, 700, 600, 500, 400, 300, 200, 100, 90, 80, 70"/></LeaderboardManager>)";

class Leaderboard : public ::testing::Test, public Economy {
protected:
    void SetUp() override {
        put_data(LeaderboardManager::ASSET_FILE_PATH, BOARD);
        start();
        // The scenes after the board are not part of these tests.
        override_variable(*ABVariables::ANIMATION_SPEED_RANK_UP_TRUCKS, 0.0f);
        override_variable(*ABVariables::ANIMATION_SPEED_RANK_UP_MAP, 0.0f);
        override_variable(*ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS, 0.0f);
        // The screens that the chain goes on to need their managers.
        m_ui = m_stage.add(R"(<Use template="UI/UIRoot"/>)");
        UIManager::setup();
        finish_pending_work();
        m_board = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/WidgetLeaderboard"/>)")
                      ->get_component<WidgetLeaderboard>();
    }

    /// The board from the show of that rank until its clip ends, as the player sees it.
    void show(int rank) {
        m_board->show(rank, [this] { ++m_continues; });
        run_seconds(6);
    }

    int player_place() const {
        return m_board->Owner().find_child("Landing/Row03")->get_component<WidgetLeaderboardEntry>()->Place();
    }

    LogCapture m_log;
    UIStage m_stage;
    Engine::Ref<Engine::SceneObject> m_ui;
    Engine::Ref<WidgetLeaderboard> m_board;
    int m_continues = 0;
};

TEST_F(Leaderboard, ThePlayerTakesThePlaceBelowEveryCharacterWithAHigherTotal) {
    struct Case {
        int rank;
        int index_before, index_after;
    };
    // Rank 1 starts below everyone; 550 to 750 passes the 700 and the 600; a tie ranks the player ahead.
    for (const auto [rank, index_before, index_after] :
         {Case{1, 12, 12}, Case{2, 12, 4}, Case{3, 4, 2}, Case{4, 2, 1}}) {
        show(rank);
        EXPECT_EQ(m_board->PlayerLeaderboardIndexBefore(), index_before) << "rank " << rank;
        EXPECT_EQ(m_board->PlayerLeaderboardIndexAfter(), index_after) << "rank " << rank;
        EXPECT_EQ(player_place(), index_after + 1) << "rank " << rank;
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

/// The messages of one level that the levelled log receives while it lives.
class LevelLog : public Engine::Tracked {
public:
    explicit LevelLog(Ostrik::LogLevel level) : m_level(level), m_level_before(Ostrik::DebugManager::LogLevel()) {
        Ostrik::DebugManager::set_log_level(level);
        Ostrik::DebugManager::OnLogEvent.subscribe(this, &LevelLog::on_log_listener);
    }
    ~LevelLog() { Ostrik::DebugManager::set_log_level(m_level_before); }
    std::vector<std::string> m_messages;

private:
    void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
        if (level == m_level) m_messages.emplace_back(message.Body());
    }
    Ostrik::LogLevel m_level, m_level_before;
};

TEST_F(Leaderboard, APlayerAheadOfEveryCharacterIsFirstWithANoteAndNoError) {
    LevelLog warnings(Ostrik::LogLevel::LogWarning);
    show(5);
    EXPECT_EQ(m_board->PlayerLeaderboardIndexAfter(), 0);
    EXPECT_EQ(player_place(), 1);
    EXPECT_THAT(warnings.m_messages,
                ElementsAre(testing::HasSubstr("Could not find leaderboard index after for player")));
    warnings.m_messages.clear();
    show(6);
    EXPECT_EQ(m_board->PlayerLeaderboardIndexBefore(), 0);
    EXPECT_EQ(player_place(), 1);
    EXPECT_THAT(warnings.m_messages,
                ElementsAre(testing::HasSubstr("Could not find leaderboard index after for player"),
                            testing::HasSubstr("Could not find leaderboard index before for player")));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Leaderboard, TheCharactersThePlayerPassesMoveDownOneRowAndOnePlace) {
    const auto row = [this](int i) { return m_board->Owner().find_child("Landing/Row0" + std::to_string(i)); };
    std::vector<Engine::Vec3> rest;
    for (int i = 0; i < 4; ++i) rest.push_back(row(i)->LocalPosition());
    // From 550 to 750: past the 700 and the 600, from fifth place to third.
    show(3);
    const auto place = [&](int i) { return row(i)->get_component<WidgetLeaderboardEntry>()->Place(); };
    EXPECT_EQ(place(0), 2);
    EXPECT_EQ(place(1), 4);
    EXPECT_EQ(place(2), 5);
    EXPECT_EQ(player_place(), 3);
    EXPECT_EQ(row(0)->LocalPosition(), rest[0]);
    EXPECT_EQ(row(1)->LocalPosition(), rest[2]);
    EXPECT_EQ(row(2)->LocalPosition(), rest[3]);
    EXPECT_EQ(row(3)->LocalPosition(), rest[1]);
}

/// The name of the face a row of the board shows.
std::string face(const WidgetLeaderboard& board, std::string_view row) {
    const auto face = board.Owner().find_child(std::string(row) + "/Face");
    const auto icon = face ? face->get_component<WidgetIcon>() : nullptr;
    return icon ? icon->TextureName() : "no face";
}

TEST_F(Leaderboard, ThePlayerWearsTheChosenFaceAndNoCharacterWearsIt) {
    const auto avatars = AvatarManager::load_resource("Managers/Avatars/AvatarManager");
    ASSERT_TRUE(avatars);
    avatars->setup();
    const std::vector<std::string_view> rows = {"Top/Entry00",   "Top/Entry01",   "Top/Entry02",   "Top/Entry03",
                                                "Top/Entry04",   "Landing/Row00", "Landing/Row01", "Landing/Row02",
                                                "Landing/Row04", "Landing/Row05", "Landing/Row06"};
    // The template gives Avatar03 to the first character, Avatar00 to the player's row.
    for (const std::string_view chosen : {"Avatar03", "Avatar00", "Avatar06"}) {
        AvatarManager::save_avatar(chosen);
        const std::string chosen_face = "T_" + std::string(chosen);
        show(2);
        EXPECT_THAT(face(*m_board, "Landing/Row03"), testing::StartsWith(chosen_face)) << chosen;
        for (const auto row : rows) {
            const std::string shown = face(*m_board, row);
            EXPECT_THAT(shown, testing::Not(testing::StartsWith(chosen_face))) << row << " with " << chosen;
            EXPECT_THAT(shown, testing::StartsWith("T_Rival")) << row << " with " << chosen;
        }
    }
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Leaderboard, ACharacterWearsItsOwnFaceInWhicheverRowItStands) {
    const auto avatars = AvatarManager::load_resource("Managers/Avatars/AvatarManager");
    ASSERT_TRUE(avatars);
    avatars->setup();
    AvatarManager::save_avatar("Avatar04");
    const std::vector<std::string_view> rows = {"Top/Entry00",   "Top/Entry01",   "Top/Entry02",   "Top/Entry03",
                                                "Top/Entry04",   "Landing/Row00", "Landing/Row01", "Landing/Row02",
                                                "Landing/Row04", "Landing/Row05", "Landing/Row06"};
    // From rank to rank the player climbs past the characters, who move from row to row; each keeps its face, and no
    // two characters on one board share a face.
    std::map<std::string, std::string> faces;
    std::map<std::string, std::set<std::string>> rows_of;
    for (const int rank : {1, 2, 3, 4}) {
        show(rank);
        std::map<std::string, std::string> wearer;
        for (const auto row : rows) {
            const auto entry = m_board->Owner().find_child(std::string(row))->get_component<WidgetLeaderboardEntry>();
            if (!entry->Owner().IsActiveSelf() || entry->Name().empty()) continue;
            const std::string shown = face(*m_board, row);
            EXPECT_THAT(shown, testing::Not(testing::StartsWith("T_Avatar04"))) << row << " at rank " << rank;
            const auto [known, is_new] = faces.emplace(entry->Name(), shown);
            EXPECT_EQ(known->second, shown) << entry->Name() << " in " << row << " at rank " << rank;
            rows_of[entry->Name()].insert(std::string(row));
            const auto [other, is_first] = wearer.emplace(shown, entry->Name());
            EXPECT_TRUE(is_first || other->second == entry->Name())
                << entry->Name() << " and " << other->second << " share " << shown << " at rank " << rank;
        }
    }
    // The board did move characters between rows, and its faces are more than one.
    EXPECT_TRUE(std::ranges::any_of(rows_of, [](const auto& name_rows) { return name_rows.second.size() > 1; }));
    std::set<std::string> distinct;
    for (const auto& [name, shown] : faces) distinct.insert(shown);
    EXPECT_GT(distinct.size(), 4u);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Leaderboard, NoCharactersTotalGoesDownFromLookToLook) {
    const std::vector<std::string_view> rows = {"Top/Entry00",   "Top/Entry01",   "Top/Entry02",   "Top/Entry03",
                                                "Top/Entry04",   "Landing/Row00", "Landing/Row01", "Landing/Row02",
                                                "Landing/Row04", "Landing/Row05", "Landing/Row06"};
    // The characters the player has passed stand below the player at the next rank-up, where each still has the
    // total it had when passed; the top rows and the landing rows agree on a character shown in both.
    std::map<std::string, double> highest;
    std::map<std::string, int> looks;
    for (const int rank : {1, 2, 3, 4, 5}) {
        show(rank);
        for (const auto row : rows) {
            const auto entry = m_board->Owner().find_child(std::string(row))->get_component<WidgetLeaderboardEntry>();
            if (!entry->Owner().IsActiveSelf() || entry->Name().empty()) continue;
            const auto [known, is_new] = highest.emplace(entry->Name(), entry->Points());
            EXPECT_GE(entry->Points(), known->second) << entry->Name() << " in " << row << " at rank " << rank;
            known->second = std::max(known->second, entry->Points());
            ++looks[entry->Name()];
        }
    }
    // Characters were seen again, below the player as well as above.
    EXPECT_GE(std::ranges::count_if(looks, [](const auto& name_looks) { return name_looks.second > 1; }), 4);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Leaderboard, ARankWithoutATotalIsLoggedAndTheShowGoesOn) {
    show(7);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("No player total for rank 7")));
    EXPECT_EQ(m_board->PlayerLeaderboardIndexAfter(), -1);
}

TEST_F(Leaderboard, ATapIsOneContinueThoughItPressesReleasesAndClicks) {
    show(3);
    const auto anywhere = m_stage.Root();
    Engine::KitTouches::on_press_event.raise(anywhere, true);
    Engine::KitTouches::on_press_event.raise(anywhere, false);
    m_board->on_continue_click();
    EXPECT_EQ(m_continues, 1);

    // The next rank-up's board continues again.
    show(4);
    Engine::KitTouches::on_press_event.raise(anywhere, true);
    m_board->on_continue_click();
    EXPECT_EQ(m_continues, 2);
}

TEST_F(Leaderboard, APressBeforeTheContinueButtonShowsDoesNotContinue) {
    m_board->show(3, [this] { ++m_continues; });
    run_seconds(1);
    Engine::KitTouches::on_press_event.raise(m_stage.Root(), true);
    EXPECT_EQ(m_continues, 0);
}

class LeaderboardLessons : public Leaderboard, public Engine::Tracked {
protected:
    void SetUp() override {
        Leaderboard::SetUp();
        // The first lesson of the board is known and not yet done, so the board waits for its steps.
        TutorialManager::set_tutorial_types({{typeid(LeaderboardLessons), "TutorialRankUp_03"}});
        // No script answers the pauses here: the game's own steps registered with the UI are taken off them.
        for (auto* pause : {&WidgetLeaderboard::on_leaderboard_tutorial_03_pause_event,
                            &WidgetLeaderboard::on_leaderboard_tutorial_04_pause_event,
                            &WidgetLeaderboard::on_leaderboard_tutorial_05_pause_event,
                            &WidgetLeaderboard::on_leaderboard_show_finished_event})
            pause->clear();
        WidgetLeaderboard::on_leaderboard_tutorial_03_pause_event.subscribe(this, &LeaderboardLessons::on_pause);
        WidgetLeaderboard::on_leaderboard_tutorial_04_pause_event.subscribe(this, &LeaderboardLessons::on_pause);
        WidgetLeaderboard::on_leaderboard_tutorial_05_pause_event.subscribe(this, &LeaderboardLessons::on_pause);
        WidgetLeaderboard::on_leaderboard_show_finished_event.subscribe(this, &LeaderboardLessons::on_finished);
    }
    void TearDown() override { TutorialManager::set_tutorial_types({}); }
    void on_pause() { ++m_pauses; }
    void on_finished() { ++m_finished; }

    int m_pauses = 0, m_finished = 0;
};

TEST_F(LeaderboardLessons, AStepThatNeverShowsLeavesTheClipRunning) {
    ASSERT_TRUE(WidgetLeaderboard::IsTutorialEnabled());
    m_board->show(3, [this] { ++m_continues; });
    run_seconds(1.5);
    EXPECT_EQ(m_pauses, 1);
    EXPECT_TRUE(m_board->IsTutorialPauseActive());
    // Nothing shows the step: a frame later the clip runs on, through the other two pauses, to its end.
    run_seconds(6);
    EXPECT_FALSE(m_board->IsPaused());
    EXPECT_EQ(m_pauses, 3);
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(m_board->Owner().find_child("Continue")->IsActiveInHierarchy());
}

TEST_F(LeaderboardLessons, WithTheLessonsSwitchedOffTheClipNeverStops) {
    override_variable(*ABVariables::PLAYER_RANK_LEADERBOARD_TUTORIAL_ENABLED, false);
    show(3);
    EXPECT_EQ(m_pauses, 0);
    EXPECT_EQ(m_finished, 1);
}

/// The step that points at the board's continue button, after the text of the board's last pause.
class LeaderboardLastStep : public Leaderboard {
protected:
    void SetUp() override {
        Leaderboard::SetUp();
        TutorialManager::set_tutorial_types(
            {TutorialClass::of<TutorialRankUp_05>(), TutorialClass::of<TutorialRankUp_06>()});
        WidgetLeaderboard::on_leaderboard_show_finished_event.clear();
        TutorialRankUp_06::register_tutorial();
        // The text of the last pause is read and leaving as the board comes to its end.
        TutorialManager::show<TutorialRankUp_05>();
        run_seconds(1.5);
        EXPECT_TRUE(TutorialManager::is_active<TutorialRankUp_05>());
        TutorialManager::dismiss_active();
        WidgetLeaderboard::on_leaderboard_show_finished_event.raise();
    }
    void TearDown() override { TutorialManager::set_tutorial_types({}); }
};

TEST_F(LeaderboardLastStep, ABoardThatFinishesUnderTheLeavingTextStillLeadsOnToItsButton) {
    EXPECT_FALSE(TutorialManager::has_started<TutorialRankUp_06>());
    run_seconds(2);
    EXPECT_TRUE(TutorialManager::has_started<TutorialRankUp_06>());
}

TEST_F(LeaderboardLastStep, OnceTheBoardHasGoneTheStepWaitsForTheNextBoard) {
    ScreenBase::on_screen_dismiss_event.raise(Engine::Ref<ScreenBase>{});
    run_seconds(2);
    EXPECT_FALSE(TutorialManager::has_started<TutorialRankUp_06>());
    WidgetLeaderboard::on_leaderboard_show_finished_event.raise();
    run_seconds(1);
    EXPECT_TRUE(TutorialManager::has_started<TutorialRankUp_06>());
}

}  // namespace
}  // namespace Trel
