/*
 * Runs screens, popups, input locks, the video and the backdrop on a complete UI root. The fixture
 * brings the UI to its home screen; a test then calls the static managers or sends keys and taps,
 * and reads the managers or the scene. Loads and fades take frames, so a check straight after a
 * call sees the state in between, and one after settle() sees the outcome. Many tests rest on that
 * difference, so a settle() added or removed changes what they prove. After each test the logged
 * errors are counted against m_expected_errors.
 */
#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/device/settings.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_confirmation.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_selection.h"
#include "ui/hud/alerts/widget_alert.h"
#include "ui/hud/video/video_controller.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

// Made from short names here, while the markup in the tests names the same screens by their whole
// prefab path, such as Assets/Prefabs/UI/Screens/TestPlain.prefab for PLAIN.
const ScreenID HOME = ScreenID::from_name("TestHome"), PLAIN = ScreenID::from_name("TestPlain"),
               CORE = ScreenID::from_name("TestCore");
const PopupID MESSAGE = PopupID::from_name("PopupGenericMessage"), OFFLINE = PopupID::from_name("PopupNoInternet");

// Throws after the base class has done its part of the show, so there is already something to take
// back when the failure strikes.
class ThrowingPopup : public PopupBase {
protected:
    void on_show_start() override {
        PopupBase::on_show_start();
        throw std::runtime_error("broken");
    }
};

// Leaves the countdown itself to UIBase and counts how often it reports its end.
class CountingView : public UIBase {
public:
    int completions = 0;

protected:
    void on_timer_complete(const Label&) override { ++completions; }
};

class Views : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before any template is instantiated, and the extra content root is
        // added before a test screen is asked for.
        App::register_types();
        ContentFiles::add_root(Folders::Program() / "test_content");
        Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        finish_first_start();
        UIManager::setup();
        // As the game does, the first screen waits for the preload, the HUD's bars among it.
        finish_pending_work();
        // The home screen is named before the first show, which then opens it with
        // UISource::UIManager as its source.
        ScreenManager::set_home_screen_id(HOME);
        UIManager::show({}, true);
        settle();
    }
    // A stray error fails a test whose own expectations all held, and so does an expected error
    // that never came.
    void TearDown() override {
        EXPECT_EQ(m_log.Errors().size(), m_expected_errors) << testing::PrintToString(m_log.Errors());
    }

    // Loads end first, and then 0.6 s pass for the transitions that follow them. The other way
    // round, a screen that was still loading would be caught in the middle of its fade.
    static void settle() {
        finish_pending_work();
        run_seconds(0.6);
    }
    static void back() {
        hit_key(Key::Escape);
        settle();
    }
    static void open(const ScreenID& screen) {
        ScreenManager::show(screen, {UISource::NavigationButton});
        settle();
    }
    // MESSAGE has settled before OFFLINE opens, so callers get OFFLINE on top and MESSAGE covered
    // beneath it.
    static void open_two_popups() {
        PopupManager::show(MESSAGE, {UISource::NavigationButton, "Title", "Text"});
        settle();
        UIManager::show_no_internet_popup();
        settle();
    }
    void ask(Action<> on_confirm, Action<> on_decline) {
        PopupManager::show_confirmation_popup("Sure?", "Really?", {}, on_confirm, on_decline);
        settle();
    }
    // Taps a button of whichever popup is active, so there must be one. It does not settle: some
    // callers look at the moment just after the tap.
    static void answer(const std::string& button) {
        tap(screen_point_of(PopupManager::get_active()->Owner().find_child("Frame/Body/" + button)));
    }
    // Each callback adds its own letter, so m_answers tells which ones ran, how often and in what
    // order.
    Action<> note(char letter) {
        return [this, letter] { m_answers += letter; };
    }
    float Backdrop() const { return m_root->find_child("Root/Backdrop")->get_component<KitPanel>()->Alpha(); }

    Sandbox m_sandbox;
    LogCapture m_log;
    std::size_t m_expected_errors = 0;
    Ref<SceneObject> m_root;
    std::string m_answers;
};

