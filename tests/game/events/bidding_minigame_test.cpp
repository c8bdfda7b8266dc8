/*
 * Plays the bidding minigame through its static manager, from offering a pitch to paying its
 * prize, and checks what is saved, counted and announced on the way. A test writes its assets,
 * calls begin() and then plays pitches, each of which is started, bid on, ended and claimed in
 * that order. Calling the manager's setup() again stands for a restart of the game, because it
 * rebuilds the current pitch from the saved values. The later tests also make AI managers and
 * lists of bidders by hand, to check winners and tap speeds with exact numbers.
 */
#include <set>

#include "engine/core/random.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/offline/time_warp.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"
#include "support/first_start.h"

namespace Trel {
namespace {

using Manager = BiddingMinigameManager;

/// Three pitches of sectors whose investors all exist, one level of difficulty, and for rank 1 two sets of two prizes.
class Bidding : public Testing::EconomyFixture {
protected:
    // Does nothing, so that a test can change the members below and write its assets before
    // begin() starts the game.
    void SetUp() override {}

    // Writes the four assets that the minigame loads. It must run before begin(), and the members
    // it formats into the settings must be changed before it runs. The defaults give one
    // consolation of 5 and a single level with weight, so that no draw of a level can affect a
    // test that does not ask for one.
    void put_assets(
        std::string_view consolations = R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
        std::string_view levels = R"(<Row m_unique_id="Easy" m_difficulty="Easy" m_default_weight="10"/>)",
        std::string_view hospitality = "Vorsk02") const {
        // The placeholders are filled in the order cooldowns, nodes, extra settings, hospitality
        // investor, levels. The extra text lands inside the opening tag, so it has to consist of
        // attributes.
        put_data("BiddingMinigameSettings",
                 fmt::format(R"(<BiddingMinigameSettings m_ftue_pitch_cooldowns="{}" m_pitch_cooldown="600"
                     m_ftue_minigame_quest_requirement="0,0" m_node_difficulties="{}" {}
                     m_default_vorsk_entertainment="Vorsk03" m_default_vorsk_homegoods="Vorsk00"
                     m_default_vorsk_hospitality="{}" m_default_vorsk_tech="Vorsk01" m_default_vorsk_travel="Vorsk04">
                     <m_difficulty_modifiers>{}</m_difficulty_modifiers></BiddingMinigameSettings>)",
                             m_cooldowns, m_nodes, m_settings_extra, hospitality, levels));
        // Which investors have lines matters: the seating test relies on PRODUCT_009 having lines
        // for Tech and Homegoods and none for Hospitality. The last two pitches have no phrases
        // and serve as further choices once others are used.
        put_data("Managers/BiddingMinigame/Pitches/BiddingPitchManager_Main_Default", R"(
            <BiddingPitchManager><m_definitions>
              <Pitch m_pitch_id="PRODUCT_001" m_sector="Hospitality"><m_phrases>
                <Phrase m_key="A" m_character="Entrepreneur" m_pose="Talk" m_position="Bottom"/>
                <Phrase m_key="B" m_character="Tech" m_pose="Reject" m_position="Left"/>
              </m_phrases></Pitch>
              <Pitch m_pitch_id="PRODUCT_009" m_sector="Travel" m_out_phrase_tech="1"><m_phrases>
                <Phrase m_key="A" m_character="Entrepreneur" m_pose="Talk" m_position="Bottom"/>
                <Phrase m_key="B" m_character="Tech" m_pose="Reject" m_position="Left"/>
                <Phrase m_key="C" m_character="Homegoods" m_pose="Happy" m_position="Right"/>
              </m_phrases></Pitch>
              <Pitch m_pitch_id="PRODUCT_002" m_sector="Hospitality"/>
              <Pitch m_pitch_id="PRODUCT_003" m_sector="Hospitality"/>
            </m_definitions></BiddingPitchManager>)");
        // Both sets hold the same prizes, 40 and then 50, so the expected sums do not depend on
        // which set is drawn. Two sets are needed to see a change of set at midnight.
        put_data("Managers/BiddingMinigame/Rewards/BiddingRewardSetManager_Main_Default", R"(
            <BiddingRewardSetManager><m_definitions><Group m_rank="1"><m_definitions>
              <Set m_unique_id="Morning" m_reward_id="Morning" m_rank="1"><m_rewards>
                <Reward RewardType="CurrencySoft" RewardAmount="40"/><Reward RewardType="CurrencySoft" RewardAmount="50"/>
              </m_rewards></Set>
              <Set m_unique_id="Evening" m_reward_id="Evening" m_rank="1"><m_rewards>
                <Reward RewardType="CurrencySoft" RewardAmount="40"/><Reward RewardType="CurrencySoft" RewardAmount="50"/>
              </m_rewards></Set>
            </m_definitions></Group></m_definitions></BiddingRewardSetManager>)");
        // An empty argument leaves the table without entries, so that a loss has nothing to pay.
        put_data("Managers/BiddingMinigame/ConsolationRewards/BiddingConsolationRewardManager_Main_Default",
                 fmt::format("<BiddingConsolationRewardManager><m_definitions>{}</m_definitions>"
                             "</BiddingConsolationRewardManager>",
                             consolations));
    }

