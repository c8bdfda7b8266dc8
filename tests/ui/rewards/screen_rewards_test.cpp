/*
 * Plays the reward reveal from the list of rewards to its last tap. The first tests check the
 * sorting, flattening and summary data as plain functions; the others build a whole UI, show the
 * screen and move it on with on_next_click() and simulated time. Rewards are matched by pointer,
 * so a card on the screen can be tied to the very object the test made. Most waits are there
 * because loading, intros, outros and counters run over frames, and a check made too early would
 * read the state before.
 */
#include "ui/rewards/screen_rewards.h"

#include <algorithm>
#include <numeric>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/device/settings.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/screen.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/reward_rank.h"
#include "support/cards_fixture.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/ui_stage.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/progression/rankup/popup_rank_up.h"
#include "ui/rewards/widget_advisor_reward_summary.h"
#include "ui/rewards/widget_reward_bar.h"
#include "ui/rewards/widget_reward_base.h"
#include "ui/rewards/widget_rewards_summary.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

// The reward comes back unclaimed, so the balance changes only when the test or the reveal claims
// it. Two calls with the same arguments still give two distinct objects, which the comparisons by
// pointer rely on.
RewardPtr currency(std::string_view id, double amount) {
    return std::make_shared<RewardCurrency>(CurrencyType(id), amount, "Test");
}

// Sets up cards, three businesses and a running UI, so that screens can be shown through
// ScreenManager as in the game.
class RewardReveal : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        // A built business brings its advisor one card. The tests on advisors 0 and 1 start their
        // counts from that card, so a change here shifts the numbers they expect.
        for (const auto slot :
             {BusinessSlotID::BusinessSlot00_00, BusinessSlotID::BusinessSlot00_01, BusinessSlotID::BusinessSlot00_02})
            build(slot);
        // The size is set before the UI root is instantiated, so the UI is built for this size
        // from the start.
        Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        // The manager is set up once the root exists, and the pending work it starts is finished
        // before the first show asks for the UI.
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        run_seconds(0.5);
    }

    static RewardPtr open_crate() {
        const auto reward = std::make_shared<RewardCrate>(&crate("CrateRolled"));
        // A crate has no contents until it is claimed, so the claim has to come before
        // SubRewards() is read or the crate is shown.
        reward->claim_reward("Test");
        return reward;
    }

    static Ref<ScreenRewards> show(const Args& args) {
        ScreenManager::show<ScreenRewards>(args);
        run_seconds(1.5);
        // Can be null when the screen did not come up within the wait, so callers assert the
        // result before they use it.
        return ScreenManager::get<ScreenRewards>();
    }

    /// One cell per currency that has one, and one per advisor reward, on at most nine points.
    static int expected_cells(const RewardPtr& container) {
        // A set, because several rewards of one currency share a cell while each advisor reward
        // has its own. Two soft rewards, one premium and two advisors make 2 + 2 = 4 cells.
        std::set<std::string> currencies;
        int advisors = 0;
        for (const auto& content : container->SubRewards()) {
            // The cast gives null for other kinds of reward, which then add no cell.
            if (const auto paid = std::dynamic_pointer_cast<RewardCurrency>(content))
                currencies.insert(paid->CurrencyType().to_string());
            advisors += std::dynamic_pointer_cast<RewardAdvisor>(content) ? 1 : 0;
        }
        // With 7 currencies and 4 advisors the sum is 11, and the result is 9.
        return std::min(9, static_cast<int>(currencies.size()) + advisors);
    }

    Ref<SceneObject> m_root;
};

TEST(RewardOrder, CurrenciesFirstByTheirTableThenTheRest) {
    const auto soft = currency("CurrencySoft", 5), premium = currency("CurrencyPremium", 1),
               lineage = currency("CurrencyLineage02", 3), other = currency("CurrencyTimeWarp0004", 1);
    const RewardPtr container = std::make_shared<RewardProgressContainer>(RewardList{});
    RewardList list{container, lineage, premium, other, soft};
    ScreenRewardsSorting::sort(list);
    // The lists are compared by pointer, so this checks which object stands where and not merely
    // equal amounts. The container is no currency and goes last.
    EXPECT_EQ(list, (RewardList{other, soft, premium, lineage, container}));
    // A negative result puts the first argument ahead, so a null reward sorts behind a real one.
    EXPECT_LT(ScreenRewardsSorting::compare(soft, nullptr), 0);
    EXPECT_EQ(ScreenRewardsSorting::compare(container, container), 0);
    // An id that the table does not know, such as X, gets 0 and so stands ahead of the soft
    // currency's 1.
    for (const auto& [id, value] : std::vector<std::pair<std::string, int>>{
             {"CurrencySoft", 1}, {"CurrencyAdvisor", 2}, {"CurrencyPremium", 3}, {"CurrencyLineage04", 8}, {"X", 0}})
        EXPECT_EQ(ScreenRewardsSorting::get_currency_sort_value(id), value) << id;
}

