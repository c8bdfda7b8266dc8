/*
 * Checks the HUD's top and bottom bars, the toaster and the currency counter against real
 * templates instead of mocks. The Bars fixture brings up the whole UI, and its tests then drive
 * HUD's static functions, which share one dismiss count. Bars load and slide over several frames,
 * so a test lets time run between a request and the check on its outcome. The Counter tests work
 * on a small stage of their own, change balances through the economy fixture and read the result
 * back from the label's text.
 */
#include "ui/hud/bars/hud.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/input/box_collider.h"
#include "engine/render/screen.h"
#include "support/economy_fixture.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/toasts/toaster.h"

namespace Trel {

/// Always has something to say.
class ToastTest : public ToastBase {
public:
    std::string SaveKeyTimeDismissed() const override { return "ToastTest::TimeDismissed"; }
    // Relevance never blocks this toast, so a refusal in the toaster test comes from the lock.
    bool is_relevant() const override { return true; }
};

namespace {

using namespace Engine;
using namespace Testing;

const CurrencyType SOFT("CurrencySoft"), PREMIUM("CurrencyPremium");

// Starts the UI as far as the home screen with both bars up, the state from which each test sets
// out. The log capture lets a test end by requiring that no error was logged on the way.
class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        App::register_types();
        // Registered by hand because the toaster test names ToastTest as an element in its markup.
        Types::add<ToastTest>();
        ContentFiles::add_root(Folders::Program() / "test_content");
        Engine::Screen::set_size(540, 960);
        // The tests pass this root to set_hud_bottom along with the ID of the new bar, so it is
        // kept for the whole test.
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        finish_first_start();
        UIManager::setup();
        finish_pending_work();
        ScreenManager::set_home_screen_id(ScreenID::from_name("TestHome"));
        UIManager::show({}, true);
        settle();
    }
    // Pending loads are finished before the clock runs, so a bar that has just loaded still gets
    // the full 0.6 seconds for its slide.
    static void settle() {
        finish_pending_work();
        run_seconds(0.6);
    }
    // Active is weaker than visible: HUD::is_visible() is still false while the bars slide in, so
    // the tests check the two separately.
    static bool are_shown() { return HUD::is_active<HUDTopBase>() && HUD::is_active<HUDBottomBase>(); }

    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
};

