/*
 * Takes the festivals through their life on a small calendar of two runs of one world: unlock,
 * play, end, claim and the start of the next run. Each test starts the game itself, plays quests
 * in the festival world, moves the clock with pass_days() and then measures what a claim adds to
 * the premium currency. The end of a run pays nothing by itself; the reward table, ranks and
 * quests move on to the next run once the ended one is claimed. The calendar's cached lookups are
 * checked against a fresh search by date.
 */
#include "game/events/festivals/festival_manager.h"

#include "engine/core/text/format.h"
#include "engine/core/time/clock.h"
#include "game/economy/rewards/reward_base.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"
#include "support/festivals.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/screen_festival.h"
#include "ui/map/investors/widget_lineage_vorsk.h"

namespace Trel {
namespace {

constexpr double DAY = 24 * 60 * 60;
const CurrencyType PREMIUM("CurrencyPremium"), PASS("CurrencyFestivalPassSmall");

/// Today is 5 January. The same world runs from the 4th to the 7th and, with richer prizes, from the 9th to the 12th.
class Festivals : public Testing::EconomyFixture {
protected:
    // Puts the data without starting the game, so a test can still replace the calendar or
    // override a variable before start_with_festivals().
    void SetUp() override { put_calendar("1/4/2027 2PM"); }

    // Both runs use the world F08 and differ in their table, 0 and then 1, which is how the tests
    // tell them apart. Only the first start can be chosen; a text that is no date is allowed and
    // makes that run unreadable.
    void put_calendar(std::string_view first_start) const {
        put_data(FestivalScheduleManager::ASSET_FILE_PATH, fmt::format(R"(
            <FestivalScheduleManager><m_festival_schedule_definitions>
              <Run m_unique_id="A" m_world_type="F08" m_table="0" m_date_start_string="{}" m_date_end_string="1/7/2027 2PM"/>
              <Run m_unique_id="B" m_world_type="F08" m_table="1" m_date_start_string="1/9/2027 2PM" m_date_end_string="1/12/2027 2PM"/>
            </m_festival_schedule_definitions></FestivalScheduleManager>)",
                                                                       first_start));
    }

    static void start_with_festivals() {
        start();
        Testing::start_festivals();
    }

    // Counted from 5 January, 3 days lead to the 8th, in the gap between the runs, and 5 days to
    // the 10th, inside the second run. The update must follow the jump so that the manager acts on
    // the new date.
    static void pass_days(double days) {
        away(days * DAY);
        FestivalManager::update();
    }

    static QuestManager& quests() { return *QuestManager::get_world_specific(WorldType::F08); }

    // One advisor is given per quest, then the first filled slot is claimed. The slots are looked
    // up anew in each round because a claim changes them. A failed ASSERT leaves this helper only,
    // not the test that called it.
    static void finish_quests(int count) {
        for (int done = 0; done < count; ++done) {
            give(CurrencyType("CurrencyFestivalAdvisor"), 1);
            const auto& active = quests().get_quests_active();
            // Slots without a quest are held as null and have to be passed over.
            const auto quest = std::ranges::find_if(active, [](const auto& held) { return held != nullptr; });
            ASSERT_NE(quest, active.end());
            const auto rewards = quests().claim(*quest);
            ASSERT_TRUE(rewards);
            EXPECT_EQ(std::ranges::count(*rewards, nullptr), 0);
        }
    }

    /// Plays the current run and goes home again.
    static void play_quests(int count) {
        WorldManager::set_world(WorldType::F08);
        finish_quests(count);
        WorldManager::set_world(WorldType::Main);
    }

