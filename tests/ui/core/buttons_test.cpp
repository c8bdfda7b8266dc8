/*
 * Taps, presses and clicks the shared button widgets on a test stage and checks which look they
 * show and which events they raise. Plain, ad and cost buttons are judged by their objects' active
 * flags and, for the first two, by static click events. Hold buttons report to HoldHost, a small
 * component whose methods the markup binds by name and which strings the reports together in
 * order. Selection buttons are clicked in turn to show that a selection is exclusive only among
 * buttons under one parent.
 */
#include <gtest/gtest.h>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/ui_button_hold.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_button_selection.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_frames;

/// Writes what its hold button reports.
class HoldHost : public Component {
public:
    // Registers the methods under the names that the hold button's press, held, release and
    // drag_out attributes use, so that the markup can bind them.
    static void describe(TypeInfo<HoldHost>& type) {
        type.base<Component>()
            .method("on_press", &HoldHost::on_press)
            .method("on_hold", &HoldHost::on_hold)
            .method("on_release", &HoldHost::on_release)
            .method("on_drag_out", &HoldHost::on_drag_out);
    }
    void on_press() { heard += "press "; }
    void on_hold() { heard += "hold "; }
    void on_release() { heard += "release "; }
    void on_drag_out() { heard += "out "; }

    std::string heard;
};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override { Types::add<HoldHost>(); }

    // Builds a host with one hold button under it and returns the host, whose text the test reads.
    // The button is kept in m_hold, which the next call replaces.
    Ref<HoldHost> add_hold_button(float duration) {
        const auto host = stage.add(fmt::format(R"(
            <Object name="Host"><HoldHost/>
              <Use template="Common/ButtonHold" name="Hold" hold="{}" press="on_press" held="on_hold"
                   release="on_release" drag_out="on_drag_out"/>
            </Object>)",
                                                duration));
        m_hold = host->find_child("Hold/Default")->get_component<UIButtonHold>();
        return host->get_component<HoldHost>();
    }
    Vec2 HoldPoint() const { return Testing::screen_point_of(&m_hold->Owner()); }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Testing::LogCapture log;
    Ref<UIButtonHold> m_hold;
};

TEST_F(Buttons, ALookWithoutAnUnavailableFormStaysAndARepeatedAvailabilityChangesNothing) {
    const auto button =
        stage.add(R"(<Use template="Common/WidgetButton" name="Go" text="Go"/>)")->get_component<WidgetButton>();
    const auto unavailable = button->Owner().find_child("Unavailable");
    button->set_is_available(false);
    EXPECT_TRUE(unavailable->IsActiveSelf());
    EXPECT_FALSE(button->Owner().find_child("Default")->IsActiveSelf());

    // Hiding the look by hand leaves a mark: if the repeated false refreshed the button, the look
    // would come back.
    unavailable->set_active(false);
    button->set_is_available(false);
    EXPECT_FALSE(unavailable->IsActiveSelf()) << "the same value must not refresh";

    const auto bare = stage
                          .add(R"(<Object name="Bare"><Object name="Look"/>
                                     <WidgetButton m_display_default="Look"/></Object>)")
                          ->get_component<WidgetButton>();
    // With only m_display_default set there is no unavailable look to switch to, so the default
    // one stays and the button does not go blank.
    bare->set_is_available(false);
    EXPECT_TRUE(bare->ShouldShowDefault());
    EXPECT_TRUE(bare->Owner().find_child("Look")->IsActiveSelf());
}

TEST_F(Buttons, AClickReachesTheStaticEventOfItsLook) {
    const auto button =
        stage.add(R"(<Use template="Common/WidgetButton" name="Go" text="Go"/>)")->get_component<WidgetButton>();
    run_frames();
    std::string heard;
    WidgetButtonBase::on_click_event.subscribe([&](const Ref<WidgetButtonBase>&) { heard += "click "; });
    WidgetButtonBase::on_unavailable_click_event.subscribe([&](const Ref<WidgetButtonBase>&) { heard += "no "; });
    // This tap meets the available look and raises the click event; the one after the switch
    // raises only the unavailable event, which gives "click no " in that order.
    Testing::tap(Testing::screen_point_of(&button->Owner()));
    button->set_is_available(false);
    run_frames();
    Testing::tap(Testing::screen_point_of(&button->Owner()));
    EXPECT_EQ(heard, "click no ");
    EXPECT_TRUE(button->has_action("on_click"));
    EXPECT_TRUE(button->contains(button->Owner().find_child("Unavailable")->get_component<KitButton>()));
}