    void begin() {
        start();
        // Past the first start, whose rigged first pitch these tests do not play.
        Testing::finish_first_start();
        // Sets the manager up once more, now that the first start counts as finished, so that the
        // tests begin from an ordinary pitch.
        Manager::setup();
        Manager::on_pitch_reward_claimed_event.subscribe(
            [this](const BiddingPitchPtr&, int index, const RewardPtr& reward) {
                // Records the claims in the order they are announced, with the prize position that
                // came with them.
                m_claims.emplace_back(index, reward);
            });
    }

    /// Plays the current pitch to its end: the player taps, or one investor does.
    static BiddingPitchPtr play_pitch(bool win) {
        const auto pitch = Manager::CurrentPitch();
        Manager::start_pitch(pitch);
        Manager::start_playing(pitch);
        // The player is the fallback. To lose, the loop looks for the first AI investor still in,
        // since a seat can be empty and an investor who is out cannot win.
        VorskID tapper = VorskID::Player;
        for (const auto& vorsk : pitch->VorskList()) {
            if (!win && vorsk && VorskEnums::is_ai_vorsk(vorsk->VorskID()) && !vorsk->IsOut()) {
                tapper = vorsk->VorskID();
                break;
            }
        }
        // Only one side taps, so five bids against none decide the pitch.
        for (int tap = 0; tap < 5; ++tap) pitch->bid(tapper);
        // Ending can already put another pitch in place of this one, so the caller gets the pitch
        // that was played rather than the manager's current one.
        Manager::end_pitch(pitch);
        return pitch;
    }

    static double soft() { return amount(CurrencyType::get_currency_soft_type(WorldType::Main)); }
    static double advisor_currency() { return amount(CurrencyType::get_currency_advisor_type(WorldType::Main)); }