TEST(RewardOrder, ContainersAreFollowedByTheirContentsSortedUnlessAPackOrFestivalLeads) {
    const auto soft = currency("CurrencySoft", 5), premium = currency("CurrencyPremium", 1);
    const RewardPtr inner = std::make_shared<RewardProgressContainer>(RewardList{premium, soft});
    const auto lone = currency("CurrencyAdvisor", 2);
    // The container stays in the list as an entry of its own, and its contents follow it in sorted
    // order: they went in as premium, soft and come out as soft, premium.
    EXPECT_EQ(ScreenRewards::flatten_rewards(RewardList{lone, inner}), (RewardList{lone, inner, soft, premium}));
    EXPECT_EQ(ScreenRewards::flatten_rewards(Args{inner}), (RewardList{inner, soft, premium}));
    // Arguments with no reward at all give no list, while an empty list counts as a list with
    // nothing in it. The screen closes with a different source in the two cases, so they must stay
    // apart.
    EXPECT_FALSE(ScreenRewards::read_rewards(Args{UISource::Invalid}).has_value());
    EXPECT_TRUE(ScreenRewards::flatten_rewards(Args{RewardList{}}).empty());
}

TEST_F(RewardReveal, ACrateIsFollowedByItsContentsAndThenItsSummary) {
    const auto crate_reward = open_crate();
    const auto flat = ScreenRewards::flatten_rewards(RewardList{crate_reward});
    const int contents = static_cast<int>(crate_reward->SubRewards().size());
    ASSERT_GT(contents, 1);
    ASSERT_EQ(flat.size(), contents + 1u);
    // The check starts at the second entry because the crate itself leads the list whatever its
    // place in the order would be.
    EXPECT_TRUE(std::is_sorted(flat.begin() + 1, flat.end(), &ScreenRewardsSorting::less));
    const auto summaries = ScreenRewards::build_summary_data(flat);
    ASSERT_EQ(summaries.size(), 1u);
    // The summary is tied to the index of the last content. A crate with 4 contents fills indexes
    // 0 to 4, and its summary is due after index 4.
    EXPECT_EQ(summaries[0].m_index_summary, contents);

    // Flattened before its own claim, a crate that comes unclaimed has no contents to show yet.
    const auto closed = std::make_shared<RewardCrate>(&crate("CrateRolled"));
    EXPECT_EQ(ScreenRewards::flatten_rewards(RewardList{closed}).size(), 1u);
    EXPECT_TRUE(ScreenRewards::build_summary_data({closed}).empty());
}

