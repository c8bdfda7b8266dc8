/*
 * Drives the static TutorialManager over a test home screen and checks when a tutorial shows, how
 * it borrows the widget it points at, and what completes it. The tutorial classes here read their
 * targets and their milestone from static fields, which a test fills before it calls show, since
 * it never holds the instance beforehand. The fixture registers the classes, hands their list to
 * the manager and gathers completions into one string. A test then asks for a tutorial, lets
 * loading and animation run out with settle, and compares the manager's state, the scene tree and
 * the saved flags.
 */
#include "game/guidance/tutorials/tutorial_manager.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/spine/saving/save_system.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_home.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

/// Has a template of its own among the tests' content.
class TutorialTest_00 : public TutorialBase {};
/// Has none.
class TutorialTest_01 : public TutorialBase {};
class TutorialTest_Unnumbered : public TutorialBase {};

/// Points at whatever the test names.
class TutorialTest_02 : public TutorialInteraction {
public:
    // Static, so a test can set it before the tutorial object exists. The value outlives a test,
    // so a test that shows this class has to assign it first; null stands for a missing target.
    static inline Node s_target;

protected:
    Node get_widget_transform() override { return s_target; }
};

/// Points at whatever the test names, with no backdrop, and so leaves the rest of the UI usable.
class TutorialTest_04 : public TutorialInteraction {
public:
    // Separate from the field of TutorialTest_02, so a test that shows both classes has to set
    // both.
    static inline Node s_target;

protected:
    Node get_widget_transform() override { return s_target; }
};

/// Only a text, with no backdrop. Its show does work that is counted, and the test's milestone ends it.
class TutorialTest_05 : public TutorialBase {
public:
    // Raised by the test. It is static, so it can be raised without reaching the instance, even
    // while that is hidden.
    static inline Engine::Event<> s_milestone_event;
    // Counts runs of on_show_start over the whole process; SetUp puts it back to 0 so that one
    // test's shows do not leak into the next.
    static inline int s_show_starts = 0;

protected:
    // Counts after the base class has done its own start. A return from behind a popup must not
    // come through here, which is what the count lets a test check.
    void on_show_start() override {
        TutorialBase::on_show_start();
        ++s_show_starts;
    }
    // Subscribes on top of the base class's listeners; remove_listeners has to undo exactly this,
    // or the static event would keep a handler for a tutorial that is gone.
    void add_listeners() override {
        TutorialBase::add_listeners();
        s_milestone_event.subscribe(this, &TutorialTest_05::on_milestone_listener);
    }
    void remove_listeners() override {
        TutorialBase::remove_listeners();
        s_milestone_event.unsubscribe(this, &TutorialTest_05::on_milestone_listener);
    }

private:
    // Ends the tutorial without a click, hence no real source. The dismissal counts as completion,
    // just as one from the last step does.
    void on_milestone_listener() { dismiss(Source::Invalid); }
};

/// Points at the widgets that the test names.
class TutorialTest_03 : public TutorialInteractionMulti {
public:
    static inline std::vector<Node> s_targets;

protected:
    // Hands over the list as it stands, even when it is too short; judging whether there are
    // enough targets is left to the base class.
    std::optional<std::vector<Node>> get_widget_transforms() override { return s_targets; }
};

namespace {

using namespace Engine;
using namespace Testing;

// Shared ground for the tests that need a real screen: registered types, a home screen to show
// over, and a record of what completed.
class Tutorials : public ::testing::Test {
protected:
    // The types and the manager's list come before the home screen and before any show, since a
    // tutorial is looked up by its type.
    void SetUp() override {
        App::register_types();
        Types::add<TutorialTest_00, TutorialTest_01, TutorialTest_02, TutorialTest_03, TutorialTest_04,
                   TutorialTest_05>();
        TutorialManager::set_tutorial_types({TutorialClass::of<TutorialTest_00>(), TutorialClass::of<TutorialTest_01>(),
                                             TutorialClass::of<TutorialTest_02>(), TutorialClass::of<TutorialTest_03>(),
                                             TutorialClass::of<TutorialTest_04>(),
                                             TutorialClass::of<TutorialTest_05>()});
        TutorialTest_05::s_show_starts = 0;
        m_root = show_test_home();
        // Adds one word per completion, in order. A completion without a tutorial object gets a
        // mark, so showing 00 to its end and then skipping 01 unseen gives "TutorialTest_00
        // TutorialTest_01(skipped) ", with a space after each.
        TutorialManager::on_tutorial_complete_event.subscribe(
            [this](const TutorialManager::Tutorial& tutorial, std::string_view type) {
                m_completed += fmt::format("{}{} ", type, tutorial ? "" : "(skipped)");
            });
    }