    std::vector<std::pair<int, RewardPtr>> m_claims;
    // Seconds of cooldown for the first pitches, indexed by pitch number: none for number 0 and 60
    // for number 1. Later pitches use the 600 s of the settings.
    std::string m_cooldowns = "0,60";
    // Levels by node, separated by a bar when there are several.
    std::string m_nodes = "Easy";
    // Further attributes for the settings element, put there by put_assets().
    std::string m_settings_extra;
};

// The two outcomes draw on different sources: a win takes the next prize of the day's set, in soft
// currency, and a loss takes the consolation of the rank, in advisor currency.
TEST_F(Bidding, AWinPaysThePrizesInOrderAndALossPaysTheConsolation) {
    put_assets();
    begin();
    ASSERT_TRUE(Manager::CurrentPitch());
    EXPECT_EQ(Manager::CurrentPitch()->PitchID(), "PRODUCT_001") << "the first pitch is the scripted one";
    EXPECT_TRUE(Manager::IsUnlocked());

    const auto won = play_pitch(true);
    EXPECT_EQ(won->State(), BiddingPitchState::PlayerWon);
    EXPECT_EQ(Manager::RewardsManager()->PendingRewardType(), BiddingRewardType::Victory);
    // Read after the pitch has ended, so the 40 can only come from the claim.
    const double soft_before = soft();
    ASSERT_TRUE(Manager::claim_pitch_reward());
    EXPECT_EQ(soft() - soft_before, 40);
    // Claiming also brings the next pitch, which is why the following play_pitch() needs no
    // preparation.
    EXPECT_NE(Manager::CurrentPitch(), won);
    EXPECT_EQ(Manager::CurrentPitch()->State(), BiddingPitchState::Pending);
    EXPECT_FALSE(Manager::PitchCooldown().IsActive()) << "the first early cooldown is 0 s";

    const auto lost = play_pitch(false);
    EXPECT_EQ(lost->State(), BiddingPitchState::PlayerLost);
    const double advisor_before = advisor_currency();
    ASSERT_TRUE(Manager::claim_pitch_reward());
    EXPECT_EQ(advisor_currency() - advisor_before, 5);
    EXPECT_EQ(Manager::RewardsManager()->ClaimedRewardCount(), 1) << "a loss never uses up a prize";
    EXPECT_TRUE(Manager::HasMoreDailyRewards());

    ASSERT_EQ(m_claims.size(), 2u);
    EXPECT_EQ(m_claims[0].first, 0);
    EXPECT_EQ(m_claims[1].first, 1) << "the consolation is reported at the position of the next prize";
    EXPECT_EQ(Manager::CompletedPitches(), 2);
    EXPECT_EQ(Manager::CompletedDailyPitches(), 2);
    EXPECT_FALSE(Manager::claim_pitch_reward()) << "nothing is pending any more";
}

TEST_F(Bidding, TheCooldownRunsOutByWaitingOrSoonerByATimeWarp) {
    put_assets();
    begin();
    play_pitch(true);
    Manager::claim_pitch_reward();
    // The second pitch starts the cooldown of pitch number 1 (60 s) with its bidding, and again at its end.
    play_pitch(false);
    Manager::claim_pitch_reward();
    ASSERT_TRUE(Manager::PitchCooldown().IsActive());
    EXPECT_NEAR(Manager::PitchCooldown().SecondsRemaining(), 60, 1);

    // A warp of 45 s shortens the wait of 60 s to 15 s. The 20 s of play that follow are then
    // enough to end it.
    TimeWarp::time_warp(WorldType::Main, 45, nullptr);
    EXPECT_NEAR(Manager::PitchCooldown().SecondsRemaining(), 15, 1);
    play(20, 1);
    EXPECT_FALSE(Manager::PitchCooldown().IsActive());

    // From the third pitch on, the long cooldown.
    play_pitch(false);
    EXPECT_NEAR(Manager::PitchCooldown().SecondsRemaining(), 600, 1);
}

TEST_F(Bidding, TheLastPrizeEndsTheDayAndMidnightBringsANewSet) {
    put_assets();
    begin();
    // Counts the announcements of the cooldown, to check later that the change of day makes
    // exactly one.
    int cooldown_changes = 0;
    const auto count = [&cooldown_changes] { ++cooldown_changes; };
    Manager::on_pitch_cooldown_changed_event.subscribe(count);
    const std::string first_set = Manager::RewardsManager()->CurrentRewardSetID();

    play_pitch(true);
    Manager::claim_pitch_reward();
    play_pitch(true);
    EXPECT_FALSE(Manager::HasMoreDailyRewards()) << "the last prize is won but not yet claimed";
    // With the last prize won, the pitch waits for the next set and not for its own cooldown, so
    // both end at the same moment.
    EXPECT_EQ(Manager::PitchCooldown().TimeReset(), Manager::RewardsManager()->CooldownNextSet().TimeReset());
    Manager::claim_pitch_reward();
    EXPECT_TRUE(Manager::PitchCooldown().IsActive());
    const auto waiting = Manager::CurrentPitch();

    // Forgets the announcements made by the two pitches, so that only those of the new day are
    // counted.
    cooldown_changes = 0;
    // Plays in steps of 600 s until an hour past the change of day. Several updates therefore run
    // after it, and they must not start the new day twice.
    play(Manager::RewardsManager()->CooldownNextSet().SecondsRemaining() + 3600, 600);
    Manager::update();
    // The same named callable is needed to unsubscribe, and it is removed while the counter it
    // refers to still exists.
    Manager::on_pitch_cooldown_changed_event.unsubscribe(count);

    EXPECT_NE(Manager::RewardsManager()->CurrentRewardSetID(), first_set) << "another set of the rank";
    EXPECT_EQ(Manager::RewardsManager()->ClaimedRewardCount(), 0);
    EXPECT_TRUE(Manager::HasMoreDailyRewards());
    EXPECT_FALSE(Manager::PitchCooldown().IsActive());
    EXPECT_EQ(Manager::CompletedDailyPitches(), 0);
    // Two pitches were played, and the new day adds the third, while the daily count starts again
    // from 0.
    EXPECT_EQ(Manager::CompletedPitches(), 3) << "a new day counts as a pitch";
    EXPECT_NE(Manager::CurrentPitch(), waiting);
    EXPECT_EQ(cooldown_changes, 1);
}

// The consolation comes from a table of its own, looked up by rank, so a missing prize set must
// not hold it back.
TEST_F(Bidding, AConsolationIsPaidEvenWithoutAPrizeSet) {
    put_assets();
    begin();
    // The game restarts after a loss, with the day's set gone from the catalogue.
    SaveSystem::set_string(Manager::SAVE_KEY_PITCH_ID, "PRODUCT_002");
    SaveSystem::set_enum(Manager::SAVE_KEY_PITCH_STATE, BiddingPitchState::PlayerLost);
    // No set in the catalogue has this id, so the lookup at setup finds nothing.
    SaveSystem::set_string(BiddingRewardsManager::SAVE_KEY_CURRENT_REWARD_SET_ID, "Withdrawn");
    Manager::setup();
    ASSERT_FALSE(Manager::RewardsManager()->CurrentRewardSet());
    ASSERT_EQ(Manager::RewardsManager()->PendingRewardType(), BiddingRewardType::Consolation);

    const double before = advisor_currency();
    const auto reward = Manager::claim_pitch_reward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(advisor_currency() - before, 5);
    ASSERT_EQ(m_claims.size(), 1u);
    EXPECT_EQ(m_claims[0].second, reward);
    // The saved state must leave PlayerLost with the claim, or a restart would offer the same
    // consolation again.
    EXPECT_EQ(SaveSystem::get_enum(Manager::SAVE_KEY_PITCH_STATE, BiddingPitchState::Invalid),
              BiddingPitchState::Pending);
}

// Unlike a consolation, a victory prize cannot be paid without its set. The claim returns null,
// announces nothing and keeps the won pitch, so the win is not thrown away.
TEST_F(Bidding, AVictoryWithoutAPrizeSetWaitsAndTellsNoOne) {
    put_assets();
    begin();
    play_pitch(true);
    // Written after the win, so it replaces the id of the set that the pitch was played for.
    SaveSystem::set_string(BiddingRewardsManager::SAVE_KEY_CURRENT_REWARD_SET_ID, "Withdrawn");
    // The game restarts with the win saved and its set gone from the catalogue.
    Manager::setup();
    ASSERT_FALSE(Manager::RewardsManager()->CurrentRewardSet());
    EXPECT_FALSE(Manager::claim_pitch_reward());
    EXPECT_TRUE(m_claims.empty());
    EXPECT_EQ(Manager::CurrentPitch()->State(), BiddingPitchState::PlayerWon) << "kept until a set comes";
}

// Ending a pitch counts it, starts the cooldown, shifts the level weights and records a tap speed.
// A call for a pitch that has not begun, or a second call for one already settled, must leave all
// of these alone.
TEST_F(Bidding, OnlyAPitchThatIsPlayingIsSettled) {
    put_assets();
    begin();
    const auto pitch = Manager::CurrentPitch();
    // The pitch is still pending here, so this call is ignored and the same pitch can be played
    // afterwards.
    Manager::end_pitch(pitch);
    EXPECT_EQ(pitch->State(), BiddingPitchState::Pending);
    EXPECT_EQ(Manager::CompletedPitches(), 0);

    play_pitch(false);
    // Cooldown and weight are read after the first, valid ending, so the second call has values to
    // be compared with.
    const double before_cooldown = Manager::PitchCooldown().TimeReset();
    const int weight = Manager::DifficultyManager()->get_difficulty(BiddingDifficultyType::Easy)->Weight();
    Manager::end_pitch(pitch);
    EXPECT_EQ(Manager::CompletedPitches(), 1);
    EXPECT_EQ(Manager::CompletedDailyPitches(), 1);
    EXPECT_EQ(Manager::PitchCooldown().TimeReset(), before_cooldown);
    EXPECT_EQ(Manager::DifficultyManager()->get_difficulty(BiddingDifficultyType::Easy)->Weight(), weight);
    EXPECT_EQ(Manager::AIManager()->TapSpeedHistory().Count(), 1);
}

// With no consolation there is nothing to claim, and claiming is what normally brings the next
// pitch. Ending the pitch must therefore bring it, or the game would stay on the lost one.
TEST_F(Bidding, AnEndedPitchWithNothingToPayMakesWayForANewOne) {
    put_assets("");
    begin();
    const auto lost = play_pitch(false);
    EXPECT_FALSE(Manager::RewardsManager()->PendingReward());
    EXPECT_NE(Manager::CurrentPitch(), lost);
    EXPECT_EQ(Manager::CurrentPitch()->State(), BiddingPitchState::Pending);
    // Looks for the message inside the errors, so other entries or added text around it do not
    // matter.
    EXPECT_TRUE(std::ranges::any_of(m_log.Errors(), [](const std::string& error) {
        return error.find("No reward defined for rank 1!") != std::string::npos;
    }));
}

// The hospitality sector has no valid investor here, and as a result no pitch can be offered.
TEST_F(Bidding, WithoutAPitchTheGameIsNotOfferedAndWithoutALevelTheAIUsesNoModifier) {
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
               R"(<Row m_unique_id="Easy" m_difficulty="Easy" m_default_weight="10"/>)", "Invalid");
    begin();
    EXPECT_FALSE(Manager::CurrentPitch());
    EXPECT_FALSE(Manager::IsUnlocked());
    // Nothing is written either, so a later start does not find the id of a pitch that was not
    // offered.
    EXPECT_FALSE(SaveSystem::has_key(Manager::SAVE_KEY_PITCH_ID, SaveKeyType::String));
    // Updating and claiming must both cope with there being no current pitch.
    Manager::update();
    EXPECT_FALSE(Manager::claim_pitch_reward());
}