TEST_F(Views, AWidgetKnowsItsScreenAndABadgeKeepsToItsWhitelist) {
    const Template badge(Markup::parse(R"(
        <Object name="Badge">
          <WidgetAlert m_alert_types="AdvisorNew" m_screen_whitelist="Assets/Prefabs/UI/Screens/TestPlain.prefab"/>
        </Object>)",
                                       "badge.xml"));
    // Hangs under the UI root and not under a screen, so it has to follow the active one: on HOME
    // it stays Invalid although its alert is set.
    const auto outside = badge.instantiate(m_root)->get_component<WidgetAlert>();
    AlertManager::set_active(AlertType::AdvisorNew, 1);
    EXPECT_EQ(outside->AlertType(), AlertType::Invalid);

    open(PLAIN);
    EXPECT_EQ(outside->AlertType(), AlertType::AdvisorNew);
    EXPECT_EQ(outside->FlyoffDepth(), FlyoffDepth::Popup);
    // The same badge below the screen's own object takes the depth of that screen, where the one
    // outside reported Popup.
    const auto inside = badge.instantiate(&ScreenManager::get(PLAIN)->Owner())->get_component<WidgetAlert>();
    EXPECT_EQ(inside->FlyoffDepth(), FlyoffDepth::Screen);

    back();
    EXPECT_EQ(outside->AlertType(), AlertType::Invalid);
}

TEST_F(Views, ScreensCoverOrReplaceEachOtherAndTheBackKeyGoesHome) {
    EXPECT_FALSE(UIManager::IsLoading());
    const auto home = ScreenManager::get(HOME);
    // The stack runs HOME, then HOME and PLAIN, then HOME and CORE, then PLAIN over CORE. PLAIN
    // covers what it finds, while CORE takes the place of PLAIN.
    open(PLAIN);
    EXPECT_TRUE(home->IsTombstoned());
    open(CORE);
    EXPECT_FALSE(ScreenManager::is_on_stack(PLAIN));
    open(PLAIN);
    EXPECT_TRUE(ScreenManager::is_on_stack(CORE));

    // A dismissal goes back one step, to the covered CORE. The back key, pressed on the same stack
    // further down, goes all the way home and takes CORE off as well.
    ScreenManager::get(PLAIN)->on_dismiss_click();
    settle();
    EXPECT_TRUE(ScreenManager::is_active(CORE));
    open(PLAIN);
    back();
    EXPECT_EQ(ScreenManager::get_active(), home);
    EXPECT_FALSE(ScreenManager::is_on_stack(CORE));
    // Coming home keeps the source of the first show; the button that opened the other screens
    // does not replace it.
    EXPECT_EQ(home->ShowSource(), UISource::UIManager);
    EXPECT_EQ(Backdrop(), 0);
}

TEST_F(Views, TheCoveredScreenComesBackOnlyOnceTheTopHasLeft) {
    open(CORE);
    const auto core = ScreenManager::get(CORE);
    open(PLAIN);
    ASSERT_TRUE(core->IsTombstoned());

    const auto plain = ScreenManager::get(PLAIN);
    plain->on_dismiss_click();
    // While the top fades out, the screen under it stays covered: it comes back when the fade has ended.
    for (int frame = 0; frame < 6; ++frame) {
        // Frames are run one by one, as settle() would skip the time in question. The assertion on
        // IsTransitioning fails the test if the fade ever gets too short for six frames, so the
        // loop cannot pass without testing anything.
        run_frames();
        ASSERT_TRUE(plain->IsTransitioning());
        EXPECT_TRUE(core->IsTombstoned()) << "frame " << frame;
    }
    settle();
    EXPECT_FALSE(ScreenManager::is_on_stack(PLAIN));
    EXPECT_FALSE(core->IsTombstoned());
    EXPECT_EQ(ScreenManager::get_active(), core);
}

TEST_F(Views, ALockedViewRefusesTheBackKeyUntilItsRequesterVanishes) {
    open(PLAIN);
    // The lock belongs to this object, so the request can end with it.
    const auto requester = SceneObject::create("Requester");
    UIManager::toggle_ui_input(requester, false);
    back();
    EXPECT_TRUE(ScreenManager::is_active(PLAIN));

    // Nobody toggles the input back on. Deactivating the requester is enough, and the number of
    // requests is back at 0 once frames have run.
    requester->set_active(false);
    settle();
    EXPECT_EQ(ScreenManager::get(PLAIN)->NumDisableInputRequests(), 0);
    back();
    EXPECT_TRUE(ScreenManager::IsHomeScreenActive());
}

