#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "game/spine/saving/save_data.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/log_capture.h"
#include "support/simulated_player.h"

namespace Trel {
namespace {

using Testing::ShippedGame;
using Testing::SimulatedPlayer;

constexpr double DAY = SimulatedPlayer::DAY;
constexpr int LAST_RANK = 40;

void expect_a_good_start(const SimulatedPlayer& player) {
    EXPECT_LE(player.Ranks()[2 - 1].seconds, 600);
    EXPECT_LT(player.Ranks()[5 - 1].seconds, DAY);
}

TEST(Balance, TheFirstDayReachesRankFive) {
    const ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    SimulatedPlayer player;
    ASSERT_TRUE(player.play_until_rank(5, 1));
    expect_a_good_start(player);
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

class LongBalance : public ::testing::TestWithParam<int> {};

// A rank asks for all of its quests, so finishing the last one shows that none is impossible.
TEST_P(LongBalance, EveryRankIsFinishedInGoodTime) {
    const ShippedGame game(GetParam());
    const Testing::LogCapture log;
    game.start();
    SimulatedPlayer player;
    const bool is_finished = player.play_until_rank(LAST_RANK + 1, 120);

    double previous = 0;
    for (const auto& [rank, seconds, played_seconds] : player.Ranks()) {
        fmt::print("rank {:2}: day {:5.2f}, {:6.1f} minutes played\n", rank, seconds / DAY, played_seconds / 60);
        EXPECT_LE(seconds - std::exchange(previous, seconds), 5 * DAY) << "on the way to rank " << rank;
    }
    ASSERT_TRUE(is_finished);
    expect_a_good_start(player);
    EXPECT_GE(player.Ranks()[11 - 1].seconds, 5 * DAY);
    EXPECT_LE(player.Ranks()[11 - 1].seconds, 10 * DAY);
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongBalance, ::testing::Values(1, 2, 3));

/// The store as sorted lines, so that a difference names its key.
std::string describe_store() {
    std::vector<std::string> lines;
    const auto add = [&](const auto& map) {
        for (const auto& [key, value] : map) lines.push_back(fmt::format("{} = {}", key, value));
    };
    const SaveData& data = SaveSystem::Contents();
    add(data.int_map);
    add(data.float_map);
    add(data.double_map);
    add(data.string_map);
    // A start's catch-up does not count the cycles that it begins, a start writes the video offer's price anew, and
    // until the first pitch's lesson is done each start draws that pitch's difficulty anew.
    std::erase_if(lines, [](const std::string& line) {
        return Engine::contains(line, "TimesStartedMaturation") ||
               line.starts_with("ProductAdvisor[00]::SavedPriceType") ||
               line.starts_with("BiddingMinigameManager::PitchDifficulty");
    });
    std::ranges::sort(lines);
    return Engine::join(lines, "\n");
}

TEST(Reloading, AGameThatWasSavedAndLoadedGoesOnAsOneThatNeverWas) {
    const ShippedGame game;
    const auto uninterrupted = Engine::Folders::Data() / "uninterrupted.txt";
    const auto play_on = [](SimulatedPlayer& player) {
        Engine::Random::Global().set_seed(7);
        for (int visit = 0; visit < 3; ++visit) player.visit();
    };
    constexpr int VISITS_BEFORE = 4;

    ASSERT_TRUE(Testing::run_in_child([&] {
        game.start();
        SimulatedPlayer player;
        for (int visit = 0; visit < VISITS_BEFORE; ++visit) player.visit();
        TimeManager::save();
        SaveSystem::save_game_state(SaveSystem::SAVE_FILE_NAME_DEFAULT, true);
        // The frame that a start runs.
        game.run_frame(0);

        SimulatedPlayer returning;
        play_on(returning);
        Engine::Files::write(uninterrupted, describe_store()).or_throw();
    }));

    Engine::Clock::away(DAY);
    game.start();
    SimulatedPlayer returning;
    play_on(returning);
    EXPECT_EQ(describe_store(), *Engine::Files::read_text(uninterrupted));
}

}  // namespace
}  // namespace Trel