    // Loading is finished first, because a tutorial's opening animation can run only once its
    // template is there; the 0.6 seconds then cover the animation, or the closing one after a
    // dismissal.
    static void settle() {
        finish_pending_work();
        run_seconds(0.6);
    }
    // Needs a tutorial on screen, as it dereferences the current one. It taps at the button's
    // place on the screen rather than calling a handler, so anything lying over the button would
    // take the tap and fail the test.
    static void click_next() {
        tap(screen_point_of(TutorialManager::CurrentTutorial()->Owner().find_child("Panel/Next")));
        settle();
    }

    // Members are destroyed in reverse order, so the scene goes before the log capture and the
    // sandbox it ran in.
    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
    std::string m_completed;
};

// The second request is made while the first still loads. It is dropped rather than queued: once
// the first is complete, nothing is active or pending.
TEST_F(Tutorials, OneIsShownAtATimeAndItsLastStepCompletesIt) {
    EXPECT_FALSE(TutorialManager::is_any_recent());
    TutorialManager::show<TutorialTest_00>();
    TutorialManager::show<TutorialTest_01>();
    EXPECT_TRUE(TutorialManager::is_any_active_or_pending());
    // While it loads, no other tutorial can show, but the UI counts as busy only once it is on screen.
    EXPECT_FALSE(TutorialManager::is_any_active());
    EXPECT_FALSE(TutorialManager::is_ui_busy(false));
    settle();
    ASSERT_TRUE(TutorialManager::is_active<TutorialTest_00>());
    EXPECT_TRUE(TutorialManager::has_started<TutorialTest_00>());
    EXPECT_TRUE(TutorialManager::is_ui_busy(false));

    // The same label is read throughout, as the steps change its text in place. Two clicks lead
    // from "Advisors" to "Shop" and the third completes the tutorial, so it has three steps.
    const auto label = TutorialManager::CurrentTutorial()->Owner().find_child("Panel/Label")->get_component<KitLabel>();
    EXPECT_EQ(label->Text(), "Advisors");
    click_next();
    click_next();
    EXPECT_EQ(label->Text(), "Shop");
    // Being on the last step is not enough; the click that leaves it is what completes the
    // tutorial.
    EXPECT_EQ(m_completed, "");
    click_next();
    EXPECT_EQ(m_completed, "TutorialTest_00 ");
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTest_00>());
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    EXPECT_TRUE(TutorialManager::is_any_recent());

    // Once complete it never shows again.
    TutorialManager::show<TutorialTest_00>();
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    // Compared with an empty list instead of asking whether it is empty, so a failure prints the
    // messages that were logged.
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// A failed load has to clear the pending state, or every later tutorial would wait behind it. The
// flag stays unset, so the failed one is not taken for seen.
TEST_F(Tutorials, ATemplateThatFailsToLoadDoesNotBlockTheRest) {
    TutorialManager::show<TutorialTest_01>();
    settle();
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    EXPECT_FALSE(TutorialManager::is_complete<TutorialTest_01>());
    EXPECT_FALSE(m_log.Errors().empty());

    TutorialManager::show<TutorialTest_00>();
    settle();
    EXPECT_TRUE(TutorialManager::is_active<TutorialTest_00>());
}

// Skipping the one on screen closes it with its object at hand, so its entry bears no mark.
// Skipping 01, which is not showing, reports no object, and the second skip adds nothing because
// the flag is already set.
TEST_F(Tutorials, SkippingAndChainsWriteTheFlags) {
    TutorialManager::show<TutorialTest_00>();
    settle();
    TutorialManager::skip<TutorialTest_00>();
    settle();
    TutorialManager::skip<TutorialTest_01>();
    TutorialManager::skip<TutorialTest_01>();
    EXPECT_EQ(m_completed, "TutorialTest_00 TutorialTest_01(skipped) ");
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());

    // A chain that was left before its later step starts again.
    SaveSystem::set_bool(TutorialManager::get_save_key<TutorialTest_01>(), false);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. The call also changes state: finding 01 incomplete, it clears the flag of
    // 00, which the next line sees.
    EXPECT_FALSE((TutorialManager::is_complete<TutorialTest_00, TutorialTest_01>()));
    EXPECT_FALSE(TutorialManager::is_complete<TutorialTest_00>());
    // The key is part of the save format. Flags saved under another key would not be found, and
    // their tutorials would show again.
    EXPECT_EQ(TutorialManager::get_save_key<TutorialTest_00>(), "TutorialManager::TutorialTest_00");
}

