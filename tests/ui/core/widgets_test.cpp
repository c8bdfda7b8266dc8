/*
 * Tests single widgets on a small stage: fades, input locks, counting numbers, timers, bars,
 * icons, toggles, a localized picture and the debug overlay. Most tests build an object from
 * inline markup with add(), call the component it returns and read labels, sizes or states back.
 * Time passes only through run_frames and run_seconds, so the durations in the markup and the
 * seconds run in a test have to be changed together. Errors go to the fixture's log, which the
 * tests read where an error, or the lack of one, matters.
 */
#include "engine/async/frame_time.h"
#include "engine/core/time/clock.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/screen.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/localization/localize_texture.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/widgets/toggles.h"
#include "ui/core/widgets/widget_debug_overlay.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_number.h"
#include "ui/core/widgets/widget_progress_bar.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::FRAME_SECONDS;
using Testing::run_frames;
using Testing::run_seconds;

class Widgets : public ::testing::Test {
protected:
    // Only the outermost object of the markup is asked for its component, so T has to stand there
    // and not on a child.
    template <class T>
    Ref<T> add(std::string_view xml) {
        return stage.add(xml)->get_component<T>();
    }
    // Takes one label from anywhere under the stage root, so it suits tests that put a single
    // label on the stage. With more than one, read the label through its own object.
    std::string text() const { return stage.Root()->get_component_in_children<KitLabel>(true)->Text(); }

    // Both tweens start disabled and run only when the widget plays them, In on a show and Out on
    // a dismissal. Each lasts half a second, which the waits in the tests rely on.
    Ref<WidgetBase> add_fading_button() {
        return add<WidgetBase>(R"(
            <Object name="Widget"><KitBox size="200"/><KitButton/>
              <WidgetBase m_tweens_show="#In" m_tweens_dismiss="#Out"/>
              <TweenAlpha id="In" from="0" to="1" duration="0.5" enabled="false"/>
              <TweenAlpha id="Out" from="1" to="0" duration="0.5" enabled="false"/>
            </Object>)");
    }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Testing::LogCapture log;
};

TEST_F(Widgets, AWidgetThatFadedOutIsVisibleAfterASkippedShow) {
    const auto widget = add_fading_button();
    widget->dismiss();
    // After 0.3 s the fade of 0.5 is still running; after 0.6 it has ended and the widget has
    // switched its object off.
    run_seconds(0.3);
    EXPECT_TRUE(widget->IsDismissInProgress());
    run_seconds(0.3);
    ASSERT_FALSE(widget->Owner().IsActiveSelf());

    // The fade out ended at an alpha of 0, and a skipped show plays no tween that would raise it.
    // The alpha still has to be back at 1.
    widget->show(true);
    run_frames(2);
    EXPECT_TRUE(widget->IsIdle());
    EXPECT_EQ(widget->Owner().get_component<KitWidget>()->Alpha(), 1);
}