TEST_F(Buttons, AnAdButtonWithoutAVideoSaysSoAndRaisesOnlyItsLoadingEvent) {
    const auto button =
        stage.add(R"(<Use template="Common/WidgetButtonAd" name="Ad"/>)")->get_component<WidgetButtonAd>();
    run_frames();
    // With no video ready, NoVideo takes the place of Default, and a tap on it must not count as a
    // click.
    EXPECT_TRUE(button->ShouldShowNoCache());
    EXPECT_TRUE(button->Owner().find_child("NoVideo")->IsActiveSelf());
    EXPECT_FALSE(button->Owner().find_child("Default")->IsActiveSelf());

    int clicks = 0, loading = 0;
    WidgetButtonBase::on_click_event.subscribe([&](const Ref<WidgetButtonBase>&) { ++clicks; });
    WidgetButtonAd::on_loading_click_event.subscribe([&](const Ref<WidgetButtonAd>&) { ++loading; });
    Testing::tap(Testing::screen_point_of(button->Owner().find_child("NoVideo")));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(loading, 1);
}

TEST_F(Buttons, AnInvalidCostHidesTheCostButton) {
    const auto button =
        stage.add(R"(<Use template="Common/WidgetButtonCost" name="Cost"/>)")->get_component<WidgetButtonCost>();
    // A default CurrencyDelta is no valid cost, and the button hides itself rather than show it.
    button->populate_async(CurrencyDelta(), [] {});
    EXPECT_FALSE(button->Owner().IsActiveSelf());
}

TEST_F(Buttons, AHoldButtonReportsPressHoldReleaseAndDragOut) {
    // A hold of 0 is reported without a frame step between press and release. Two frames are too
    // few for half a second, while eight outlast 0.1 seconds. Dragging out ends the press, so the
    // later release is not reported. Disabling brings a release, and the long run of frames after
    // it shows that no hold follows.
    struct Case {
        float duration;
        std::string steps, heard;
    };
    // p: press, r: release, o: drag out, d: disable, f: a frame
    for (const auto& [duration, steps, heard] : std::vector<Case>{
             {0, "pr", "press hold release "},
             {0.5f, "pffr", "press release "},
             {0.1f, "pffffffffr", "press hold release "},
             {0.5f, "por", "press out "},
             {0.5f, "pdffffffffffffffffffffffffffffffffffff", "press release "},
         }) {
        const auto host = add_hold_button(duration);
        run_frames();
        for (const char step : steps) {
            if (step == 'p') Testing::press(HoldPoint());
            if (step == 'r') Testing::press(HoldPoint(), false);
            if (step == 'o') m_hold->on_drag_out();
            if (step == 'd') m_hold->set_isEnabled(false);
            if (step == 'f') run_frames();
        }
        EXPECT_EQ(host->heard, heard) << steps << " with a hold of " << duration;
        EXPECT_TRUE(UIHelper::has_action(m_hold, "on_press"));
        // Removed, with a frame to take effect, so that the next case does not share the stage
        // with this host.
        host->Owner().destroy();
        run_frames();
    }
}

TEST_F(Buttons, SelectionButtonsFormAGroupUnderOneParent) {
    const auto bar = stage.add(R"(
        <Object name="Bar">
          <Object name="Tabs">
            <Use template="Common/WidgetButtonSelection" name="A" text="A"/>
            <Use template="Common/WidgetButtonSelection" name="B" text="B" behavior="Toggle"/>
          </Object>
          <Use template="Common/WidgetButtonSelection" name="Apart" text="C"/>
        </Object>)");
    const auto button = [&](std::string_view path) {
        return bar->find_child(path)->get_component<WidgetButtonSelection>();
    };
    int changes = 0;
    WidgetButtonSelection::on_widget_button_selection_event.subscribe(
        [&](const Ref<WidgetButtonSelection>&) { ++changes; });

    // The first click selects A and the second changes nothing, so with the click on Apart the
    // count is 2, not 3.
    button("Tabs/A")->on_click();
    button("Tabs/A")->on_click();
    button("Apart")->on_click();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(button("Tabs/A")->Owner().find_child("Selected")->IsActiveSelf());

    // Selecting B deselects A without a second event, so the count rises by one. Apart has another
    // parent and stays selected.
    button("Tabs/B")->on_click();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(button("Tabs/A")->IsSelected());
    EXPECT_TRUE(button("Tabs/A")->Owner().find_child("Available")->IsActiveSelf());
    EXPECT_TRUE(button("Apart")->IsSelected());

    // B has the Toggle behavior, so a second click deselects it, where A stayed selected, and this
    // raises the event too.
    button("Tabs/B")->on_click();
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(button("Tabs/B")->IsSelected());

    // Becoming unavailable drops the selection, and a click cannot bring it back while that lasts.
    button("Apart")->set_is_available(false);
    EXPECT_FALSE(button("Apart")->IsSelected());
    EXPECT_TRUE(button("Apart")->Owner().find_child("Unavailable")->IsActiveSelf());
    button("Apart")->on_click();
    EXPECT_FALSE(button("Apart")->IsSelected());
}

}  // namespace
}  // namespace Trel