TEST_F(Views, PopupsStackOverTheBackdropAndEscapeClosesThemOneByOne) {
    open_two_popups();
    EXPECT_TRUE(PopupManager::is_active(OFFLINE));
    EXPECT_FALSE(PopupManager::is_active(MESSAGE));
    back();
    // Back on top, MESSAGE still has the source of its own show, and the backdrop stays up as long
    // as one popup is left.
    EXPECT_EQ(PopupManager::get(MESSAGE)->ShowSource(), UISource::NavigationButton);
    EXPECT_GT(Backdrop(), 0.5f);
    back();
    EXPECT_FALSE(PopupManager::is_any_active(true));
    EXPECT_EQ(Backdrop(), 0);
    EXPECT_TRUE(ScreenManager::IsHomeScreenActive());
}

TEST_F(Views, ThePopupBeneathReturnsAfterDismissActive) {
    open_two_popups();
    UIManager::dismiss_no_internet_popup();
    settle();
    EXPECT_TRUE(PopupManager::is_active(MESSAGE));
}

TEST_F(Views, ThePopupBeneathReturnsOnceAScreenHasBeenCreated) {
    open_two_popups();
    ScreenManager::show(PLAIN);
    ASSERT_TRUE(ScreenManager::IsInstantiating());
    // Asked for while PLAIN is still being created, CORE is dropped and not queued: it is not
    // instantiated even after everything has settled.
    ScreenManager::show(CORE);
    PopupManager::dismiss_active();
    // With a screen in creation the return of MESSAGE is put off, so it is not active yet. It
    // comes back once the creation has ended.
    EXPECT_FALSE(PopupManager::is_active(MESSAGE));
    settle();
    EXPECT_TRUE(PopupManager::is_active(MESSAGE));
    EXPECT_FALSE(ScreenManager::is_instantiated(CORE));
}

TEST_F(Views, APopupThatClosesDuringASlowScreenLoadIsFollowedByTheOneBeneath) {
    open_two_popups();
    // Holds the prefab of PLAIN back for two seconds, long enough for the popup to fade out while
    // the screen is still loading.
    Settings::set("content.delay", "*TestPlain.prefab");
    Settings::set("content.delay_seconds", "2");
    ScreenManager::show(PLAIN);
    PopupManager::get(OFFLINE)->on_dismiss_click();
    // After one second OFFLINE has gone, PLAIN is still loading and no popup is active. The next
    // 1.5 s make 2.5 in all, past the delay of 2.
    run_seconds(1);
    ASSERT_TRUE(ScreenManager::IsInstantiating());
    EXPECT_FALSE(PopupManager::is_any_active(false));
    run_seconds(1.5);
    settle();
    EXPECT_TRUE(ScreenManager::is_active(PLAIN));
    EXPECT_TRUE(PopupManager::is_active(MESSAGE));
}

TEST_F(Views, TheSparksOfATapStayWhereTheFingerWasUnderAPopupThatOpens) {
    // Loaded beforehand, the popup can open within the two frames that are run after its show.
    PopupManager::preload(MESSAGE);
    settle();
    const auto front = m_root->find_child("Root/Front/TapEffects");
    const auto covered = m_root->find_child("Root/TapEffectsCovered");
    ASSERT_TRUE(front && covered);
    // Gathers active children only, so an effect left inactive under its parent does not count as
    // a spark.
    const auto sparks = [](const Ref<SceneObject>& parent) {
        std::vector<Ref<SceneObject>> active;
        for (const auto& child : parent->Children())
            if (child->IsActiveSelf()) active.push_back(child);
        return active;
    };
    press({100, 700});
    run_frames();
    finish_pending_work();
    ASSERT_EQ(sparks(front).size(), 1u);
    // The world position is kept, not the local one: the spark has to turn up under another parent
    // without moving on the screen.
    const Vec3 where = sparks(front)[0]->Position();
    press({100, 700}, false);
    PopupManager::show(MESSAGE, {UISource::NavigationButton, "Title", "Text"});
    run_frames(2);
    EXPECT_TRUE(sparks(front).empty());
    ASSERT_EQ(sparks(covered).size(), 1u);
    EXPECT_EQ(sparks(covered)[0]->Position(), where);
    // The popup's own taps spark over it.
    press({270, 480});
    run_frames();
    finish_pending_work();
    EXPECT_EQ(sparks(front).size(), 1u);
    press({270, 480}, false);
    settle();
}