// The only level has weight 0, so the draw finds none. The pitch is offered all the same, with a
// null level that is saved as -1, and it can be played to a win.
TEST_F(Bidding, APitchWithoutALevelIsSavedAsNone) {
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
               R"(<Row m_unique_id="Easy" m_difficulty="Easy" m_default_weight="0"/>)");
    begin();
    ASSERT_TRUE(Manager::CurrentPitch());
    EXPECT_FALSE(Manager::CurrentPitch()->Difficulty());
    EXPECT_EQ(SaveSystem::get_int(Manager::SAVE_KEY_PITCH_DIFFICULTY), -1);
    EXPECT_EQ(play_pitch(true)->State(), BiddingPitchState::PlayerWon);
}

// The state Playing is saved as soon as the bidding starts. Finding it at setup means that the
// game was left in the middle, and the pitch is then settled as a loss.
TEST_F(Bidding, APitchLeftDuringTheBiddingIsLostAndCountedOnce) {
    put_assets();
    begin();
    // This first pitch, won and claimed, accounts for one of the two completed pitches expected
    // below.
    play_pitch(true);
    Manager::claim_pitch_reward();
    const auto pitch = Manager::CurrentPitch();
    Manager::start_pitch(pitch);
    Manager::start_playing(pitch);
    ASSERT_EQ(SaveSystem::get_enum(Manager::SAVE_KEY_PITCH_STATE, BiddingPitchState::Invalid),
              BiddingPitchState::Playing);

    // The first restart turns Playing into a loss and counts it. The second finds the loss already
    // saved and must offer the same consolation without counting again, so both counters stay at
    // 2.
    for (int restart = 0; restart < 2; ++restart) {
        Manager::setup();
        EXPECT_EQ(Manager::CurrentPitch()->PitchID(), pitch->PitchID());
        EXPECT_EQ(Manager::CurrentPitch()->State(), BiddingPitchState::PlayerLost);
        EXPECT_EQ(Manager::RewardsManager()->PendingRewardType(), BiddingRewardType::Consolation);
        EXPECT_EQ(Manager::CompletedPitches(), 2) << restart;
        EXPECT_EQ(Manager::CompletedDailyPitches(), 2) << restart;
    }
}