TEST_F(RewardReveal, TapsWhileTheSummaryFillsAreIgnoredAndNoCardIsSkipped) {
    // Holds back the loading of the summary's cells for a second, which keeps the screen in its
    // filling state long enough to be tapped.
    Settings::set("content.delay", "*WidgetRewardSummary*.prefab");
    Settings::set("content.delay_seconds", "1");
    const auto crate_reward = open_crate();
    const auto screen = show({crate_reward, UISource::PopupCrateInfoQuestClaim});
    ASSERT_TRUE(screen);
    const int contents = static_cast<int>(crate_reward->SubRewards().size());

    std::vector<int> shown;
    // The cap of 40 taps ends the loop if the summary is never reached; the assertion after it
    // then reports that.
    for (int tap = 0; tap < 40 && !screen->IsSummaryFilling(); ++tap) {
        // An index is noted only when it differs from the last one, so a tap that merely hurries a
        // card along adds no second entry.
        if (shown.empty() || shown.back() != screen->Index()) shown.push_back(screen->Index());
        screen->on_next_click();
        run_seconds(2.5);
    }
    ASSERT_TRUE(screen->IsSummaryFilling());
    // One more than the contents, because index 0 is the crate's own card.
    std::vector<int> every(contents + 1);
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(shown, every) << "each card once, in order";

    // These taps fall within the delayed load. If one were kept for later, the summary could be
    // gone, or the index changed, by the time of the checks below.
    for (int tap = 0; tap < 3; ++tap) {
        screen->on_next_click();
        run_frames(2);
    }
    run_seconds(4);
    ASSERT_TRUE(screen->is_summary_shown());
    EXPECT_EQ(screen->Index(), contents);
    EXPECT_EQ(static_cast<int>(screen->WidgetSummary()->WidgetRewards().size()), expected_cells(crate_reward));

    screen->on_next_click();  // the summary's intro jumps to its end, or its outro starts
    run_seconds(0.5);
    screen->on_next_click();
    run_seconds(2);
    EXPECT_FALSE(ScreenManager::get<ScreenRewards>()) << "the reveal ends after the summary";
    // The small test advisors have no portraits.
    auto errors = m_log.Errors();
    std::erase_if(errors,
                  [](const std::string& error) { return error.find("Textures/Advisors") != std::string::npos; });
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

TEST_F(RewardReveal, AScreenThatCoversTheRunLetsItGoOnWhereItWasWhenItLeaves) {
    // Covered on a card that waits for its tap, in the outro of a card, and on the summary. The cut-off outro ends
    // when the screen comes back: the next card follows.
    struct Case {
        // How many taps to make before the cover comes; -1 means to tap until the summary shows.
        int taps;
        bool in_outro;
    };
    for (const auto& [taps, in_outro] : {Case{2, false}, Case{2, true}, Case{-1, false}}) {
        SCOPED_TRACE(taps);
        const auto crate_reward = open_crate();
        const auto screen = show({crate_reward, UISource::PopupCrateInfoQuestClaim});
        ASSERT_TRUE(screen);
        // The condition picks its rule by the sign of taps. With 2 it stops after two taps; with
        // -1 it looks at the summary before each further tap, and the limit inside fails the test
        // if the summary does not come.
        for (int tap = 0; taps < 0 ? !screen->is_summary_shown() : tap < taps; ++tap) {
            ASSERT_LT(tap, 60);
            screen->on_next_click();
            run_seconds(2.5);
        }
        // One more tap starts the outro, and two frames are too few to finish it, so the cover
        // cuts it off midway.
        if (in_outro) {
            screen->on_next_click();
            run_frames(2);
        }
        const int index = screen->Index();
        const bool summary = screen->is_summary_shown();
        // Kept to prove later that the same widget is back, and not a fresh card for the same
        // reward.
        const auto card = screen->ActiveWidget();
        ASSERT_GE(index, 0);

        // The advisor's upgrade screen, opened from the card, covers the run and then leaves.
        const int hud_requests = HUD::DismissRequestCount();
        ScreenManager::show(ScreenID::from_name("ScreenAdvisorUpgrade"),
                            {Ref<Advisor>(&advisor(1)), UISource::Invalid});
        run_seconds(1.5);
        ASSERT_TRUE(screen->IsTombstoned());
        // The active screen is now the upgrade screen, so this dismisses the cover and not the
        // reveal beneath it.
        ScreenManager::get_active()->dismiss(UISource::Invalid);
        run_seconds(3);

        ASSERT_TRUE(screen->IsUp());
        // A card whose index carries a summary is followed by that summary, not by the next card,
        // so the index stays. Cut off in the outro of card 2, the run comes back on index 3, or on
        // 2 when the summary is due there.
        const bool summary_due =
            std::ranges::any_of(screen->SummaryData(), [&](const auto& data) { return data.m_index_summary == index; });
        EXPECT_EQ(screen->Index(), index + (in_outro && !summary_due ? 1 : 0)) << "the run does not start over";
        // These two hold only for a run covered at rest. After a cut-off outro the screen has
        // moved on, so the widget and the summary state may rightly differ.
        if (!in_outro) EXPECT_EQ(screen->is_summary_shown(), summary);
        if (!in_outro) EXPECT_EQ(screen->ActiveWidget(), card);
        // On the summary there may be no active card, in which case nothing is checked.
        if (const auto shown = screen->ActiveWidget())
            EXPECT_TRUE(shown->Owner().IsActiveSelf()) << "its card is on the screen";

        // It still runs on to its end from there.
        for (int tap = 0; tap < 60 && ScreenManager::get<ScreenRewards>(); ++tap) {
            screen->on_next_click();
            run_seconds(2.5);
        }
        EXPECT_FALSE(ScreenManager::get<ScreenRewards>());
        // The count was read while the run still held its request, so one less is right at the
        // end. An equal count would mean that the request was kept, and two less that it was given
        // back twice.
        EXPECT_EQ(HUD::DismissRequestCount(), hud_requests - 1) << "the run gives back the one request for the bars";
    }
}

TEST_F(RewardReveal, TheCurrencyCountersCountUpAcrossCardsOfOneCurrency) {
    const double before = amount("CurrencySoft");
    const auto first = currency("CurrencySoft", 100), second = currency("CurrencySoft", 50);
    ScreenManager::show<ScreenRewards>({RewardList{first, second}});
    // Only a few frames, because the check below must see the counter before it starts to count.
    // The longer wait in show() could miss that.
    run_frames(6);
    const auto screen = ScreenManager::get<ScreenRewards>();
    ASSERT_TRUE(screen && screen->ActiveWidget());
    EXPECT_DOUBLE_EQ(amount("CurrencySoft"), before + 150) << "claimed at once";
    // Looked up anew at each call, since the active widget can be another one after the tap.
    const auto counter = [&] {
        return screen->ActiveWidget()->Owner().find_child("Counter")->get_component<WidgetCurrency>();
    };
    // The balance already holds both rewards, so the counter needs an override to show less. From
    // a balance of 1000 the balance is 1150 at once, while the counter reads 1000, then 1100 after
    // the first card and 1150 after the second.
    EXPECT_DOUBLE_EQ(*counter()->AmountOverride(), before);
    run_seconds(3);
    EXPECT_DOUBLE_EQ(*counter()->AmountOverride(), before + 100);
    screen->on_next_click();
    run_seconds(1.5);
    EXPECT_EQ(screen->ActiveWidget()->Reward(), second);
    run_seconds(3);
    EXPECT_DOUBLE_EQ(*counter()->AmountOverride(), before + 150);
}

TEST_F(RewardReveal, TheTopBarsCounterDoesNotCountTheRewardsInWhileTheRevealComes) {
    // Granted before the reveal is asked for, as a quest's crate is, or claimed by the reveal itself. The first show
    // of a session loads the screen first, over some frames.
    for (const bool is_granted_first : {true, false}) {
        SCOPED_TRACE(is_granted_first ? "granted first" : "claimed by the reveal");
        const auto counter = HUD::Top()->get_widget(CurrencyType("CurrencyPremium"), true);
        ASSERT_TRUE(counter);
        const auto label = counter->Owner().find_child("Label")->get_component<KitLabel>();
        // Read again in each pass, because the reward of the first pass has raised the balance by
        // 250 by the time of the second.
        const std::string before = label->Text();
        const auto reward = currency("CurrencyPremium", 250);
        if (is_granted_first) reward->claim_reward("Test");
        ScreenManager::show<ScreenRewards>({reward});
        std::vector<std::string> shown;
        // The label is sampled on each frame, so a jump that lasts a single frame is caught as
        // well.
        for (int frame = 0; frame < 40; ++frame) {
            shown.push_back(label->Text());
            run_frames(1);
        }
        // The set folds equal texts into one; any other text seen on the way would make it larger
        // than the expected single entry.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), std::set<std::string>{before});
        const auto screen = ScreenManager::get<ScreenRewards>();
        ASSERT_TRUE(screen && screen->ActiveWidget());
        // The reveal has to be gone before the next pass, which otherwise would not see a reveal
        // coming in.
        screen->dismiss(UISource::Invalid);
        run_seconds(3);
    }
}

TEST_F(RewardReveal, ALeadingRewardWithoutACardIsPassedOverWithoutATap) {
    // A time warp's container comes first and has no card of its own: its contents follow at once.
    const auto soft = currency("CurrencySoft", 10), premium = currency("CurrencyPremium", 2);
    const RewardPtr container = std::make_shared<RewardProgressContainer>(RewardList{premium, soft});
    const auto screen = show({container});
    ASSERT_TRUE(screen);
    // The flattened list is container, soft, premium. Index 0 is passed over and the screen rests
    // on index 1 without a tap from the test.
    EXPECT_EQ(screen->Index(), 1);
    ASSERT_TRUE(screen->ActiveWidget());
    EXPECT_EQ(screen->ActiveWidget()->Reward(), soft);
}

TEST_F(RewardReveal, TheBarSlidesOneCellForEachPartAndMarksThePartBeforeComplete) {
    // All parts are of one currency and differ only in amount, so the tier of a card has to be
    // found by pointer and not by currency.
    const RewardList parts{currency("CurrencySoft", 10), currency("CurrencySoft", 20), currency("CurrencySoft", 30)};
    const auto screen = show({std::make_shared<RewardProgressContainer>(parts)});
    ASSERT_TRUE(screen && screen->WidgetBar());
    const auto& bar = *screen->WidgetBar();
    ASSERT_TRUE(bar.IsVisible());
    ASSERT_EQ(bar.Tiers().size(), 3u);
    const auto track = bar.Owner().find_child("Clip/Rail/Track");
    const float cell = track->get_component<KitGrid>()->CellWidth();
    ASSERT_GT(cell, 0);
    // Three tiers have two gaps: with cells 120 wide the line is 240. The product is cut to a
    // whole number to compare with the integer width.
    EXPECT_EQ(track->find_child("Line")->get_component<KitRect>()->Width(), static_cast<int>(2 * cell))
        << "a cell for each gap between tiers";

    // Finds the tier whose free reward is this very object, and gives -1 when there is none, so
    // that the comparison with step fails instead of reading past the end.
    const auto tier_of = [&](const RewardPtr& reward) {
        const auto found = std::ranges::find(bar.Tiers(), reward, &WidgetRewardBarTier::RewardFree);
        return found == bar.Tiers().end() ? -1 : static_cast<int>(found - bar.Tiers().begin());
    };
    const auto side = [&](int tier, std::string_view path) {
        return bar.Tiers()[tier]->Owner().find_child(path)->IsActiveSelf();
    };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(screen->ActiveWidget());
        const int tier = tier_of(screen->ActiveWidget()->Reward());
        ASSERT_EQ(tier, step) << "the parts are revealed in the order of their tiers";
        // The track moves left beneath a fixed middle. With cells 120 wide it stands at 0, -120
        // and -240 for the three parts.
        EXPECT_FLOAT_EQ(track->LocalPosition().x, -cell * step);
        EXPECT_TRUE(side(tier, "Free/Current"));
        EXPECT_FALSE(side(tier, "Free/Complete"));
        if (tier > 0) EXPECT_TRUE(side(tier - 1, "Free/Complete")) << "the part before is marked on its free side";
        // The tap comes after the checks of its step, and the wait lets the next card and the
        // slide of the track settle before the next round.
        screen->on_next_click();
        run_seconds(1.5);
    }
}