// Dismisses are counted rather than remembered as a flag. Two of them make the count 2, the first
// show lowers it to 1 and the bars stay away, and the second reaches 0 and brings them back.
TEST_F(Bars, OnlyTheShowThatBalancesTheLastDismissBringsThemBack) {
    ASSERT_TRUE(are_shown());
    EXPECT_TRUE(HUD::is_visible());
    HUD::dismiss(UISource::Invalid);
    HUD::dismiss(UISource::Invalid);
    settle();
    EXPECT_FALSE(HUD::is_active<HUDTopBase>());
    HUD::show(UISource::Invalid);
    settle();
    EXPECT_FALSE(are_shown());
    HUD::show(UISource::Invalid);
    EXPECT_FALSE(HUD::is_visible()) << "still sliding in";
    settle();
    EXPECT_TRUE(are_shown());
    EXPECT_TRUE(HUD::is_visible());

    // A show with no dismiss before it leaves the count at 0, so one pair still works.
    HUD::show(UISource::Invalid);
    HUD::dismiss(UISource::Invalid);
    settle();
    EXPECT_FALSE(are_shown());
    // Had the unmatched show taken the count to -1, this dismiss would have ended at 0 and left
    // the bars up.
    EXPECT_EQ(HUD::DismissRequestCount(), 1);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Bars, AShowWhileTheyAreStillLeavingBringsThemBackOnceTheyHaveGone) {
    // As a short reveal does: it hides the bars as it opens and gives them back before their dismiss has played.
    ASSERT_TRUE(are_shown());
    HUD::dismiss(UISource::Invalid);
    // Two frames are enough for the dismiss to begin but not to end. The assertion after it makes
    // sure that the show really lands in the middle of the slide.
    run_frames(2);
    ASSERT_TRUE(HUD::Top()->IsDismissInProgress());
    HUD::show(UISource::Invalid);
    // The count drops at once, although the bars are still on their way out.
    EXPECT_EQ(HUD::DismissRequestCount(), 0);
    // One settle covers the rest of the way out and the second the way back in, since the bars
    // turn round after the dismiss has played.
    settle();
    settle();
    EXPECT_TRUE(are_shown());

    // A new request while they leave keeps them away, and its own show brings them back.
    HUD::dismiss(UISource::Invalid);
    run_frames(2);
    HUD::show(UISource::Invalid);
    // The count goes 1, 0, 1 within one slide. What counts when the slide ends is the last value,
    // so the show in between must not bring the bars back.
    HUD::dismiss(UISource::Invalid);
    settle();
    settle();
    EXPECT_FALSE(HUD::is_active<HUDTopBase>());
    HUD::show(UISource::Invalid);
    settle();
    EXPECT_TRUE(are_shown());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// The second argument of get_widget decides whether an inactive counter may be returned. A
// currency without a counter gives an empty reference even when inactive ones are allowed.
TEST_F(Bars, TheTopBarHandsOutItsCounters) {
    const auto top = HUD::Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->get_widget(PREMIUM, false)->Owner().Name(), "Premium");
    EXPECT_FALSE(top->get_widget(CurrencyType("CurrencyLineage00"), true));
    top->get_widget(PREMIUM, false)->Owner().set_active(false);
    EXPECT_FALSE(top->get_widget(PREMIUM, false));
    EXPECT_TRUE(top->get_widget(PREMIUM, true));
}

TEST_F(Bars, TheSameBottomBarIsKeptAndAnotherReplacesIt) {
    const auto handle = HUD::BottomHandle();
    const auto bottom = HUD::Bottom();
    ASSERT_TRUE(bottom);
    // Asking for the bar that is already there returns the existing handle, so nothing is loaded
    // again.
    EXPECT_EQ(HUD::set_hud_bottom(bottom->ResourceID(), m_root), handle);
    HUD::set_hud_bottom(ResourceID("Assets/Prefabs/UI/HUD/Rank1/HUDBottom.prefab"), m_root);
    settle();
    // The reference turns empty once its bar has been destroyed, which shows that the old bar was
    // removed and not just hidden.
    EXPECT_FALSE(bottom);
    // FilePath() leaves out the ".prefab" ending that the ID was made with.
    EXPECT_EQ(HUD::Bottom()->ResourceID().FilePath(), "Assets/Prefabs/UI/HUD/Rank1/HUDBottom");
    // The rank that takes the player past the first swaps the bar with no dismiss or show round it: the new bar
    // stands where the old one stood, and the popups that wait for the bars still come.
    EXPECT_TRUE(are_shown());
    EXPECT_TRUE(HUD::is_visible());
}