// The weights are indexed by the number of investors who sit out, so "0,0,1" makes it two in every
// draw.
TEST_F(Bidding, InvestorsForcedOutCountOnceTowardsThoseWhoSitOut) {
    m_settings_extra = R"(m_vorsk_out_weights="0,0,1")";
    put_assets();
    begin();
    const auto* pitch = Manager::PitchManager()->get_definition("PRODUCT_009");
    ASSERT_TRUE(pitch);
    // Hospitality has no line and stays away; Tech drops out at its line; one more of the rest must sit out.
    const auto list = Manager::AIManager()->get_pitch_vorsks(*pitch, nullptr);
    ASSERT_TRUE(list);
    std::vector<VorskID> seated, out;
    for (const auto& vorsk : *list) {
        // Empty seats are skipped, and so is the player, who is not an investor. The rest are
        // gathered in seat order, which the comparison below relies on.
        if (!vorsk || vorsk->VorskID() == VorskID::Player) continue;
        seated.push_back(vorsk->VorskID());
        if (vorsk->IsOut()) out.push_back(vorsk->VorskID());
    }
    EXPECT_EQ(seated, (std::vector{VorskID::Vorsk00, VorskID::Vorsk01, VorskID::Vorsk03, VorskID::Vorsk04}));
    EXPECT_EQ((*list)[BiddingAIManager::PLAYER_VORSK_INDEX]->VorskID(), VorskID::Player);
    // Tech already counts as one of the two, so only one more is drawn, from Vorsk03 and Vorsk04.
    // If forced exits came on top of the draw, there would be three.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(std::ranges::find(out, VorskID::Vorsk01) != out.end());
    EXPECT_FALSE(std::ranges::find(out, VorskID::Vorsk00) != out.end()) << "forced in by its line";
}

// The row "Blank" names no difficulty and leaves a null entry at index 0. Code that walks the
// levels to set or raise weights has to step over it.
TEST_F(Bidding, DifficultyWeightsPassOverEntriesWithoutALevel) {
    m_nodes = "Easy|Hard|VeryHard";
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
               R"(<Row m_unique_id="Blank"/><Row m_unique_id="SuperEasy" m_difficulty="SuperEasy"/>
                  <Row m_unique_id="Easy" m_difficulty="Easy"/><Row m_unique_id="Hard" m_difficulty="Hard"/>
                  <Row m_unique_id="VeryHard" m_difficulty="VeryHard"/>)");
    begin();
    const auto& levels = *Manager::DifficultyManager();
    ASSERT_EQ(levels.EpisodeDifficulties().size(), 5u);
    EXPECT_FALSE(levels.EpisodeDifficulties()[0]);
    const auto weight = [&levels](BiddingDifficultyType kind) { return levels.get_difficulty(kind)->Weight(); };
    // Node 0 is Easy, which gets weight 10. SuperEasy is not among the nodes and gets 0.
    levels.reset_difficulty_weights(0);
    EXPECT_EQ(weight(BiddingDifficultyType::SuperEasy), 0);
    EXPECT_EQ(weight(BiddingDifficultyType::Easy), 10);
    // Raising the weights lifts Easy from 10 to 14, but SuperEasy stays at 0 and so remains out of
    // the draw.
    levels.increase_weights(0);
    EXPECT_EQ(weight(BiddingDifficultyType::Easy), 14);
    EXPECT_EQ(weight(BiddingDifficultyType::Hard), 13);
    EXPECT_EQ(weight(BiddingDifficultyType::VeryHard), 10);
    EXPECT_EQ(weight(BiddingDifficultyType::SuperEasy), 0);
}