TEST_F(RewardReveal, AShowWithoutRewardsKeepsNothingOfTheRankShowBefore) {
    const auto screen = show({RewardList{currency("CurrencySoft", 1)}});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->ShouldPlaySoundDismiss()) << "the screen's own flag";
    // Each pass first loads a rank reward with a crate, which turns the sound flag off and fills
    // the summary data. The second load then has something to clear; without the first, its checks
    // would hold trivially. The two argument lists cover an empty list and no list at all.
    for (const Args& args : {Args{RewardList{}}, Args{UISource::Invalid}}) {
        (void)screen->load_assets_async(
            {RewardList{std::make_shared<RewardRank>(WorldType::Main, 1, 2), open_crate()}});
        ASSERT_FALSE(screen->ShouldPlaySoundDismiss()) << "a rank-up hands over without the dismiss sound";
        ASSERT_FALSE(screen->SummaryData().empty());
        (void)screen->load_assets_async(args);
        EXPECT_TRUE(screen->ShouldPlaySoundDismiss());
        EXPECT_TRUE(screen->SummaryData().empty());
    }
}

TEST_F(RewardReveal, ARankUpThatDidNotHappenClosesTheRevealAsGivenNothing) {
    // The reference from this first show is kept after the dismissal, so that the source of the
    // later closings can be read from the same screen.
    const auto screen = show({RewardList{currency("CurrencySoft", 1)}});
    ASSERT_TRUE(screen);
    screen->dismiss(UISource::Invalid);
    run_seconds(1.5);
    // Makes sure that the rank-up below cannot go through; if it could, the reveal would have
    // rewards to show.
    ASSERT_FALSE(PlayerRankManager::CurrentWorldSpecific() && PlayerRankManager::CurrentWorldSpecific()->CanPrestige());
    PopupRankUp::rank_up();
    run_seconds(1.5);
    EXPECT_FALSE(screen->Owner().IsActiveSelf());
    // No rewards at all close the screen with NullReference, while the empty list further down
    // closes it with InvalidState.
    EXPECT_EQ(screen->DismissSource(), UISource::NullReference);
    ScreenManager::show<ScreenRewards>({RewardList{}});
    run_seconds(1.5);
    EXPECT_EQ(screen->DismissSource(), UISource::InvalidState) << "an empty list";
}