    // Returns the gain, not the balance, so a claim that pays nothing gives 0 whatever the player
    // already owned.
    static double claim_premium() {
        const double before = amount(PREMIUM);
        FestivalManager::claim_rewards();
        return amount(PREMIUM) - before;
    }
};

TEST_F(Festivals, EveryEarnedTierIsPaidOnceAfterTheEnd) {
    start_with_festivals();
    play_quests(5);
    EXPECT_EQ(claim_premium(), 0) << "it is still running";

    pass_days(3);
    // Two quests are enough for the tier of 1, as the tests below show; five reach the tier of 2
    // as well.
    EXPECT_EQ(claim_premium(), 1 + 2);
    EXPECT_EQ(claim_premium(), 0);
    EXPECT_EQ(FestivalManager::ActiveFestival(), WorldType::Invalid);
}

TEST_F(Festivals, ThePassAddsThePaidTiersUpToTheLastRank) {
    start_with_festivals();
    give(PASS, 1);
    EXPECT_TRUE(FestivalManager::IsPassActive());
    // The pass currency is used up as it arrives: it switches the pass on and leaves no balance
    // behind.
    EXPECT_EQ(amount(PASS), 0);

    // One more than the last rank asks for.
    play_quests(10);
    pass_days(3);
    // Comes to 406. The surplus quest adds nothing, and the claim also ends the pass, so the next
    // run would need a new one.
    EXPECT_EQ(claim_premium(), 1 + 2 + 3 + 100 + 300);
    EXPECT_FALSE(FestivalManager::IsPassActive());
}

TEST_F(Festivals, TheTrackShowsTheTableThatWillBePaidWhenAWorldRunsTwice) {
    start_with_festivals();
    // Asks the manager each time instead of keeping the number, since the table changes in the
    // course of the test.
    const auto table = [] { return FestivalRewardManager::get_world_specific(WorldType::F08)->Table(); };
    EXPECT_EQ(table(), 0);

    play_quests(2);
    // It is now 10 January and the second run is under way, yet table 0 must stay in place until
    // the first run's reward of 1 has been paid from it.
    pass_days(5);
    EXPECT_EQ(table(), 0) << "the first run is not claimed yet";
    EXPECT_EQ(claim_premium(), 1);
    EXPECT_EQ(table(), 1);

    WorldManager::set_world(WorldType::F08);
    // The two quests of the first run do not carry over: the same world starts again at its first
    // rank and first quest.
    EXPECT_EQ(ranks().Rank(), 1);
    EXPECT_EQ(quests().get_quest(0)->UniqueID(), "Festival01");
}

TEST_F(Festivals, AnEndedRunTakesItsOwnQuestsAndLeavesTheMainWorlds) {
    start_with_festivals();
    play_quests(1);
    pass_days(3);
    EXPECT_EQ(claim_premium(), 0) << "a run that ends at rank 1 pays nothing";
    // The festival's quests go even though the claim paid nothing, while the main world keeps its
    // three.
    EXPECT_EQ(quests().NumActiveQuests(), 0);
    EXPECT_EQ(QuestManager::get_world_specific(WorldType::Main)->NumActiveQuests(), 3);
}

TEST_F(Festivals, AClaimedRunForgetsWhatItsViewsHaveShown) {
    using Intro = WidgetLineageVorskIntroduction;
    start_with_festivals();
    play_quests(2);
    // Sets three marks that belong to the festival and one, Lineage01, that belongs to the main
    // world and must survive the claim.
    const auto mark_shown = [] {
        SaveSystem::set_bool(Engine::format(ScreenFestival::SAVE_KEY_FORMAT_HAS_SHOWN_REWARD_SCROLL, "F08"), true);
        Intro::suppress_lineage_intro(LineageType::LineageF08_01);
        Intro::suppress_lineage_intro(LineageType::Lineage01);
        SaveSystem::set_enum(PopupFestivalPreview::SAVE_KEY_FESTIVAL_ACTIVE, WorldType::F08);
    };
    mark_shown();
    Main::reset_world(WorldType::Invalid);
    EXPECT_TRUE(ScreenFestival::has_shown_reward_scroll(WorldType::F08));
    EXPECT_EQ(SaveSystem::get_enum(PopupFestivalPreview::SAVE_KEY_FESTIVAL_ACTIVE, WorldType::Invalid), WorldType::F08)
        << "no world, no reset";

    pass_days(3);
    EXPECT_EQ(claim_premium(), 1);
    EXPECT_FALSE(ScreenFestival::has_shown_reward_scroll(WorldType::F08)) << "the next run scrolls its rewards again";
    EXPECT_FALSE(Intro::has_shown_lineage_intro(LineageType::LineageF08_01));
    EXPECT_TRUE(Intro::has_shown_lineage_intro(LineageType::Lineage01)) << "the main world's are kept";
    // The fallback passed here is the opposite of the expected value, so a key that was merely
    // missing would give F08 and fail. The check above swaps the two for the same reason.
    EXPECT_EQ(SaveSystem::get_enum(PopupFestivalPreview::SAVE_KEY_FESTIVAL_ACTIVE, WorldType::F08), WorldType::Invalid);
}

// A rank that is given skips its quests, and with them the rank progress that would open the screen.
TEST_F(Festivals, AGivenRankOpensTheScreenAtOnceAndFestivalsAtTheirOwnRank) {
    // The test data's main world ends at rank 10.
    Testing::override_variable(*Ostrik::ABVariables::FESTIVALS_UNLOCK_PLAYER_RANK, 10);
    start_with_festivals();
    int unlocks = 0;
    const auto count = [&unlocks] { ++unlocks; };
    FestivalManager::on_festivals_unlocked_event.subscribe(count);
    EXPECT_FALSE(FestivalManager::IsUnlockedScreen());

    // Adds the difference to the wanted rank: from rank 1 that is 8 ranks. No quest is claimed, so
    // the progress within rank 9 stays 0.
    ranks().add_ranks(9 - ranks().Rank());
    EXPECT_EQ(ranks().RankProgress(), 0);
    EXPECT_TRUE(FestivalManager::IsUnlockedScreen()) << "rank 9 is past rank 8 with one quest";
    EXPECT_FALSE(FestivalManager::IsUnlocked());

    ranks().add_ranks(10 - ranks().Rank());
    // The handler refers to a local counter and has to be removed before the test returns.
    FestivalManager::on_festivals_unlocked_event.unsubscribe(count);
    EXPECT_TRUE(FestivalManager::IsUnlocked());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Festivals, AnUnclaimedRunOutlastsARestart) {
    // The child plays and saves, so what the parent claims later can only have come from the save.
    ASSERT_TRUE(Testing::run_in_child([] {
        start_with_festivals();
        play_quests(2);
        save();
    }));
    start_with_festivals();
    pass_days(3);
    EXPECT_EQ(claim_premium(), 1);
}

// The current and next runs, kept between lookups, are those that a walk of the calendar finds for each hour: on a
// start or an end exactly, the hour after an end, and once the device's clock is set back.
TEST_F(Festivals, TheCalendarAnswersEveryHourAsAWalkWould) {
    start_with_festivals();
    using Schedule = FestivalScheduleManager;
    // The first refresh reports whether the kept runs changed; a second one at the same date must
    // report nothing. The kept answers are then compared with a lookup by date. The flag is
    // returned so that the loop can add it up as 0 or 1.
    const auto expect_walked = [] {
        const bool has_changed = Schedule::refresh();
        const auto date = TimeManager::DateDevice();
        EXPECT_FALSE(Schedule::refresh());
        EXPECT_EQ(Schedule::CurrentFestival(), Schedule::get_festival(date)) << date.to_string();
        EXPECT_EQ(Schedule::NextFestival(), Schedule::get_next_festival(date)) << date.to_string();
        return has_changed;
    };
    int changes = 0;
    // Nine days of 24 hours lead from 5 to 14 January, past the end of the second run on the 12th.
    for (int hour = 0; hour < 9 * 24; ++hour) {
        Engine::Clock::away(60 * 60);
        // Moving the clock is not enough: the time manager has to take over the new time before
        // the calendar is asked.
        TimeManager::update_times();
        changes += expect_walked();
    }
    // The first run ends, the second starts and ends.
    EXPECT_EQ(changes, 3);
    // Back from the 14th, when both runs are over, to the 6th, inside the first run. The refresh
    // must notice this although time went backwards.
    Engine::Clock::start_at(Engine::DateTime(2027, 1, 6));
    TimeManager::set_time();
    EXPECT_TRUE(expect_walked());
    EXPECT_NE(Schedule::CurrentFestival(), nullptr);
}

TEST_F(Festivals, ARunWithAnUnreadableStartIsNeverCurrent) {
    put_calendar("soon");
    start_with_festivals();
    // 5 January lies before the first run's readable end and before the second run's start, so
    // Invalid shows that the unreadable run was left out. The log must quote the text that could
    // not be read.
    EXPECT_EQ(FestivalManager::CurrentFestival(), WorldType::Invalid);
    EXPECT_TRUE(
        std::ranges::any_of(m_log.Errors(), [](const auto& error) { return error.find("soon") != error.npos; }));
}

}  // namespace
}  // namespace Trel