TEST_F(Views, ASecondShowJoinsTheCreationInFlight) {
    UIManager::show_no_internet_popup();
    ASSERT_TRUE(PopupManager::IsInstantiating());
    UIManager::show_no_internet_popup();
    settle();
    // One child under Popups shows that the second call made no copy of its own.
    EXPECT_EQ(m_root->find_child("Root/Popups")->ChildCount(), 1);
}

TEST_F(Views, APendingPopupWaitsForThoseCoveredInTheFrameOfTheirShow) {
    // With both preloaded, neither show below has to wait for a load, and OFFLINE covers MESSAGE
    // in the very frame in which MESSAGE was shown.
    PopupManager::preload(MESSAGE);
    PopupManager::preload(OFFLINE);
    settle();
    PopupManager::show(MESSAGE, {"Title", "Text"});
    PopupManager::show(OFFLINE);
    settle();
    // MESSAGE was covered before its own show could run its course. Were it still counted as in
    // transition, the pending popup would wait for it without end.
    EXPECT_FALSE(PopupManager::is_any_transitioning());

    PopupManager::add_pending_popup(OFFLINE, false);
    // Refused while popups are open, the entry stays queued. The two back presses close both, and
    // it then shows without another call, which its source PopupManagerPending tells.
    EXPECT_FALSE(PopupManager::show_pending_popups(UISource::MainStart));
    back();
    back();
    EXPECT_EQ(PopupManager::get(OFFLINE)->ShowSource(), UISource::PopupManagerPending);
}

TEST_F(Views, APendingPopupShowsWithTheArgumentsItWasQueuedWith) {
    // The source stands after the texts here and before them in open_two_popups; it is found in
    // either place.
    PopupManager::add_pending_popup(MESSAGE, false, {"Queued", "Its text", UISource::NavigationButton});
    EXPECT_TRUE(PopupManager::show_pending_popups(UISource::MainStart));
    settle();
    const auto popup = PopupManager::get(MESSAGE);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->ShowSource(), UISource::NavigationButton) << "its own source comes before the showing's";
    const auto labels = popup->Owner().get_components_in_children<KitLabel>(false);
    EXPECT_TRUE(std::ranges::any_of(labels, [](const auto& label) { return label->Text() == "Its text"; }));
    back();

    // Queued again without any, it has none of the last ones.
    PopupManager::add_pending_popup(MESSAGE, false, {"Queued", "Its text"});
    // The later request for the same popup takes the place of the earlier one, arguments included.
    // MESSAGE is then tried without texts and does not come up, yet the entry is used up. The true
    // returned below therefore does not mean that a popup is on the screen.
    PopupManager::add_pending_popup(MESSAGE, false);
    EXPECT_TRUE(PopupManager::show_pending_popups(UISource::MainStart));
    settle();
    EXPECT_FALSE(PopupManager::get(MESSAGE)) << "a message needs its texts";
    EXPECT_FALSE(PopupManager::IsPopupPending());
}

TEST_F(Views, APopupThatThrowsLeavesNeitherStackEntryNorBackdrop) {
    const auto popup = SceneObject::create("Broken", m_root, false)->add_component<ThrowingPopup>();
    popup->show({});
    settle();
    // The exception does not leave show(): it ends up as one error in the log, which TearDown then
    // has to find.
    m_expected_errors = 1;
    EXPECT_FALSE(PopupManager::get_active());
    EXPECT_EQ(Backdrop(), 0);
}