TEST(RewardBarTier, AFreeGreyOutListLongerThanThePremiumOneIsLoggedAndSkipped) {
    LogCapture log;
    UIStage stage;
    // The premium list has one sprite and the free list two, so Extra at index 1 has no premium
    // partner.
    const auto tier = stage
                          .add(R"(
        <Object name="Tier"><KitWidget size="200,300"/>
          <WidgetRewardBarTier m_sprites_premium_desaturate="Paid" m_sprites_free_desaturate="Free, Extra"/>
          <Object name="Paid"><KitBox size="10"/></Object>
          <Object name="Free"><KitBox size="10"/></Object>
          <Object name="Extra"><KitBox size="10"/></Object>
        </Object>)")
                          ->get_component<WidgetRewardBarTier>();
    // The tier reward carries no data, which logs the first of the two errors expected below.
    // Greying still goes on after it.
    tier->populate(std::make_shared<RewardFestivalTier>(WorldType::F00, 1, nullptr), false, false, {});
    EXPECT_TRUE(stage.get<KitWidget>("Tier/Free")->IsGrey());
    EXPECT_TRUE(stage.get<KitWidget>("Tier/Paid")->IsGrey());
    // Extra is passed over instead of being paired with a premium sprite that is not there.
    EXPECT_FALSE(stage.get<KitWidget>("Tier/Extra")->IsGrey());
    ASSERT_EQ(log.Errors().size(), 2u) << "the tier without data, and the extra sprite";
    // The error about the sprites is the later of the two, hence the last entry.
    EXPECT_NE(log.Errors().back().find("more free grey-out sprites"), std::string::npos);
}

