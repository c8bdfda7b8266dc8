/*
 * Plays tweens, scrolling and layouts on a staged scene for set stretches of time and compares the
 * positions, momenta and event counts they leave. Input goes in as pointer events or as direct
 * calls on the view, frames are then run, and the results are read from the objects. The scrolling
 * tests share a fixture with one list; the others build their own small scene from markup.
 */
#include <gtest/gtest.h>

#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_label.h"
#include "support/pointer.h"
#include "support/ui_stage.h"

namespace {

using namespace Engine;
using namespace Testing;

TEST(KitTweener, WaitsPlaysPausesFinishesOnceAndPlaysBack) {
    UIStage stage;
    const auto tween = stage.add(R"(<Object name="A"><TweenPosition delay="0.5" from="10,0" to="110,0"/></Object>)")
                           ->get_component<TweenPosition>();
    int finishes = 0;
    tween->onFinished.emplace_back([&] { ++finishes; });
    run_seconds(0.25);
    EXPECT_EQ(tween->Value().x, 10);
    // One second has now passed: half went to the delay and half to a tween of one second, so x is
    // 10 + 0.5 * 100 = 60. Switched off, it must hold that value through the next second.
    run_seconds(0.75);
    tween->set_is_enabled(false);
    run_seconds(1);
    EXPECT_NEAR(tween->Value().x, 60, 0.1);

    tween->set_delay(0);
    tween->set_is_enabled(true);
    run_seconds(0.5);
    EXPECT_EQ(tween->Value().x, 110);
    EXPECT_FALSE(tween->IsEnabled());
    run_seconds(1);
    EXPECT_EQ(finishes, 1);

    // A quarter of the way back from 110 is 85. The reset then goes to the start value although
    // the tween was running backwards and its object is inactive.
    tween->play_reverse();
    run_seconds(0.25);
    EXPECT_NEAR(tween->Value().x, 85, 0.1);
    tween->Owner().set_active(false);
    tween->reset_to_beginning();
    EXPECT_EQ(tween->Value().x, 10);
}

TEST(KitTweener, LoopsAndTurnsAroundEvenInALongFrame) {
    UIStage stage;
    stage.add(R"(<Object name="A"><TweenScale style="Loop"/><TweenRotation style="PingPong" to="90"/></Object>)");
    // In 3.25 rounds the loop starts over three times and stands at 0.25. The ping-pong has turned
    // at 1, 2 and 3 and is on its way down, at 0.75; one second later it has touched 0 and climbed
    // to 0.25.
    Scene::run_frame(3.25);
    EXPECT_FLOAT_EQ(stage.get<TweenScale>("A")->Factor(), 0.25f);
    EXPECT_FLOAT_EQ(stage.get<TweenRotation>("A")->Factor(), 0.75f);
    Scene::run_frame(1);
    EXPECT_FLOAT_EQ(stage.get<TweenRotation>("A")->Factor(), 0.25f);
}

TEST(KitTweener, BeginsFromTheCurrentValue) {
    UIStage stage;
    const auto object = stage.add(R"(<Object name="A"><KitWidget alpha="0.5"/></Object>)");
    const auto tween = tween_to<TweenAlpha>(*object, 1, 0.0f);
    run_seconds(0.5);
    EXPECT_NEAR(tween->Value(), 0.25, 0.001);
    // The same component is used again rather than a second one added, and a duration of 0 puts it
    // at its end and switches it off at once.
    EXPECT_EQ(tween_to<TweenAlpha>(*object, 0, 1.0f), tween);
    EXPECT_EQ(tween->Value(), 1);
    EXPECT_FALSE(tween->IsEnabled());
}

/// 2000 high in a view of 800: it scrolls from 0 to 1200. One world unit is 960.
class KitScrolling : public ::testing::Test {
protected:
    KitScrolling() {
        stage.add(R"(<Use template="Common/ScrollList" name="List" spacing="0" padding="0">
                       <Object name="A"><KitWidget size="1000"/></Object><Object name="B"><KitWidget size="1000"/></Object>
                     </Use>)");
        view = stage.get<KitScrollView>("List/View");
        run_frames(2);
    }

    float Y() const { return view->Owner().LocalPosition().y; }