/// The highest total wins, the first of equal totals among the investors; the player wins ties and a silent pitch;
/// an investor out cannot win.
TEST_F(Bidding, TheHighestBidWinsAndThePlayerWinsTies) {
    put_assets();
    begin();
    struct Case {
        std::vector<int> taps;  // per seat; the player sits at index 2
        int out_seat;
        int winner_seat;
    };
    // In the first case seats 1 and 3 tie at 15 and the earlier seat wins. In the second the
    // player ties with them and wins, as in the silent third. In the last two, seat 0 is out and
    // its 20 do not count, so 3 wins for the player, and then 4 for seat 1.
    const Case cases[] = {
        {{12, 15, 14, 15}, -1, 1}, {{12, 15, 15, 15}, -1, 2}, {{0, 0, 0, 0}, -1, 2},
        {{20, 0, 3, 0}, 0, 2},     {{20, 4, 3, 0}, 0, 1},
    };
    const BiddingAIManager& ai = *Manager::AIManager();
    for (const auto& test : cases) {
        BiddingPitchVorskList list;
        for (const VorskID id : {VorskID::Vorsk00, VorskID::Vorsk01, VorskID::Player, VorskID::Vorsk03}) {
            auto vorsk = ai.create_vorsk(id, false, 0, 1, 1);
            // Without critical bids a total depends only on the number of taps, which the expected
            // winners assume.
            vorsk->set_bid_crit_chance(0);
            list.add(std::move(vorsk));
        }
        const auto pitch = std::make_shared<BiddingPitch>(nullptr, list, nullptr, nullptr, BiddingPitchState::Starting);
        // The pitch is made in the Starting state and has to be playing before the bids.
        pitch->start_playing();
        for (int seat = 0; seat < 4; ++seat) {
            for (int tap = 0; tap < test.taps[seat]; ++tap) pitch->bid(list[seat]->VorskID());
        }
        // A tap speed of -1 marks an investor as out. It is set after the bids, so the total is
        // already there and has to be ignored when the winner is chosen.
        if (test.out_seat >= 0) list[test.out_seat]->set_tap_speed(-1);
        pitch->end_pitch();
        ASSERT_TRUE(pitch->Winner()) << test.winner_seat;
        // Compares pointers, so it is the bidder in the list itself who must have won and not an
        // equal copy.
        EXPECT_EQ(pitch->Winner(), list[test.winner_seat]) << test.winner_seat;
        EXPECT_EQ(pitch->State(), test.winner_seat == 2 ? BiddingPitchState::PlayerWon : BiddingPitchState::PlayerLost);
    }
}

/// The investors' speeds from a full history: the leader at the median of what lies within two deviations, moved by
/// the level's deviations; the others below it by a drawn share of one deviation; never below the floor of 2.
TEST_F(Bidding, InvestorsTapAtThePlayersMedianSpeedMovedByTheLevel) {
    // Equal bounds fix the drawn share at one half, so the followers' speeds can be calculated.
    m_settings_extra = R"(m_ai_tap_speed_multiplier_min="0.5" m_ai_tap_speed_multiplier_max="0.5")";
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
               R"(<Row m_unique_id="Easy" m_difficulty="Easy" m_default_weight="10"/>
                  <Row m_unique_id="Hard" m_difficulty="Hard" m_tap_speed_modifier="0.5"/>
                  <Row m_unique_id="SuperEasy" m_difficulty="SuperEasy" m_tap_speed_modifier="-1"/>)");
    begin();
    // A negative leader marks the case whose history is too short, where only a range can be
    // checked.
    struct Case {
        const char* history;
        BiddingDifficultyType level;
        double leader, follower;
    };
    // {4, 5, 5, 6, 30}: mean 10, deviation 11.2027, all five kept, median 5. {1 .. 5}: mean 3, deviation 1.5811.
    const Case cases[] = {
        {"4|5|5|6|30", BiddingDifficultyType::Hard, 10.6013, 5.0},  // 5 + 11.2027 / 2, then less 11.2027 / 2
        {"4|5|5|6|30", BiddingDifficultyType::Easy, 5.0, 2.0},      // 5 - 5.6013 is below the floor
        {"1|2|3|4|5", BiddingDifficultyType::SuperEasy, 2.0, 2.0},  // 3 - 1.5811 is below the floor
        {"5|6|7|8", BiddingDifficultyType::Hard, -1, -1},           // not full: the initial range, 6 to 8
    };
    for (const auto& test : cases) {
        // The history is read when the AI manager is constructed, so it has to be saved first, and
        // each case needs a manager of its own.
        SaveSystem::set_string(BiddingAIManager::SAVE_KEY_TAP_SPEED_HISTORY, test.history);
        const BiddingAIManager ai(Manager::Settings());
        BiddingPitchVorskList list;
        // The investor in seat 0 is out from the start, which moves the lead to seat 1.
        list.add(ai.create_vorsk(VorskID::Vorsk00, true, 0, 1, 1));
        list.add(ai.create_vorsk(VorskID::Vorsk01, false, 0, 1, 1));
        list.add(ai.create_player_vorsk());
        list.add(ai.create_vorsk(VorskID::Vorsk03, false, 0, 1, 1));
        ai.set_ai_tap_speed(list, Manager::DifficultyManager()->get_difficulty(test.level).get());

        EXPECT_EQ(list[0]->TapSpeed(), -1) << test.history << ": an investor out stays out";
        EXPECT_EQ(list[2]->TapSpeed(), 0) << test.history << ": the player has no speed";
        if (test.leader < 0) {
            // With four values instead of five there is no estimate, and both investors draw from
            // the initial range.
            for (const int seat : {1, 3}) {
                EXPECT_GE(list[seat]->TapSpeed(), 6) << test.history;
                EXPECT_LE(list[seat]->TapSpeed(), 8) << test.history;
            }
            continue;
        }
        EXPECT_NEAR(list[1]->TapSpeed(), test.leader, 1e-3) << test.history << ": the first still in leads";
        EXPECT_NEAR(list[3]->TapSpeed(), test.follower, 1e-3) << test.history;
    }
}