TEST_F(Views, TheDownloadScreenOfALabelOnTheDeviceGoesAtOnceAndCallsBack) {
    // There is nothing to fetch, yet the callback has to run, and only once: two calls would leave
    // "dd".
    ScreenManager::show_loading_dlc("main", note('d'), true);
    settle();
    EXPECT_EQ(m_answers, "d");
    EXPECT_FALSE(ScreenManager::IsLoadingDLCScreenActive());
}

TEST_F(Views, ARestartedCountdownCompletesOnce) {
    const auto view = SceneObject::create("View", m_root)->add_component<CountingView>();
    const UIBase::Label label = SceneObject::create("Time", &view->Owner())->add_component<KitLabel>();
    view->start_timer(label, 5);
    // The second start is for the same label and must not leave a second countdown beside the
    // first, or completions would reach 2.
    view->start_timer(label, 5);
    run_seconds(2);
    EXPECT_EQ(view->completions, 1);
}

TEST_F(Views, AConfirmationRunsOnlyTheCallbackOfItsAnswer) {
    ask(note('y'), note('n'));
    answer("Confirm");
    // The callback waits until the popup has left, so nothing is noted right after the tap. The
    // back key pressed meanwhile must not count as a decline on top of the confirmation.
    EXPECT_EQ(m_answers, "");
    back();
    ask(note('y'), note('n'));
    answer("Decline");
    settle();
    ask(note('y'), note('b'));
    back();
    ask(nullptr, note('!'));
    answer("Confirm");
    settle();
    // The y is from Confirm, the n from Decline and the b from the back key, which counts as a
    // decline. The last question has no callback for Confirm, so it adds nothing, and its "!" must
    // not run instead.
    EXPECT_EQ(m_answers, "ynb");
}

TEST_F(Views, TheBackKeyDeclinesAConfirmationThatStaysOpenOnConfirm) {
    const auto popup = SceneObject::create("Question", m_root, false)->add_component<PopupConfirmation>();
    // A popup made from the class alone stays open on Confirm. The assertion holds that fast,
    // since the test is about this case.
    ASSERT_FALSE(popup->DismissOnConfirm());
    popup->show({"Sure?", note('y'), note('n')});
    settle();
    back();
    EXPECT_EQ(m_answers, "n");
}

TEST_F(Views, ACallbackMayPutAnotherQuestion) {
    // Opens a question from within the answer to another. The old popup, on its way out, must not
    // take the new one or its callbacks along. Each of the two passes ends with one Confirm, which
    // gives "yy".
    const Action<> again = [this] { PopupManager::show_confirmation_popup("Again?", "", {}, note('y'), nullptr); };
    for (const char* button : {"Confirm", "Decline"}) {
        ask(again, again);
        answer(button);
        settle();
        answer("Confirm");
        settle();
    }
    EXPECT_EQ(m_answers, "yy");
}