    // Declared before the view, so that the reference is let go before the stage is destroyed.
    UIStage stage;
    Ref<KitScrollView> view;
};

TEST_F(KitScrolling, AFlickGlidesOnAndStopsOnceWithTheClipInPlace) {
    const Rect clip = view->Panel()->ScreenRect();
    int stops = 0;
    view->on_stopped_moving_event.subscribe([&] { ++stops; });
    press({270, 400});
    // Five moves of 15 pixels make 75, and a pixel is two units here, hence the 150 below.
    for (int step = 1; step <= 5; ++step) send(InputEvents::Move{{270, 400 + 15 * step}});
    EXPECT_TRUE(view->IsDragging());
    EXPECT_NEAR(Y(), 150, 0.1);
    press({270, 475}, false);
    run_seconds(3);

    EXPECT_GT(Y(), 400);
    EXPECT_EQ(view->Momentum(), Vec3(0));
    EXPECT_EQ(stops, 1);
    // The view's own position has moved, so its clip must have been shifted back by as much to
    // stay where it was on the screen.
    EXPECT_NEAR(view->Panel()->ScreenRect().y, clip.y, 0.01);
}

TEST_F(KitScrolling, ADragOutlivesTheHidingOfWhatItBeganOnButNotItsEnd) {
    const auto row = stage.Root()->find_child("List/View/Rows/A");
    const auto relay = SceneObject::create("Relay", row);
    relay->add_component<KitDragScrollView>();
    press({270, 400});
    send(InputEvents::Move{{270, 420}});
    relay->set_active(false);
    // The 30 pixels moved after the relay was hidden still count: 50 pixels in all give 100 units.
    // Destroying the relay is what ends the drag.
    send(InputEvents::Move{{270, 450}});
    EXPECT_NEAR(Y(), 100, 0.1);
    relay->destroy_now();
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(KitScrolling, TheWheelAndTheResetsKeepToTheEndsAndShrunkenContentIsFollowed) {
    send(InputEvents::Move{{270, 480}});
    send(InputEvents::Wheel{{0, -1}});
    run_seconds(1);
    EXPECT_NEAR(Y(), 240, 0.1);
    // Nine notches at 240 each would go far beyond the start, so the view has to stop at 0.
    send(InputEvents::Wheel{{0, 9}});
    run_seconds(1);
    EXPECT_NEAR(Y(), 0, 0.1);

    view->ResetPositionToEnd();
    EXPECT_NEAR(Y(), 1200, 0.1);
    // Without B the content is 1000 high, which leaves 1000 - 800 = 200 to scroll; a view standing
    // at 1200 must come back to that.
    stage.Root()->find_child("List/View/Rows/B")->set_active(false);
    run_frames(2);
    EXPECT_NEAR(Y(), 200, 0.1);
}

TEST_F(KitScrolling, TheClampStopsMovesDeadButNotSprings) {
    view->set_y_clamp(-50, 30);
    view->set_momentum({0, 0.5f, 0});
    run_frames();
    EXPECT_EQ(Y(), 30);
    EXPECT_EQ(view->Momentum().y, 0);
    view->move_relative({0, -500, 0});
    run_seconds(1);
    EXPECT_EQ(Y(), -50);

    // A spring may pass the clamp: it reaches 300 although the upper limit is 30, and the clip
    // follows with the opposite offset.
    SpringPanel::begin(view->Owner(), {0, 300, 0}, 16);
    run_seconds(1);
    EXPECT_EQ(Y(), 300);
    EXPECT_NEAR(view->Panel()->ClipOffset().y, -300, 0.01);
}

TEST_F(KitScrolling, MomentumHasTwoRegimesAndATinyStepStopsItOncePerPress) {
    view->press(true);
    view->set_momentum({0, 0.1f, 0});
    view->drag({0, 0.01f, 0}, 1);
    EXPECT_FLOAT_EQ(view->Momentum().y, 0.1f + 0.01f * 0.01f * 30 * 0.25f);
    // The first tiny step of a press clears the momentum. The second, after the momentum is set
    // again, is added like any other step, with the factors of the slower regime: 0.01 + 0.00039.
    view->drag({0, 0.001f, 0}, 1);
    EXPECT_EQ(view->Momentum().y, 0);
    view->set_momentum({0, 0.01f, 0});
    view->drag({0, 0.001f, 0}, 1);
    EXPECT_FLOAT_EQ(view->Momentum().y, 0.01f + 0.001f * 0.02f * 30 * 0.65f);
}

TEST(KitGrid, StacksByTheSignOfItsCellsInTheOrderOfTheirNames) {
    UIStage stage;
    const auto grid = stage.add(R"(<Object name="G"><KitGrid cell="10,-100" sorting="Name" automatic="false"/>
        <Object name="C"/><Object name="B" active="false"/><Object name="A" position="5,5"/></Object>)");
    run_frames();
    EXPECT_EQ(grid->find_child("A")->LocalPosition(), Vec3(5, 5, 0));
    // With automatic="false", A keeps its written place until this call. The negative cell height
    // stacks upwards, and the inactive B takes no cell, so C comes second, at 100.
    grid->get_component<KitGrid>()->reposition();
    EXPECT_EQ(grid->find_child("A")->LocalPosition(), Vec3(0));
    EXPECT_EQ(grid->find_child("C")->LocalPosition(), Vec3(0, 100, 0));
}

TEST(KitTable, FollowsItsCellsAndThoseOfATableInsideItWithinTheFrame) {
    UIStage stage;
    const auto table = stage.add(R"(<Object name="T"><KitTable spacing="10"/>
        <Object name="Inner"><KitWidget/><KitTable resize="true"/><Object name="A"><KitWidget size="100"/></Object></Object>
        <Object name="Empty"><KitLabel/></Object>
        <Object name="Last"><KitWidget size="40"/></Object></Object>)");
    int layouts = 0;
    table->get_component<KitTable>()->on_reposition_event.subscribe([&] { ++layouts; });
    run_frames();
    // 130 is Inner's 100, one gap of 10 and half of Last's 40, as a position is the middle of the
    // widget. The label without text adds neither height nor a gap.
    EXPECT_EQ(table->find_child("Last")->LocalPosition().y, -130);

    // The count starts again here, so that it shows the inner table's growth costing the outer one
    // a single layout, with none in the frames after.
    layouts = 0;
    stage.get<KitWidget>("T/Inner/A")->set_height(300);
    run_frames();
    EXPECT_EQ(table->find_child("Last")->LocalPosition().y, -330);
    run_frames(5);
    EXPECT_EQ(layouts, 1);
}

}  // namespace