TEST_F(Widgets, InputComesBackWhenTheLastHolderReleasesItOrIsGone) {
    const auto widget = add_fading_button();
    const auto button = widget->Buttons().at(0);
    const auto careful = SceneObject::create("Careful"), careless = SceneObject::create("Careless");
    // The first holder asks twice and releases once, the second never releases. If requests were
    // counted for each holder, the first one's second request would keep the button off at the
    // end.
    for (const auto& holder : {careful, careful, careless}) widget->disable_input(holder);

    widget->enable_input(careful, 0.2f);
    run_seconds(1);
    EXPECT_FALSE(button->isEnabled());
    // Until now this holder alone kept the button off, a second after the other's release with its
    // delay of 0.2. Its destruction has to stand in for the release.
    careless->destroy();
    run_seconds(0.6);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(Widgets, AButtonThatLeavesALockedViewComesBackWhenTheViewIsReleased) {
    const auto widget = add<ScreenBase>(R"(
        <Object name="Widget"><KitBox size="400"/><ScreenBase/>
          <Object name="Lifted"><KitBox size="100"/><KitButton/></Object>
          <Object name="Staying" position="150,0"><KitBox size="100"/><KitButton/></Object>
        </Object>)");
    const auto lifted = widget->Owner().find_child("Lifted")->get_component<KitButton>();
    const auto staying = widget->Owner().find_child("Staying")->get_component<KitButton>();
    const auto holder = SceneObject::create("Holder"), elsewhere = SceneObject::create("Elsewhere");
    widget->disable_input(holder);
    ASSERT_FALSE(lifted->isEnabled());

    // A guided step takes the button away, and something attached meanwhile makes the view gather its buttons anew.
    lifted->Owner().set_parent(elsewhere, false);
    widget->on_resource_attached(nullptr);
    // A release that went only by the newly gathered buttons would reach Staying and leave Lifted
    // switched off.
    widget->enable_input(holder);
    EXPECT_TRUE(lifted->isEnabled());
    EXPECT_TRUE(staying->isEnabled());
}

TEST_F(Widgets, AButtonLiftedOutOfALockedWidgetComesBackOnWhenTheLockOpens) {
    // The same for a widget's own lock: a resource attached while a guided step holds its button elsewhere makes the
    // widget list its controls again, without that button, which the opening lock must still switch on.
    const auto widget = add_fading_button();
    const auto button = add<KitButton>(R"(<Object name="Lifted"><KitBox size="80"/><KitButton/></Object>)");
    // Joins the widget after it was built; the assertion below shows that the lock reaches it all
    // the same.
    button->Owner().set_parent(&widget->Owner());
    const auto step = SceneObject::create("Step");
    widget->disable_input(step);
    ASSERT_FALSE(button->isEnabled());

    button->Owner().set_parent(stage.Root());
    widget->on_resource_attached(nullptr);
    widget->enable_input(step);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(widget->Buttons().at(0)->isEnabled());
}

TEST_F(Widgets, ARestartedCountdownCompletesOnce) {
    // The remaining time is worked out from the clock on each call, so starting the countdown
    // again does not push its end back.
    struct Countdown : WidgetBase {
        double get_timer_seconds(const Label&) const override { return ends_at - FrameTime::Time(); }
        void on_timer_complete(const Label&) override { ++completions; }

        double ends_at = 0;
        int completions = 0;
    };
    const auto label = add<KitLabel>(R"(<Object name="Timer"><KitLabel text="-"/></Object>)");
    const auto countdown = label->Owner().add_component<Countdown>();
    // The game clock runs on across the tests of one process, so the countdown ends a second from now.
    countdown->ends_at = FrameTime::Time() + 1;
    // Three starts on one label must leave one countdown; if each ran on, completions would be 3.
    for (int restart = 0; restart < 3; ++restart) countdown->start_timer(label);
    run_seconds(3);
    EXPECT_EQ(countdown->completions, 1);
}

TEST_F(Widgets, ANumberCountsUpOnlyOnceItIsReleased) {
    const auto number = add<WidgetNumberSimple>(R"(
        <Object name="Number"><KitLabel/><WidgetNumberSimple m_labels="." m_duration_update="1" m_floor_value="true"/></Object>)");
    number->pause(stage.Root());
    // An amount set during the pause is kept but not shown. The count starts from 0 at the
    // release, not at this call.
    number->set_amount(600, false);
    run_seconds(2);
    EXPECT_EQ(text(), "0");

    number->unpause(stage.Root());
    run_seconds(0.5);
    // Half of the one second gives half of 600. The margin of 15 allows for the steps of single
    // frames.
    EXPECT_NEAR(std::stoi(text()), 300, 15);
    run_seconds(0.6);
    EXPECT_EQ(text(), "600");
    EXPECT_FALSE(number->IsUpdating());
}

TEST_F(Widgets, ANumberOfFewFiguresGivesUpItsDecimalsToTheWholeFigures) {
    const auto number = add<WidgetNumberSimple>(R"(
        <Object name="Number"><KitLabel/><WidgetNumberSimple m_labels="." m_precision="1" m_figures="3"/></Object>)");
    // Three figures at most, and at most one decimal. 6.26 has room for two decimals but gets one;
    // 612.6 fills its figures with the whole part and loses the decimal, cut to 612. With a unit
    // the figures count before it: 60.94 million keeps a decimal, while 600.9 million does not and
    // is rounded to 601.
    for (const auto& [amount, shown] : std::initializer_list<std::pair<double, std::string_view>>{{6.26, "6.3"},
                                                                                                  {61.26, "61.3"},
                                                                                                  {612.6, "612"},
                                                                                                  {6.12e6, "6.1 M"},
                                                                                                  {60.94e6, "60.9 M"},
                                                                                                  {600.9e6, "601 M"}}) {
        number->set_amount(amount, false);
        EXPECT_EQ(text(), shown) << amount;
    }
}

TEST_F(Widgets, ACountOnALabelEndsEvenWhereItsStepsAreTooSmallToTell) {
    const auto label = add<KitLabel>(R"(<Object name="Count"><KitLabel text="-"/></Object>)");
    bool has_ended = false;
    // Near 1e18 neighbouring doubles lie 128 apart, so adding a small step leaves the value as it
    // was. A count that waited to arrive by such steps would never call back.
    UIHelper::increment_text(
        label, {.current = 0, .target = 1e18, .frame_delta = 20, .callback = [&] { has_ended = true; }}, 2, true);
    run_seconds(20);
    EXPECT_TRUE(has_ended);
}

TEST_F(Widgets, ATimerCountShowsAnOvershootingStepOnceWhereATextCountLandsAtOnce) {
    // Each step covers three quarters of the whole way, so the second one goes past the target.
    const UIHelper::Count count{.current = 2, .target = 0, .frame_delta = 0.75 / FRAME_SECONDS, .linear = true};
    for (const bool is_timer : {false, true}) {
        SCOPED_TRACE(is_timer ? "timer" : "text");
        const auto label = add<KitLabel>(R"(<Object name="Count"><KitLabel text="-"/></Object>)");
        bool has_ended = false;
        // Copied for each pass, because the callback has to set the has_ended of its own pass.
        UIHelper::Count counted = count;
        counted.callback = [&] { has_ended = true; };
        if (is_timer) {
            UIHelper::increment_timer(label, counted);
        } else {
            UIHelper::increment_text(label, counted, -1, true);
        }
        run_seconds(0.25);
        // At 0.25 s the text has already landed on its target, while the timer has yet to finish.
        // At 0.35 s both have ended.
        EXPECT_EQ(has_ended, !is_timer);
        run_seconds(0.1);
        EXPECT_TRUE(has_ended);
        EXPECT_EQ(label->Text(), is_timer ? StringHelper::build_timer(0) : "0");
    }
}

TEST_F(Widgets, ABrokenFormatFromTheTableStillShowsTheTimerAndTheBar) {
    const auto label = add<KitLabel>(R"(<Object name="Timer"><KitLabel text="-"/></Object>)");
    // The second brace never closes. The time is still filled in for {0}, and the broken rest is
    // shown as it stands.
    UIHelper::set_timer(label, 5, "{0} left {1");
    EXPECT_EQ(label->Text(), StringHelper::build_timer(5) + " left {1");

    const auto bar = add<WidgetProgressBar>(R"(
        <Object name="Bar"><KitBox size="400,40"/>
          <WidgetProgressBar m_sprite_progress="." m_label_progress="Text" m_text_type="ProgressAndTotal"/>
          <Object name="Text"><KitLabel/></Object>
        </Object>)");
    bar->populate(3, 10, "{0} of {1} {");
    EXPECT_EQ(bar->Owner().get_component_in_children<KitLabel>()->Text(), "3 of 10 {");
    // One error for the timer's format and one for the bar's.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(Widgets, AnObjectGivenAnotherParentLetsItsPressedButtonFaceUp) {
    const auto button = stage.add(R"(
        <Object name="Button"><KitButtonOffset targets="Face" offset="0,-6"/><Object name="Face"/></Object>)");
    const auto face = button->find_child("Face");
    const auto other = stage.add(R"(<Object name="Other"/>)");
    button->get_component<KitButtonOffset>()->on_press(true);
    ASSERT_EQ(face->LocalPosition().y, -6);

    // The button is never released in this test, so the face can only come up through the change
    // of parent.
    UIHelper::set_parent(button, other, false);
    EXPECT_EQ(button->Parent(), other);
    EXPECT_EQ(face->LocalPosition().y, 0);
}

TEST_F(Widgets, ABarReachesAFractionalTargetAndSurvivesAMaximumOfNothing) {
    const auto bar = add<WidgetProgressBar>(R"(
        <Object name="Bar"><KitBox size="400,40"/>
          <WidgetProgressBar m_sprite_progress="." m_label_progress="Text" m_text_type="Percent" m_update_time="1"/>
          <Object name="Text"><KitLabel/></Object>
        </Object>)");
    std::string calls;
    bar->populate(0, 10);
    // The bar moves from 0 to 7.5 in one second and passes 5 on the way, so this callback comes
    // before the one at the end. 7.5 of 10 is 0.75, for the text and for the fill.
    bar->request_callback(5, [&] { calls += "half,"; });
    bar->set_value(7.5, [&] { calls += "end"; });
    run_seconds(1.2);
    EXPECT_EQ(calls, "half,end");
    EXPECT_EQ(text(), "75%");
    EXPECT_EQ(bar->Owner().get_component<KitSprite>()->FillAmount(), 0.75f);

    // There is no share to work out of a maximum of 0, and the text must still be a plain 0%.
    bar->populate(3, 0);
    EXPECT_EQ(text(), "0%");
}

TEST_F(Widgets, ABarCutsAFillThatIsNoSpriteToItsShareOfTheWholeWidth) {
    const auto bar = add<WidgetProgressBar>(R"(
        <Object name="Bar"><WidgetProgressBar m_sprite_progress="Fill"/>
          <Object name="Fill"><KitTexture size="300,40"/></Object>
        </Object>)");
    const auto fill = bar->Owner().find_child("Fill")->get_component<KitTexture>();
    struct Case {
        double value;
        bool is_shown;
        int width;
    };
    // Whole pixels, cut toward zero; nothing at 0 or below; never wider than the whole.
    const Case cases[] = {{1, true, 75},    {2.999, true, 224}, {0, false, 224},
                          {-1, false, 224}, {5, true, 300},     {0.02, true, 1}};
    // The whole width is 300 and the maximum 4: 2.999 gives 224.925 and so 224, and 0.02 gives 1.5
    // and so 1. At 0 and -1 the fill is hidden and keeps the 224 of the case before, so the order
    // of the cases matters.
    for (const auto& [value, is_shown, width] : cases) {
        bar->populate(value, 4);
        EXPECT_EQ(fill->Owner().IsActiveSelf(), is_shown) << value;
        EXPECT_EQ(fill->Width(), width) << value;
    }
    bar->populate(2, 0);
    // The 1 is the width left by the last case above.
    EXPECT_EQ(fill->Width(), 1) << "a maximum of nothing leaves it as it was";
}

TEST_F(Widgets, AnIconFitsItsBoxAndHidesWithoutAName) {
    const auto icon = add<WidgetIcon>(R"(
        <Object name="Icon"><KitSprite atlas="Assets/Art/Atlases/AtlasIcons"/><WidgetIcon m_sprite="." m_width="100" m_height="100"/></Object>)");
    ASSERT_TRUE(icon->set_sprite("SpriteAdvisorRarityFrame00"));
    // The sprite keeps its proportions: the height takes up the whole 100, and the width follows
    // with 72.
    EXPECT_EQ(icon->Sprite()->Size(), Vec2(72, 100));

    // An empty name is a normal way to hide the icon and logs nothing. An unknown name also
    // returns false, but logs an error.
    EXPECT_FALSE(icon->set_sprite(""));
    EXPECT_FALSE(icon->Owner().IsActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(icon->set_sprite("Nonsense"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Widgets, AnIconTakesItsSmallBoxWhileTextsAreDrawnLargerAndItsWrittenOneAfter) {
    // A strip with its text on it, whose box is larger on a small window, and an icon with no small box.
    stage.add(R"(<Object name="Small"><KitRoot min_text_scale="0.5"/>
        <Object name="Strip"><KitSprite atlas="Assets/Art/Atlases/AtlasIcons"/>
          <WidgetIcon m_sprite="." m_width="100" m_height="100" m_small_width="150" m_small_height="150"/></Object>
        <Object name="Plain"><KitSprite atlas="Assets/Art/Atlases/AtlasIcons"/>
          <WidgetIcon m_sprite="." m_width="100" m_height="100"/></Object></Object>)");
    const auto strip = stage.get<WidgetIcon>("Small/Strip");
    const auto plain = stage.get<WidgetIcon>("Small/Plain");
    ASSERT_TRUE(strip->set_sprite("SpriteAdvisorRarityFrame00"));
    ASSERT_TRUE(plain->set_sprite("SpriteAdvisorRarityFrame00"));

    const struct {
        int width, height;
        Vec2 strip;
    } cases[] = {{540, 960, {72, 100}}, {360, 640, {109, 150}}, {1080, 1920, {72, 100}}, {360, 640, {109, 150}}};
    // The sizes go back and forth, so the change is seen in both directions. In the small window
    // the strip fills its box of 150 in height and gets 109 in width, while the plain icon keeps
    // its size throughout.
    for (const auto& [width, height, size] : cases) {
        Screen::set_size(width, height);
        run_frames(2);
        EXPECT_EQ(strip->Sprite()->Size(), size) << width;
        EXPECT_EQ(plain->Sprite()->Size(), Vec2(72, 100)) << width;
        // A sprite set while the window is small fits the small box too.
        ASSERT_TRUE(strip->set_sprite("SpriteAdvisorRarityFrame00"));
        EXPECT_EQ(strip->Sprite()->Size(), size) << width;
    }
    // Back to the size the test began with, where the text scale, which is read from KitRoot
    // itself, must be 1 again.
    Screen::set_size(540, 960);
    run_frames(2);
    EXPECT_EQ(strip->Sprite()->Size(), Vec2(72, 100));
    EXPECT_EQ(KitRoot::TextScale(), 1);
}

TEST_F(Widgets, AThreeStateToggleGoesOnAndThenOff) {
    const auto toggle =
        add<UIToggleTriState>(R"(<Object name="Toggle"><KitBox size="200"/><UIToggleTriState/></Object>)");
    run_frames();
    // Three taps in a row: the first switches it on, the second off, and the third on again.
    for (const bool expected : {true, false, true}) {
        Testing::tap(Testing::screen_point_of(&toggle->Owner()));
        EXPECT_EQ(toggle->State(), expected);
    }
}

TEST_F(Widgets, APictureFollowsTheLanguageAndASlowLoadDoesNotOvertakeALaterChoice) {
    const auto picture = add<KitTexture>(R"(
        <Object name="Flag"><KitTexture/>
          <LocalizeTexture m_ui_texture="." m_default_texture="Assets/Art/Textures/Avatars/T_Avatar00">
            <m_textures><Entry language="[VZ]German" texture_id="Assets/Art/Textures/Avatars/T_Avatar01.png"/></m_textures>
          </LocalizeTexture>
        </Object>)");
    // No work is finished between the two choices, so the German picture is still to load when
    // English is chosen. English has no entry and falls back to the default, which the late
    // picture must not replace.
    for (const char* language : {"[VZ]German", "[VZ]English"}) Localization::set_language(language);
    Testing::finish_pending_work();
    EXPECT_EQ(picture->MainTexture()->Name(), "T_Avatar00");

    // Chosen alone, German does bring its own picture. This shows that the entry works and that
    // the check above did not pass for want of it.
    Localization::set_language("[VZ]German");
    Testing::finish_pending_work();
    EXPECT_EQ(picture->MainTexture()->Name(), "T_Avatar01");
}

TEST_F(Widgets, TheDebugOverlayShowsItsLinesInOrderAndStartsTheLowestRateAfresh) {
    Clock::make_virtual();
    const auto overlay =
        add<WidgetDebugOverlay>(R"(<Object name="Overlay"><Use template="UI/WidgetDebugOverlay"/></Object>)");
    overlay->toggle_fps_info();
    for (int frame = 0; frame < 150; ++frame) {
        // Each frame lasts exactly 0.02 s on the virtual clock, so all three rates come out at 1 /
        // 0.02 = 50. The 150 frames make three seconds.
        Clock::advance(0.02);
        run_frames();
    }
    EXPECT_EQ(text(), "Fps: 50.00\nAvg: 50.00\nLow: 50.00");

    overlay->toggle_date_time_info();
    // Off and on again clears the lowest rate, which after a single frame has nothing to show yet.
    // The date comes first although it was switched on later: the lines keep a fixed order.
    overlay->toggle_fps_info();
    overlay->toggle_fps_info();
    run_frames();
    EXPECT_TRUE(text().starts_with("Current Date:\n"));
    EXPECT_TRUE(text().ends_with("Low: Waiting"));
}

// Saved at the bottom right, the block stands left of and above that corner, all of it on the screen, whichever corner
// its template holds it at.
TEST_F(Widgets, TheDebugOverlaySavedAtTheBottomRightStaysOnTheScreen) {
    // Saved before an overlay exists, so each one has to pick the corner up when it starts.
    SaveSystem::set_enum(WidgetDebugOverlay::SAVE_KEY_ANCHOR, KitSide::BottomRight);
    for (const char* name : {"UI/WidgetDebugOverlay", "Assets/Prefabs/UI/Debug/WidgetDebugOverlay"}) {
        const auto overlay = add<WidgetDebugOverlay>(fmt::format(R"(<Object><Use template="{}"/></Object>)", name));
        overlay->toggle_date_time_info();
        run_frames(2);
        const auto block = overlay->Owner().get_component_in_children<KitBox>()->ScreenRect();
        EXPECT_EQ(overlay->Pivot(), KitSide::BottomRight) << name;
        // A block without content would pass the checks of the edges too easily, so it has to have
        // some width first.
        EXPECT_GT(block.width, 100) << name;
        EXPECT_GE(block.x, 0) << name;
        EXPECT_GE(block.y, 0) << name;
        EXPECT_LE(block.x + block.width, 540) << name;
        EXPECT_LE(block.y + block.height, 960) << name;
        // Leaves less than 40 between the block and the right edge of the 540 wide screen. A block
        // 200 wide has to start beyond 300.
        EXPECT_GT(block.x, 540 - block.width - 40) << name << ": at the right";
        // Gone before the next template is added, so the two overlays never share the stage.
        overlay->Owner().destroy();
        run_frames();
    }
}

}  // namespace
}  // namespace Trel