TEST_F(Views, AVideoHoldsInputUntilItHasFadedAndAMissingOneCompletesAtOnce) {
    Layers::declare("Studio");
    const auto video = Template(Markup::parse(R"(<Use template="UI/VideoController" name="Video"/>)", "video.xml"))
                           .instantiate(m_root)
                           ->get_component<VideoController>();
    const auto home = m_root->get_component_in_children<ScreenBase>();
    std::string heard;
    VideoController::on_video_begin_fade_out_event.subscribe([&](const Ref<VideoController>&) { heard += "fade "; });
    VideoController::on_video_complete_event.subscribe([&](const Ref<VideoController>&) { heard += "end "; });

    // Without a clip there is nothing to fade: the end is reported within the call, no fade is
    // announced, and input is not left locked.
    video->play();
    EXPECT_EQ(heard, "end ");
    EXPECT_FALSE(home->IsInputDisabled());

    video->play(Resources::load<VideoClip>("Stage/Film"));
    // At 0.45 s the fade has begun and input is still held; at 0.6 s the end has been reported and
    // input is free. The lock thus lasts to the end of the fade and not just to its start.
    run_seconds(0.45);
    EXPECT_EQ(heard, "end fade ");
    EXPECT_TRUE(home->IsInputDisabled());
    run_seconds(0.15);
    EXPECT_EQ(heard, "end fade end ");
    EXPECT_FALSE(home->IsInputDisabled());
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(Views, ScreenButtonsFollowTheirScreensAndASiblingsSlowScreenIsNotSentHome) {
    const auto bar = Template(Markup::parse(R"(
        <Object name="Bar">
          <Object name="Plain"><WidgetButtonSelectionScreen m_click_behavior="Toggle"
              m_screen_id="Assets/Prefabs/UI/Screens/TestPlain.prefab"/></Object>
          <Object name="Core"><WidgetButtonSelectionScreen
              m_screen_id="Assets/Prefabs/UI/Screens/TestCore.prefab"/></Object>
          <Object name="Nothing"><WidgetButtonSelectionScreen/></Object>
        </Object>)",
                                            "bar.xml"))
                         .instantiate(m_root);
    // The buttons wait on the game's clock.
    const auto play = [](double seconds) {
        // Pending work is finished before the frames are counted. Then 0.5 s make 30 frames, each
        // with one update of the game clock.
        finish_pending_work();
        for (int frame = 0; frame < seconds * 60; ++frame) {
            run_frames();
            TimeManager::update();
        }
    };
    const auto button = [&](std::string_view name) {
        return bar->find_child(name)->get_component<WidgetButtonSelectionScreen>();
    };
    int changes = 0;
    WidgetButtonSelection::on_widget_button_selection_event.subscribe(
        [&](const Ref<WidgetButtonSelection>&) { ++changes; });
    // Without a screen id the button has nowhere to lead: it is not available, and a click leaves
    // it unselected.
    EXPECT_FALSE(button("Nothing")->IsAvailable());
    button("Nothing")->on_click();
    EXPECT_FALSE(button("Nothing")->IsSelected());

    // Waits longer than the 0.2 s after a change of screen in which clicks are ignored.
    play(0.3);
    button("Plain")->on_click();
    // Selected at the click itself, before the screen has had a frame to open.
    EXPECT_TRUE(button("Plain")->IsSelected());
    play(0.6);
    EXPECT_TRUE(ScreenManager::is_active(PLAIN));
    EXPECT_TRUE(button("Plain")->IsSelected());

    Settings::set("content.delay", "*TestCore.prefab");
    Settings::set("content.delay_seconds", "1");
    // The selection moves to Core at once, while PLAIN stays active as long as CORE is loading.
    // Plain is a toggle that has just gone off, which on its own click would mean going home.
    button("Core")->on_click();
    EXPECT_FALSE(button("Plain")->IsSelected());
    play(0.5);
    EXPECT_TRUE(ScreenManager::is_active(PLAIN)) << "the slow screen's sibling must not walk home under it";
    // Together with the 0.5 s before, this outlasts the delay of one second; the 0.6 s after it
    // are for the transition.
    play(1.5);
    play(0.6);
    EXPECT_TRUE(ScreenManager::is_active(CORE));
    EXPECT_TRUE(button("Core")->IsSelected());
    EXPECT_FALSE(button("Plain")->IsSelected());
    // One event each for the clicks on Plain and Core. The click on Nothing raised none, and Plain
    // losing its selection was not counted separately.
    EXPECT_EQ(changes, 2);

    button("Plain")->on_click();
    button("Plain")->on_click();
    EXPECT_TRUE(button("Plain")->IsSelected()) << "a click within 0.2 s of a change of screen is ignored";
    play(0.6);
    // Now late enough to count, the click switches the toggle off and leads home, past the CORE
    // that PLAIN had covered.
    button("Plain")->on_click();
    play(0.6);
    EXPECT_TRUE(ScreenManager::IsHomeScreenActive());
    EXPECT_FALSE(button("Plain")->IsSelected());
    EXPECT_FALSE(button("Core")->IsSelected());
}