TEST_F(RewardReveal, AnAdvisorsCardShowsTheNextLevelAndItsArrowWheneverTheUpgradeIsOpen) {
    // 61's next level keeps its power as it is; 60 holds one card of the two its next level needs.
    struct Case {
        int advisor;
        // Cards given before the reward. The reward itself adds one more, so 0 leaves advisor 60
        // with one card.
        double held;
        bool is_open;
    };
    const std::vector<Case> cases{{61, 3, true}, {60, 0, false}};
    RewardList rewards;
    for (const auto& entry : cases) {
        if (entry.held > 0) give_cards(entry.advisor, entry.held);
        rewards.push_back(std::make_shared<RewardAdvisor>(&advisor(entry.advisor), 1, "Test"));
        rewards.back()->claim_reward("Test");
    }
    // The next level has the same power as this one, so an arrow that appeared only when the power
    // rises would be missing from this card and fail the test.
    ASSERT_EQ(advisor(61).Perk().PowerDisplayValue(), advisor(61).PerkNextLevel().PowerDisplayValue());
    ASSERT_FALSE(advisor(61).IsUpgradeBlockedByAdvisorDuplicates());
    ASSERT_TRUE(advisor(60).IsUpgradeBlockedByAdvisorDuplicates());
    const auto screen = show({rewards});
    ASSERT_TRUE(screen);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].advisor);
        // Waits for the card of exactly this reward, for at most 300 frames. The loop also ends
        // when the limit is reached, so the condition is asserted again below it.
        for (int frame = 0;
             frame < 300 && !(screen->ActiveWidget() && screen->ActiveWidget()->Reward() == rewards[index]); ++frame)
            run_frames(1);
        ASSERT_TRUE(screen->ActiveWidget() && screen->ActiveWidget()->Reward() == rewards[index]);
        run_seconds(2);
        const auto& card = screen->ActiveWidget()->Owner();
        const auto shown = [&](std::string_view path) { return card.find_child(path)->IsActiveSelf(); };
        EXPECT_TRUE(shown("Card/Details/Perk"));
        EXPECT_TRUE(shown("Card/Details/PerkNext"));
        // The arrow and the note that cards are needed exclude each other: an open upgrade shows
        // the first, a blocked one the second.
        EXPECT_EQ(shown("Card/Details/Arrow"), cases[index].is_open);
        EXPECT_EQ(shown("Card/Details/NeedsCards"), !cases[index].is_open);
        screen->on_next_click();
        run_seconds(1.5);
    }
}