/// Values beyond two deviations are dropped before the median, and an even count takes the middle two.
TEST_F(Bidding, TheExpectedSpeedLeavesOutWhatLiesBeyondTwoDeviations) {
    // A history of even length is needed for the middle two to matter, so it is made six long.
    m_settings_extra = R"(m_tap_speed_history_length="6")";
    put_assets();
    begin();
    // {3 .. 7, 30}: mean 9.1667, deviation 10.3037, so 30 lies above 29.774 and the median of {3 .. 7} is 5 (5.5 with
    // 30). {1 .. 6}: nothing dropped, the middle two give 3.5.
    for (const auto& [history, expected] : {std::pair{"3|4|5|6|7|30", 5.0}, std::pair{"1|2|3|4|5|6", 3.5}}) {
        SaveSystem::set_string(BiddingAIManager::SAVE_KEY_TAP_SPEED_HISTORY, history);
        const BiddingAIManager ai(Manager::Settings());
        BiddingPitchVorskList list;
        // A lone investor is the leader, and Easy has no modifier here, so the tap speed is the
        // median itself.
        list.add(ai.create_vorsk(VorskID::Vorsk01, false, 0, 1, 1));
        ai.set_ai_tap_speed(list, Manager::DifficultyManager()->get_difficulty(BiddingDifficultyType::Easy).get());
        EXPECT_FLOAT_EQ(list[0]->TapSpeed(), expected) << history;
    }
}

/// A loss never ends the day, even at the last prize; a win of the last prize does while it waits to be claimed.
/// The consolation follows the rank, past the table its last entry.
TEST_F(Bidding, ALossAtTheLastPrizeLeavesTheDayOpen) {
    // The second row gives rank 2 a different amount, so the lookups by rank at the end can be
    // told apart.
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>
                  <Row m_unique_id="C2" m_rank="2" m_currency_advisor_amount="9"/>)");
    begin();
    play_pitch(true);
    EXPECT_TRUE(Manager::HasMoreDailyRewards()) << "c = 0 < N - 1 = 1";
    Manager::claim_pitch_reward();
    play_pitch(false);
    EXPECT_TRUE(Manager::HasMoreDailyRewards()) << "c = 1 = N - 1 with a consolation pending";
    EXPECT_NEAR(Manager::PitchCooldown().SecondsRemaining(), 60, 1) << "the pitch's own cooldown, not the day's";
    Manager::claim_pitch_reward();
    // The loss did not use up the last prize, so it can still be won here, and only this win
    // closes the day.
    play_pitch(true);
    EXPECT_FALSE(Manager::HasMoreDailyRewards());

    const auto& consolations = *Manager::RewardsManager()->ConsolationManager();
    // Rank 4 has no row and takes the 9 of rank 2, the last one in the table.
    for (const auto& [rank, amount] : {std::pair{1, 5.0}, std::pair{2, 9.0}, std::pair{4, 9.0}}) {
        const auto reward = consolations.get_reward(rank);
        ASSERT_TRUE(reward) << rank;
        EXPECT_EQ(reward->Amount(), amount) << rank;
    }
}