TEST_F(Views, TheLoadingTextGoesOnceAndALinkOpensOfflineOnlyUnchecked) {
    EXPECT_TRUE(SaveSystem::has_key(UIManager::SAVE_KEY_NUMBER_FORMAT, SaveKeyType::Int));
    // Shown twice and never taken back by hand: the text goes by itself, and the second call does
    // not leave it standing.
    UIManager::show_loading_text(true);
    UIManager::show_loading_text(true);
    run_seconds(0.9);
    EXPECT_TRUE(UIManager::IsLoading());
    run_seconds(1);
    EXPECT_FALSE(UIManager::IsLoading()) << "a frame and a second, then the fade";

    std::vector<std::string> opened;
    Device::on_open_url_event.subscribe([&](const std::string& url) { opened.push_back(url); });
    // An empty address is dropped, as the list of opened pages shows. With true the connection is
    // checked first, and as there is none, the popup comes up in place of the page.
    UIManager::open_url("", false);
    UIManager::open_url("https://vorsk.example/help", true);
    settle();
    EXPECT_TRUE(PopupManager::is_active(OFFLINE));
    EXPECT_TRUE(opened.empty());
    UIManager::open_url("https://vorsk.example/help", false);
    EXPECT_EQ(opened, std::vector<std::string>{"https://vorsk.example/help"});
    // A page that ships with the game needs no connection.
    UIManager::open_url("legal/privacy", true);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vorsk.example/help", "legal/privacy"}));
}

// Empty types that stand for two unrelated callers, since the backdrop takes its requester as a
// template argument.
struct Caller {};
struct OtherCaller {};

TEST_F(Views, TheBackdropOutlastsAReleaseByATenthOfASecondAndANewRequestKeepsItUp) {
    UIManager::enable_backdrop<Caller>(BackdropType::Popup, true);
    UIManager::enable_backdrop<Caller>(BackdropType::Popup, true);
    EXPECT_NEAR(Backdrop(), 0.65f, 0.01f);
    UIManager::disable_backdrop<Caller>(BackdropType::Popup);
    // Half of the tenth of a second has passed when the new request arrives, so the hiding that
    // was due has to be called off.
    run_seconds(0.05);
    UIManager::enable_backdrop<OtherCaller>(BackdropType::World, true);
    run_seconds(0.5);
    EXPECT_NEAR(Backdrop(), 0.65f, 0.01f) << "one release of a doubled request, then a new one within the delay";

    UIManager::disable_backdrop<OtherCaller>(BackdropType::World);
    run_seconds(0.05);
    EXPECT_NEAR(Backdrop(), 0.65f, 0.01f);
    run_seconds(0.5);
    // This also shows that requests are not counted: Caller asked twice and released once, and a
    // second one left over would keep the backdrop up.
    EXPECT_EQ(Backdrop(), 0);
}

TEST_F(Views, ATutorialClassHoldsTheBackdropHalfASecondAfterItsRelease) {
    // The pointer is there only for T to be deduced; it is null and never read. The alpha returned
    // is that of 0.4 s after the release. The 0.3 s run afterwards let the backdrop go, so that
    // the next class starts without it.
    const auto after_release = [this]<class T>(T*) {
        UIManager::enable_backdrop<T>(BackdropType::Popup, true);
        UIManager::disable_backdrop<T>(BackdropType::Popup);
        run_seconds(0.4);
        const float alpha = Backdrop();
        run_seconds(0.3);
        return alpha;
    };
    // The tutorials' own class, and a class that it derives from, count as tutorials.
    EXPECT_GT(after_release(static_cast<TutorialBase*>(nullptr)), 0.5f);
    EXPECT_GT(after_release(static_cast<UIBase*>(nullptr)), 0.5f);
    // An ordinary class has only its tenth of a second, so the fade is over by the time the alpha
    // is read.
    EXPECT_EQ(after_release(static_cast<Caller*>(nullptr)), 0);

    // A later release of another class does not shorten a tutorial's delay.
    UIManager::enable_backdrop<TutorialBase>(BackdropType::Tutorial, true);
    UIManager::enable_backdrop<Caller>(BackdropType::Popup, true);
    // The tutorial lets go first and Caller right after it. If the last release decided, the
    // backdrop would be gone at 0.4 s, as it is for Caller alone.
    UIManager::disable_backdrop<TutorialBase>(BackdropType::Tutorial);
    UIManager::disable_backdrop<Caller>(BackdropType::Popup);
    run_seconds(0.4);
    EXPECT_GT(Backdrop(), 0.5f);
    run_seconds(0.3);
    EXPECT_EQ(Backdrop(), 0) << "hidden half a second after the tutorial's release, then faded";
}

}  // namespace
}  // namespace Trel