TEST_F(RewardReveal, CardsThatRaiseAnAdvisorByThemselvesCountTowardsTheLevelShown) {
    // Each business's advisor holds the one card its business brought and needs 5 to leave level 1, then 4: one more
    // card takes it up without paying, eight more pay for the step and leave 4 for the next.
    struct Case {
        int advisor;
        double amount;
        std::vector<std::string> readings;
    };
    // Level, then cards held and needed. Advisor 0 goes from 1 to 2 cards, keeps both through the
    // free step and ends on 2/4. Advisor 1 goes from 1 to 9; its bar fills to 5/5, those 5 are
    // paid, and the 4 left end on 4/4.
    std::vector<Case> cases{{0, 1, {"1 1/5", "1 2/5", "2 0/4", "2 2/4"}}, {1, 8, {"1 1/5", "1 5/5", "2 0/4", "2 4/4"}}};
    RewardList rewards;
    for (const auto& entry : cases) {
        rewards.push_back(std::make_shared<RewardAdvisor>(&advisor(entry.advisor), entry.amount, "Test"));
        rewards.back()->claim_reward("Test");
        ASSERT_TRUE(advisor(entry.advisor).IsNewAutoUpgraded());
    }
    // Shown without the helper, whose wait of 1.5 seconds would swallow the first readings of the
    // card.
    ScreenManager::show<ScreenRewards>({rewards});
    Ref<ScreenRewards> screen;
    for (int frame = 0; frame < 300 && !(screen && screen->ActiveWidget()); ++frame) {
        run_frames(1);
        screen = ScreenManager::get<ScreenRewards>();
    }
    ASSERT_TRUE(screen);
    // Takes the first number of a text, with its need if one follows, so the words around it in
    // the labels do not matter.
    const std::regex number(R"(\d+(/\d+)?)");
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const auto& entry = cases[index];
        SCOPED_TRACE(entry.advisor);
        for (int frame = 0;
             frame < 300 && !(screen->ActiveWidget() && screen->ActiveWidget()->Reward() == rewards[index]); ++frame)
            run_frames(1);
        ASSERT_TRUE(screen->ActiveWidget() && screen->ActiveWidget()->Reward() == rewards[index]);
        const auto& card = screen->ActiveWidget()->Owner();
        // The level shown and the bar's count, each time either changes, from the card's first frame to its last.
        std::vector<std::string> readings;
        // No tap is made while the frames run, so the card stays up for the whole count.
        for (int frame = 0; frame < 300; ++frame) {
            std::string reading;
            for (const auto* path : {"Card/Level/Label", "Card/Progress/Label"}) {
                const std::string text = card.find_child(path)->get_component<KitLabel>()->Text();
                std::smatch found;
                // The two labels are joined by a space: a level of 1 and a bar of 2/5 read as "1
                // 2/5".
                if (std::regex_search(text, found, number)) reading += (reading.empty() ? "" : " ") + found.str();
            }
            if (readings.empty() || readings.back() != reading) readings.push_back(reading);
            run_frames(1);
        }
        // Between the readings fixed above the bar only counts up, never past the need of the level shown.
        std::vector<std::string> steps;
        for (const auto& reading : readings) {
            const auto split = reading.find(' ');
            const auto slash = reading.find('/');
            ASSERT_NE(slash, std::string::npos) << reading;
            // In "1 2/5" the space is at 1 and the slash at 3, so the count is the one character
            // from 2 on and the need is what follows the slash: 2 against 5.
            EXPECT_LE(std::stod(reading.substr(split + 1, slash - split - 1)), std::stod(reading.substr(slash + 1)))
                << reading;
            // Values passed through on the way, such as "1 3/5" for advisor 1, are dropped here;
            // only the fixed readings are kept, in the order they were seen.
            if (std::ranges::find(entry.readings, reading) != entry.readings.end()) steps.push_back(reading);
        }
        // A fixed reading that is missing, out of order or shown twice makes the lists differ.
        EXPECT_EQ(steps, entry.readings) << testing::PrintToString(readings);
        screen->on_next_click();
    }
}