TEST_F(Tutorials, ATargetIsLiftedWhileItIsPointedAtAndItsSwitchingOffEndsTheTutorial) {
    const auto screen = ScreenManager::get_active();
    ASSERT_TRUE(screen);
    const UIBase::Node target = SceneObject::create("Target", &screen->Owner());
    // An uneven position, so that the last check can tell a restored place from a default one.
    target->set_local_position({120, -80, 0});
    TutorialTest_02::s_target = target;

    TutorialManager::show<TutorialTest_02>();
    settle();
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    // Lifting means a change of parent: the target hangs under the highlight while it is pointed
    // at.
    EXPECT_EQ(target->Parent(), tutorial->Owner().find_child("Highlight"));

    // Nobody dismisses the tutorial here. It notices by itself that its target is off, and a
    // quarter of a second has to be enough for it to complete and give the target back.
    target->set_active(false);
    run_seconds(0.25);
    EXPECT_EQ(m_completed, "TutorialTest_02 ");
    EXPECT_EQ(target->Parent(), &screen->Owner());
    EXPECT_EQ(target->LocalPosition(), Vec3(120, -80, 0));
}

TEST_F(Tutorials, PuttingATargetBackEndsOnlyTheMovesUnderWay) {
    auto& screen = ScreenManager::get_active()->Owner();
    const UIBase::Node target = SceneObject::create("Target", &screen);
    // Gives the target a child whose tween runs from 0 to 50 up. The flag decides whether the
    // tween is enabled, that is, whether it counts as under way.
    const auto child_with_tween = [&](std::string_view name, bool is_moving) {
        const UIBase::Node child = SceneObject::create(std::string(name), target);
        const auto tween = child->add_component<TweenPosition>();
        tween->from = Vec3(0);
        tween->to = Vec3(0, 50, 0);
        // Far longer than the test runs. The two settles take 1.2 of the 10 seconds, so a child
        // found at 50 was put there by the return of the target and did not get there by itself.
        tween->set_duration(10);
        tween->set_is_enabled(is_moving);
        return child;
    };
    // The one at rest was played back to its start, as a knob that was switched off.
    const UIBase::Node resting = child_with_tween("Resting", false), moving = child_with_tween("Moving", true);
    TutorialTest_02::s_target = target;

    TutorialManager::show<TutorialTest_02>();
    settle();
    ASSERT_TRUE(TutorialManager::CurrentTutorial());
    TutorialManager::dismiss_active();
    settle();
    EXPECT_EQ(target->Parent(), &screen);
    // If disabled tweens were finished too, this one would jump to (0, 50, 0).
    EXPECT_EQ(resting->LocalPosition(), Vec3(0));
    EXPECT_EQ(moving->LocalPosition(), Vec3(0, 50, 0));
}