TEST_F(Bars, ABarReplacedWhileTheyAreAwayComesBackWithTheShow) {
    // A show that finds the new bar still loading brings it once it has loaded.
    HUD::dismiss(UISource::Invalid);
    settle();
    HUD::set_hud_bottom(ResourceID("Assets/Prefabs/UI/HUD/Rank1/HUDBottom.prefab"), m_root);
    // The rest of the test depends on this gap: right after the swap there is no bottom bar until
    // its load is finished, so the show below arrives with nothing to bring in.
    ASSERT_FALSE(HUD::Bottom()) << "loaded at once";
    HUD::show(UISource::Invalid);
    settle();
    EXPECT_TRUE(are_shown());

    // Asked away while the new one loads, it waits for the show.
    HUD::set_hud_bottom(ResourceID("Assets/Prefabs/UI/HUD/HUDBottom.prefab"), m_root);
    HUD::dismiss(UISource::Invalid);
    settle();
    // The load itself is not held up by the dismiss. The bar exists after settling but stays
    // inactive while the count is 1.
    ASSERT_TRUE(HUD::Bottom());
    EXPECT_FALSE(HUD::is_active<HUDBottomBase>());
    HUD::show(UISource::Invalid);
    settle();
    EXPECT_TRUE(are_shown());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Bars, ABottomBarReplacedWhileItIsUpOrWhileTheShowThatBringsItBackPassesComesUp) {
    const ResourceID rank_1("Assets/Prefabs/UI/HUD/Rank1/HUDBottom.prefab");
    // Copied before the first swap, because the bar that it is read from does not outlive that
    // swap.
    const ResourceID regular = HUD::Bottom()->ResourceID();
    ASSERT_TRUE(are_shown());
    // As a rank-up that no reveal covers: the bars are up when the bar is swapped.
    HUD::set_hud_bottom(rank_1, m_root);
    settle();
    ASSERT_EQ(HUD::Bottom()->ResourceID(), rank_1);
    EXPECT_TRUE(are_shown());

    // As a rank-up under a reveal that gives the bars back before the new one has loaded.
    HUD::dismiss(UISource::Invalid);
    settle();
    HUD::set_hud_bottom(regular, m_root);
    // No settle stands between the swap and this show, so the count is back at 0 before the new
    // bar has loaded, and the bar has to come up by itself when it arrives.
    HUD::show(UISource::Invalid);
    settle();
    ASSERT_EQ(HUD::Bottom()->ResourceID(), regular);
    EXPECT_TRUE(are_shown());

    // Swapped while the bars are away, it waits for their show.
    HUD::dismiss(UISource::Invalid);
    settle();
    HUD::set_hud_bottom(rank_1, m_root);
    // Here the load ends while the count is still 1, the opposite order to the case above, so the
    // bar must wait for the show.
    settle();
    EXPECT_FALSE(HUD::is_active<HUDBottomBase>());
    HUD::show(UISource::Invalid);
    settle();
    EXPECT_TRUE(are_shown());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Bars, ALockedToasterShowsNoToastAndQueuesIt) {
    const auto toaster = UIStage()
                             .add(R"(<Object name="Toaster"><Toaster m_toasts_bottom="Note"/>
                                            <Object name="Note" active="false"><ToastTest m_side="Bottom"
                                              m_seconds_active="4"/></Object></Object>)")
                             ->get_component<Toaster>();
    const auto toast = toaster->get<ToastTest>();
    ASSERT_TRUE(toast);
    EXPECT_FALSE(Toaster::IsUnlocked());
    EXPECT_FALSE(toaster->can_show_toast(toast));
    // False means that the toast was not shown now, not that it was dropped: it goes into the
    // queue of its side, whose size becomes 1.
    EXPECT_FALSE(toaster->request_toast<ToastTest>());
    EXPECT_FALSE(toast->Owner().IsActiveSelf());
    EXPECT_EQ(toaster->get_queue(ToasterSide::Bottom)->size(), 1u);

    Toaster::set_is_unlocked(true);
    EXPECT_TRUE(toaster->can_show_toast(toast));
    // The test takes the waiting toast from the queue itself, and it becomes the active one on the
    // bottom side.
    EXPECT_TRUE(toaster->dequeue_toast(ToasterSide::Bottom));
    EXPECT_EQ(toaster->get_toast_active(ToasterSide::Bottom), toast);
    // The toast stays for 4 seconds, and the other 0.6 leave room for its time-out to be noticed
    // and recorded as the source of the dismiss.
    run_seconds(4.6);
    EXPECT_EQ(toast->DismissSource(), UISource::ToastBaseTimeOut);
}