/// Until the first pitch's tutorial is done, every start offers the scripted pitch with its entrepreneur, zeroes the
/// counters and clears the wait; the bidding starts no wait and saves nothing, and the end counts once and pays
/// nothing.
TEST_F(Bidding, TheTutorialPitchComesBackAtEveryStartAndPaysNothing) {
    // A wait of 300 s for pitch number 0 would show up if it were started by mistake, which the
    // usual 0 s would not.
    m_cooldowns = "300,60";
    put_assets();
    // Names the entrepreneur of the scripted pitch. It has to be in place before begin() loads the
    // settings.
    put_data("TrelSettings", R"(<TrelSettings m_advisor_ftue_pitch="Advisor050"/>)");
    begin();
    // Marks the first pitch's tutorial as not done, which is the condition for everything that
    // follows.
    TutorialManager::toggle_all_tutorials(false, Manager::TUTORIAL_FIRST_PITCH);
    // Leaves counters and a running wait behind, so that the setup has something to clear.
    Manager::set_completed_pitches(4);
    Manager::set_completed_daily_pitches(2);
    Manager::PitchCooldown().start(600, true);
    // The second round shows that offering the scripted pitch once does not use it up.
    for (int restart = 0; restart < 2; ++restart) {
        Manager::setup();
        ASSERT_TRUE(Manager::CurrentPitch()) << restart;
        EXPECT_EQ(Manager::CurrentPitch()->PitchID(), "PRODUCT_001") << restart;
        ASSERT_TRUE(Manager::CurrentPitch()->Advisor()) << restart;
        EXPECT_EQ(Manager::CurrentPitch()->Advisor()->AdvisorID(), "Advisor050") << restart;
        EXPECT_EQ(Manager::CompletedPitches(), 0) << restart;
        EXPECT_EQ(Manager::CompletedDailyPitches(), 0) << restart;
        EXPECT_FALSE(Manager::PitchCooldown().IsActive()) << restart;
    }

    int cooldown_changes = 0;
    const auto count = [&cooldown_changes] { ++cooldown_changes; };
    Manager::on_pitch_cooldown_changed_event.subscribe(count);
    const auto tutorial = Manager::CurrentPitch();
    Manager::start_pitch(tutorial);
    Manager::start_playing(tutorial);
    EXPECT_FALSE(Manager::PitchCooldown().IsActive()) << "not the 300 s of pitch number 0";
    // Since the saved state stays Pending, a tutorial left halfway is not taken for a loss at the
    // next start.
    EXPECT_EQ(SaveSystem::get_enum(Manager::SAVE_KEY_PITCH_STATE, BiddingPitchState::Invalid),
              BiddingPitchState::Pending);
    for (int tap = 0; tap < 5; ++tap) tutorial->bid(VorskID::Player);
    Manager::end_pitch(tutorial);
    Manager::on_pitch_cooldown_changed_event.unsubscribe(count);

    EXPECT_EQ(tutorial->State(), BiddingPitchState::PlayerWon);
    // Neither the start of the bidding nor the end may announce a change of the cooldown.
    EXPECT_EQ(cooldown_changes, 0);
    EXPECT_FALSE(Manager::RewardsManager()->PendingReward());
    EXPECT_FALSE(Manager::claim_pitch_reward());
    EXPECT_TRUE(m_claims.empty());
    // The pitch counts towards the total, which takes the player past the scripted one, but not
    // towards the day.
    EXPECT_EQ(Manager::CompletedPitches(), 1);
    EXPECT_EQ(Manager::CompletedDailyPitches(), 0);
    EXPECT_EQ(Manager::AIManager()->TapSpeedHistory().Count(), 0) << "a tutorial tap speed is not kept";
    ASSERT_TRUE(Manager::CurrentPitch());
    EXPECT_NE(Manager::CurrentPitch()->PitchID(), "PRODUCT_001") << "the next one is drawn from the unused";
    EXPECT_EQ(Manager::CurrentPitch()->State(), BiddingPitchState::Pending);
}

/// The tutorial's pitch is offered afresh at every start, and so is its level: each start draws it again, and saves
/// what it drew.
TEST_F(Bidding, TheTutorialPitchDrawsItsLevelAnewAtEveryStart) {
    // Two levels of equal weight make a level that was kept from an earlier start noticeable.
    m_nodes = "Easy|Hard";
    put_assets(R"(<Row m_unique_id="C1" m_rank="1" m_currency_advisor_amount="5"/>)",
               R"(<Row m_unique_id="Easy" m_difficulty="Easy" m_default_weight="10"/>
                  <Row m_unique_id="Hard" m_difficulty="Hard" m_default_weight="10"/>)");
    begin();
    TutorialManager::toggle_all_tutorials(false, Manager::TUTORIAL_FIRST_PITCH);
    // Each start meets another state of the dice; an even draw between two levels gives both over twelve starts.
    std::set<BiddingDifficultyType> drawn;
    for (int seed = 1; seed <= 12; ++seed) {
        // The seed is set just before the setup that draws the level, so the draw depends on the
        // seed and the test gives the same result in each run.
        Engine::Random::Global().set_seed(seed);
        Manager::setup();
        ASSERT_TRUE(Manager::CurrentPitch() && Manager::CurrentPitch()->Difficulty()) << seed;
        EXPECT_EQ(Manager::CurrentPitch()->PitchID(), "PRODUCT_001") << seed;
        const auto level = Manager::CurrentPitch()->Difficulty()->DifficultyType();
        // The saved level has to follow the new draw, or the save would name another level than
        // the pitch being offered.
        EXPECT_EQ(SaveSystem::get_enum(Manager::SAVE_KEY_PITCH_DIFFICULTY, BiddingDifficultyType::Invalid), level)
            << seed;
        drawn.insert(level);
    }
    // Had the first level been read back from the save, the set would hold only one entry after
    // the twelve starts.
    EXPECT_EQ(drawn.size(), 2u) << "the saved level is not kept";
}

}  // namespace
}  // namespace Trel