TEST_F(Tutorials, OneThatLeavesTheUIFreeStepsAsideForAPopupOpenedOverItAndComesBackOnItsTarget) {
    const PopupID message = PopupID::from_name("PopupGenericMessage");
    auto& screen = ScreenManager::get_active()->Owner();
    const UIBase::Node target = SceneObject::create("Target", &screen);
    target->set_local_position({120, -80, 0});
    // One target serves both classes, as the second half of the test shows the one with a
    // backdrop.
    TutorialTest_02::s_target = TutorialTest_04::s_target = target;
    int shows = 0;
    // Counts real shows. Coming back from behind a popup must not raise the event again.
    TutorialBase::on_tutorial_show_event.subscribe([&](const TutorialManager::Tutorial&) { ++shows; });

    // Shown over a popup, it belongs to that one; a second popup over both hides it, and its closing by the back key
    // brings it back, pointing at its target again.
    PopupManager::show(message, {UISource::NavigationButton, "Title", "Text"});
    settle();
    TutorialManager::show<TutorialTest_04>();
    settle();
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    const UIBase::Node highlight = tutorial->Owner().find_child("Highlight");
    EXPECT_EQ(TutorialManager::get_active(), tutorial);
    // Without a backdrop the target is not lifted and keeps its parent; the highlight is just laid
    // over it.
    EXPECT_EQ(target->Parent(), &screen);
    UIManager::show_no_internet_popup();
    settle();
    EXPECT_TRUE(tutorial->IsTombstoned());
    EXPECT_FALSE(highlight->get_component<KitBox>()->IsVisible());
    // The two questions differ for a hidden tutorial: get_active gives the one that is in view,
    // while is_active still holds because the tutorial has not ended.
    EXPECT_FALSE(TutorialManager::get_active());
    EXPECT_TRUE(TutorialManager::is_active<TutorialTest_04>());
    // Moved while the tutorial is hidden, so a highlight that merely reappeared at its old place
    // would fail the comparison below.
    target->set_local_position({-60, 140, 0});
    hit_key(Key::Escape);
    settle();
    // The key closed the upper popup alone; the one that the tutorial was shown over is still
    // there.
    EXPECT_EQ(PopupManager::get_active()->Owner().Name(), "PopupGenericMessage");
    EXPECT_EQ(TutorialManager::get_active(), tutorial);
    EXPECT_TRUE(highlight->IsActiveInHierarchy());
    // Compared as screen points, since the two have different parents and their local positions
    // say nothing about each other. One unit of rounding is allowed.
    EXPECT_NEAR(screen_point_of(highlight).x, screen_point_of(target).x, 1);
    EXPECT_NEAR(screen_point_of(highlight).y, screen_point_of(target).y, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(m_completed, "");

    // Once its own popup is gone too it stays; one with a backdrop stays over whatever comes.
    PopupManager::dismiss_active();
    settle();
    EXPECT_EQ(TutorialManager::get_active(), tutorial);
    // Ending it by hand completes it as well, and frees the manager for the next show.
    TutorialManager::dismiss_active();
    settle();
    EXPECT_EQ(m_completed, "TutorialTest_04 ");
    TutorialManager::show<TutorialTest_02>();
    settle();
    PopupManager::show(message, {UISource::NavigationButton, "Title", "Text"});
    settle();
    ASSERT_TRUE(TutorialManager::get_active());
    EXPECT_TRUE(TutorialManager::is_active<TutorialTest_02>());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// The same stepping aside for a tutorial that has no target, so there is nothing to point at again
// and the return must leave the text and the show count alone.
TEST_F(Tutorials, ATextThatLeavesTheUIFreeStepsAsideForAPopupIsNotShownAgainAndStillHearsWhatEndsIt) {
    const PopupID message = PopupID::from_name("PopupGenericMessage");
    int shows = 0;
    TutorialBase::on_tutorial_show_event.subscribe([&](const TutorialManager::Tutorial&) { ++shows; });
    PopupManager::show(message, {UISource::NavigationButton, "Title", "Text"});
    settle();
    TutorialManager::show<TutorialTest_05>();
    settle();
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    const auto label = tutorial->Owner().find_child("Panel/Label")->get_component<KitLabel>();
    EXPECT_TRUE(label->IsVisible());

    // A popup over it hides it, and the back key that closes that popup brings it back, without a second show.
    UIManager::show_no_internet_popup();
    settle();
    EXPECT_TRUE(tutorial->IsTombstoned());
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(TutorialManager::get_active());
    hit_key(Key::Escape);
    settle();
    EXPECT_EQ(PopupManager::get_active()->Owner().Name(), "PopupGenericMessage");
    EXPECT_EQ(TutorialManager::get_active(), tutorial);
    EXPECT_TRUE(label->IsVisible());
    // The text is the one it had before it was hidden, which a second show could have reset.
    EXPECT_EQ(label->Text(), "Shop");
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(TutorialTest_05::s_show_starts, 1);

    // Hidden again, its milestone still ends it, and the popup over it stays where it was.
    UIManager::show_no_internet_popup();
    settle();
    // Kept to compare identity afterwards: the milestone must end the tutorial beneath without
    // closing or replacing the popup on top.
    const auto cover = PopupManager::get_active();
    ASSERT_TRUE(tutorial->IsTombstoned());
    // Hiding must leave the listeners in place. Were they removed with the view, this event would
    // go unheard and the tutorial would stay pending.
    TutorialTest_05::s_milestone_event.raise();
    settle();
    EXPECT_EQ(m_completed, "TutorialTest_05 ");
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    EXPECT_EQ(PopupManager::get_active(), cover);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// A missing target counts as completion, not as a failed load: the flag is set and the manager is
// free again.
TEST_F(Tutorials, OneWhoseTargetIsMissingIsDismissedAndComplete) {
    TutorialTest_02::s_target = nullptr;
    TutorialManager::show<TutorialTest_02>();
    settle();
    EXPECT_EQ(m_completed, "TutorialTest_02 ");
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTest_02>());
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
}

TEST(TutorialManagerTrel, AFestivalResetRearmsTheFestivalTutorialsThatAreNotShownOut) {
    Sandbox sandbox;
    App::register_types();
    // Static, because the registrations are plain function pointers. A lambda turned into one
    // cannot capture a local, yet may use a static.
    static std::string s_registered;
    const auto entry = [](std::string_view name, void (*registration)()) {
        // Both entries share one typeid, which does no harm here as the test addresses them by
        // name.
        return TutorialClass{typeid(TutorialTest_00), name, registration, nullptr};
    };
    TutorialManager::set_tutorial_types({entry("TutorialFestival_00", [] { s_registered += "00 "; }),
                                         entry("TutorialFestival_01", [] { s_registered += "01 "; })});
    const auto set_both = [] {
        for (const std::string_view name : {"TutorialFestival_00", "TutorialFestival_01"})
            SaveSystem::set_bool(TutorialManager::get_save_key(name), true);
    };
    // One digit for each tutorial, 00 first, with 1 for complete: "01" means that 00 is armed
    // again and 01 is still complete.
    const auto flags = [] {
        return fmt::format("{}{}", TutorialManager::is_complete("TutorialFestival_00") ? 1 : 0,
                           TutorialManager::is_complete("TutorialFestival_01") ? 1 : 0);
    };

    set_both();
    for (const WorldType world : {WorldType::Main, WorldType::Invalid}) {
        TutorialManagerTrel::reset_world(world);
        EXPECT_EQ(flags(), "11") << Engine::enum_name(world);
    }
    EXPECT_EQ(s_registered, "");
    // One below the limit. At 2 shows both flags are cleared and both registrations run, in the
    // order of the list; at 3, below, 01 counts as shown out and keeps its flag.
    SaveSystem::set_int(TutorialManagerTrel::SAVE_KEY_FESTIVAL_01_SHOW_COUNT, 2);
    TutorialManagerTrel::reset_world(WorldType::F00);
    EXPECT_EQ(flags(), "00");
    EXPECT_EQ(s_registered, "00 01 ");

    // The reset before cleared both flags, so they are set again to make the next clearing
    // visible.
    set_both();
    SaveSystem::set_int(TutorialManagerTrel::SAVE_KEY_FESTIVAL_01_SHOW_COUNT, 3);
    TutorialManagerTrel::reset_world(WorldType::F00);
    EXPECT_EQ(flags(), "01");
}

TEST_F(Tutorials, SeveralTargetsAreLiftedTogetherAndTooFewEndTheTutorial) {
    auto& screen = ScreenManager::get_active()->Owner();
    const UIBase::Node first = SceneObject::create("First", &screen), second = SceneObject::create("Second", &screen);
    TutorialTest_03::s_targets = {first, second};
    TutorialManager::show<TutorialTest_03>();
    settle();
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    // With two targets the lifted ones hang under the container named for that number.
    EXPECT_EQ(second->Parent(), tutorial->Owner().find_child("Two"));
    TutorialManager::dismiss_active();
    settle();
    EXPECT_EQ(first->Parent(), &screen);
    EXPECT_EQ(second->Parent(), &screen);

    // The dismissal above saved the flag, and a complete tutorial does not show again, so it is
    // cleared for the second round.
    SaveSystem::set_bool(TutorialManager::get_save_key<TutorialTest_03>(), false);
    // One target is too few. The tutorial ends by itself, and the single widget must still be
    // found under its own parent.
    TutorialTest_03::s_targets = {first};
    TutorialManager::show<TutorialTest_03>();
    settle();
    EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    EXPECT_EQ(first->Parent(), &screen);
}

// The chain is the part before the underscore and the index the number after it, so "03" gives 3.
// A tail that is no number gives -1 and logs an error on each call, hence two errors for two
// calls.
TEST_F(Tutorials, ChainNamesAndIndexes) {
    EXPECT_EQ(TutorialManager::get_chain_name("TutorialIntro_03"), "TutorialIntro");
    EXPECT_EQ(TutorialManager::get_index_in_chain("TutorialIntro_03"), 3);
    EXPECT_EQ(TutorialManager::get_index_in_chain("TutorialTest_Unnumbered"), -1);
    EXPECT_EQ(TutorialManager::get_index_in_chain("TutorialTest_Unnumbered"), -1);
    EXPECT_EQ(m_log.Errors().size(), 2u);
}

// Completion is read from the save by name, so it can be true for a name that the manager's list
// does not hold.
TEST_F(Tutorials, OneNotInTheListIsNeitherStartedNorCompleteUntilItsFlagIsSaved) {
    EXPECT_FALSE(TutorialManager::has_started("TutorialNewPlayer_00"));
    EXPECT_FALSE(TutorialManager::is_complete("TutorialNewPlayer_00"));
    SaveSystem::set_bool(TutorialManager::get_save_key("TutorialNewPlayer_00"), true);
    EXPECT_TRUE(TutorialManager::is_complete("TutorialNewPlayer_00"));
    EXPECT_FALSE(TutorialManager::has_started<TutorialTest_00>());
}

}  // namespace
}  // namespace Trel