// Puts one soft currency counter on a stage, beside a panel object that serves as its foreground
// when it is pulled forward.
class Counter : public EconomyFixture {
protected:
    Counter() {
        const auto bar = stage.add(R"(<Object name="Bar">
            <Object name="Front"><KitPanel depth="2500"/></Object>
            <Use template="Common/CurrencyCounter" name="Soft" currency="CurrencySoft" foreground="Front"/></Object>)");
        counter = bar->find_child("Soft")->get_component<WidgetCurrency>();
        label = bar->find_child("Soft/Label")->get_component<KitLabel>();
    }
    // Tests compare this text with StringHelper's output for the expected amount, so they don't
    // depend on how a number is abbreviated.
    std::string shown() const { return label->Text(); }

    UIStage stage;
    Ref<WidgetCurrency> counter;
    Ref<KitLabel> label;
};

TEST_F(Counter, APausedCounterHoldsItsNumberAndThenCountsUp) {
    const double start = amount(SOFT);
    // Gives the counter time to reach the starting balance, so that a later change in the label
    // can come only from the gift.
    run_seconds(1);
    ASSERT_EQ(shown(), StringHelper::to_string(start, 1));
    counter->pause(stage.Root());
    give(SOFT, 100);
    run_seconds(1);
    EXPECT_EQ(shown(), StringHelper::to_string(start, 1));
    // The same object that paused the counter has to release it.
    counter->unpause(stage.Root());
    // After 0.4 seconds the label must be between the two amounts, which proves that it counts up
    // instead of jumping. After 1.4 seconds in all it must have arrived.
    run_seconds(0.4);
    EXPECT_NE(shown(), StringHelper::to_string(start, 1));
    EXPECT_NE(shown(), StringHelper::to_string(start + 100, 1));
    run_seconds(1);
    EXPECT_EQ(shown(), StringHelper::to_string(start + 100, 1));
}

TEST_F(Counter, AnOverrideStandsUntilItIsCleared) {
    counter->override_amount(5, true);
    give(SOFT, 100);
    run_seconds(1);
    EXPECT_EQ(shown(), "5");
    // The second argument replaces the override, so the label goes from 5 to 7 although the
    // currency stays the same and the balance has grown by 100.
    counter->change_currency_type(SOFT, 7.0);
    EXPECT_EQ(shown(), "7");
    // No time runs before the check, so clearing in this form has to write the real balance at
    // once, including the 100 given under the override.
    counter->clear_override_amount(true);
    EXPECT_EQ(shown(), StringHelper::to_string(amount(SOFT), 1));
}

TEST_F(Counter, ACounterComesBackFromTheFrontToWhereItStoodWhenPulled) {
    // A small window's layout places the counter after it was made.
    counter->Owner().set_local_position({157, 0, 0});
    counter->pull_to_foreground(true);
    ASSERT_TRUE(counter->IsPulledToForeground());
    counter->restore_parent();
    EXPECT_FALSE(counter->IsPulledToForeground());
    EXPECT_FLOAT_EQ(counter->Owner().LocalPosition().x, 157);
    EXPECT_FLOAT_EQ(counter->Owner().LocalPosition().y, 0);
}

TEST_F(Counter, ANewCurrencyDropsThePausesAndComesBackFromTheFront) {
    const auto collider = counter->Owner().get_component<BoxCollider>();
    ASSERT_TRUE(collider);
    counter->pause(stage.Root());
    counter->pull_to_foreground(true);
    EXPECT_TRUE(counter->IsPulledToForeground());
    // A counter in the foreground takes no input through its collider, so whatever brings it back
    // has to enable the collider again.
    EXPECT_FALSE(collider->IsEnabled());

    give(PREMIUM, 40);
    // This one call has to undo the pause and the pull, though neither unpause nor restore_parent
    // is called. The label must also show the premium balance straight away, without counting up
    // to it.
    counter->change_currency_type(PREMIUM);
    EXPECT_FALSE(counter->IsPaused());
    EXPECT_FALSE(counter->IsPulledToForeground());
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_EQ(shown(), StringHelper::to_string(amount(PREMIUM), 1));
}

}  // namespace
}  // namespace Trel