TEST_F(RewardReveal, ASummaryCellOfAnAdvisorThatGainedALevelShowsTheNoteBesideItsOtherMarks) {
    // Both business advisors hold their business's one card and need 5 to leave level 1, then 4: one card more takes
    // the first up and leaves it short of the next step; eight more leave the second with all the cards the next needs.
    struct Case {
        int advisor;
        double amount;
        bool can_upgrade;
    };
    // Advisor 0 has 1 + 1 = 2 cards, keeps them and is short of the 4 for the next step. Advisor 1
    // has 1 + 8 = 9, pays 5 and has just the 4 it needs.
    const std::vector<Case> cases{{0, 1, false}, {1, 8, true}};
    // The cell stands alone under its own root, so it can be filled directly without playing a
    // reveal up to its summary.
    const auto host = Template(Markup::parse(R"(<Object name="Host" layer="UI"><KitRoot/>
            <Use template="Assets/Prefabs/UI/Rewards/WidgetRewardSummaryAdvisor" name="Cell"/></Object>)",
                                             "cell.xml"))
                          .instantiate(nullptr);
    const auto cell = host->find_child("Cell")->get_component<WidgetAdvisorRewardSummary>();
    ASSERT_TRUE(cell);
    const auto shown = [&](std::string_view path) { return cell->Owner().find_child(path)->IsActiveSelf(); };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.advisor);
        const auto reward = std::make_shared<RewardAdvisor>(&advisor(entry.advisor), entry.amount, "Test");
        reward->claim_reward("Test");
        ASSERT_TRUE(advisor(entry.advisor).IsNewAutoUpgraded());
        ASSERT_EQ(advisor(entry.advisor).Level(), 2);
        // One cell serves both cases in turn, so the second fill must also replace the marks that
        // the first has left.
        cell->populate_async(reward);
        run_seconds(0.5);
        EXPECT_TRUE(shown("AutoUpgraded"));
        EXPECT_TRUE(shown("Level"));
        EXPECT_TRUE(shown("New"));
        EXPECT_EQ(shown("CanUpgrade"), entry.can_upgrade);
        EXPECT_FALSE(shown("Maxed"));
        // A level change while it shows runs the card's marks again, and leaves them as they are.
        cell->refresh();
        // The mark has to come out the same after the refresh in both cases, hidden for advisor 0
        // and shown for advisor 1.
        EXPECT_EQ(shown("CanUpgrade"), entry.can_upgrade);
        EXPECT_TRUE(shown("AutoUpgraded"));
    }
}

TEST_F(RewardReveal, ACardWhoseAdvisorUpgradedUnderAnotherScreenShowsItsNewLevelOnceBack) {
    // Eight cards take the advisor to level 2 with four to spare; funds, and an upgrade made from its popup while the
    // upgrade screen covers the run, take it to 3.
    const auto cards = std::make_shared<RewardAdvisor>(&advisor(1), 8, "Test");
    cards->claim_reward("Test");
    // Pays the funds part of the upgrade made further down; the four spare cards pay the other
    // part.
    currency("CurrencyAdvisor", 100000)->claim_reward("Test");
    ScreenManager::show<ScreenRewards>({RewardList{cards}});
    Ref<ScreenRewards> screen;
    for (int frame = 0; frame < 300 && !(screen && screen->ActiveWidget()); ++frame) {
        run_frames(1);
        screen = ScreenManager::get<ScreenRewards>();
    }
    ASSERT_TRUE(screen);
    // Gives the card time to finish its own climb to level 2, so that the level read next is
    // settled and not one from the middle of the animation.
    run_seconds(5);
    // The same card is read again after the cover has left, so a reveal that rebuilt its card on
    // return would not fit these lookups.
    const auto& card = screen->ActiveWidget()->Owner();
    const auto text = [&](const char* path) { return card.find_child(path)->get_component<KitLabel>()->Text(); };
    ASSERT_NE(text("Card/Level/Label").find('2'), std::string::npos) << text("Card/Level/Label");

    ScreenManager::show(ScreenID::from_name("ScreenAdvisorUpgrade"), {Ref<Advisor>(&advisor(1)), UISource::Invalid});
    run_seconds(1.5);
    ASSERT_TRUE(screen->IsTombstoned());
    // Made on the advisor directly while the reveal is covered, so the card has to pick up the new
    // level from the advisor's state and not from its own reward.
    ASSERT_TRUE(advisor(1).upgrade("Test"));
    ASSERT_EQ(advisor(1).Level(), 3);
    ScreenManager::get_active()->dismiss(UISource::Invalid);
    run_seconds(3);

    ASSERT_TRUE(screen->IsUp());
    EXPECT_NE(text("Card/Level/Label").find('3'), std::string::npos) << text("Card/Level/Label");
    // Held and needed cards are read after the upgrade, so the expected text follows the advisor's
    // present state rather than numbers fixed in the test.
    const double held = CurrencyManager::get_amount(advisor(1).AdvisorDuplicatesCurrencyType());
    const double need = advisor(1).UpgradeCostAdvisorDuplicates().Amount();
    EXPECT_NE(text("Card/Progress/Label").find(Engine::format("{0}/{1}", held, need)), std::string::npos)
        << text("Card/Progress/Label") << " for " << held << "/" << need;
}

}  // namespace
}  // namespace Trel
