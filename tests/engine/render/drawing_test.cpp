/*
 * Builds small scenes from markup on a stage, composes or captures them, and checks pixels, draw
 * order and how much was rasterised. `Window::capture` gives pixels to look at, while
 * `Window::compose` gives the batches and moves the counters of rasters and layouts that show
 * whether caches were used. The last tests address the camera's conversions, a raster cache of
 * their own and the particle system directly.
 */
#include <gmock/gmock.h>

#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/window.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/ui_stage.h"

namespace Engine {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

/// The colour at a point in design pixels from the middle of a 540 x 960 screen.
Color seen_at(const Bitmap& screen, int x, int y) {
    // Two design pixels make one screen pixel, and y runs upwards: (100, 200) is read at column
    // 320, row 380. The middle is fixed, so this suits only a stage of 540 x 960.
    return screen.color_at(270 + x / 2, 480 - y / 2);
}

int rasterised() {
    return RasterCache::Shared().MadeCount();
}

TEST(Drawing, TheSamplerTakesFewDrawCallsAndIsRasterisedOnceAndOnlyWhenDrawn) {
    const Testing::LogCapture log;
    const Testing::UIStage stage;
    stage.add(R"(<Object name="View"><Use template="Drawing/Sampler"/></Object>)");
    Testing::run_frames(20);
    Window::draw_frame();
    // Neither running frames nor `draw_frame` may rasterise anything here; `compose` is what does.
    EXPECT_EQ(rasterised(), 0);

    EXPECT_LT(Window::compose().batches.size(), 10u);
    const int rasters = rasterised();
    const int layouts = TextLayout::MadeCount();
    // Nothing changed since the first composing, so this one must find every raster and layout
    // already made.
    Window::compose();
    EXPECT_GT(rasters, 50);
    EXPECT_EQ(rasterised(), rasters);
    EXPECT_EQ(TextLayout::MadeCount(), layouts);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(Drawing, OrderIsPanelDepthThenDepthThenHierarchy) {
    const Testing::UIStage stage;
    // The boxes all cover the middle, so the colour there tells which is drawn last. With equal
    // depths that is Blue, the last in the hierarchy.
    stage.add(R"(<Object name="V">
      <Object name="Red"><KitBox color="FF0000"/></Object>
      <Object name="Inline"><KitPanel/><Object name="Green"><KitBox color="00FF00"/></Object></Object>
      <Object name="Blue"><KitBox color="0000FF"/></Object></Object>)");
    const auto top = [] { return seen_at(Window::capture(), 0, 0); };

    EXPECT_EQ(top(), BLUE);
    stage.get<KitBox>("V/Blue")->Owner().set_sibling_index(0);
    EXPECT_EQ(top(), GREEN);
    // The inner panel has the same depth as the outer one, so the depths of the widgets decide
    // between them, and Red's 5 wins.
    stage.get<KitBox>("V/Red")->set_depth(5);
    EXPECT_EQ(top(), RED);
    EXPECT_EQ(KitWidget::FrontToBack().front()->Name(), "Red");
    // A higher panel depth lifts all that the panel holds, whatever the depths inside: Green at 0
    // now covers Red at 5.
    stage.get<KitRect>("V/Inline")->set_depth(1);
    EXPECT_EQ(top(), GREEN);
    // Takes Green away together with the panel, leaving Red over Blue.
    stage.get<KitRect>("V/Inline")->Owner().destroy_now();
    EXPECT_EQ(top(), RED);

    // A layer changed after the order was worked out still counts, an object's own or a whole tree's.
    SceneObject& red = stage.get<KitBox>("V/Red")->Owner();
    red.set_layer(Layers::IGNORE_RAYCAST);
    // On this layer Red is neither drawn nor listed as the front widget.
    EXPECT_EQ(KitWidget::FrontToBack().front()->Name(), "Blue");
    EXPECT_EQ(top(), BLUE);
    red.set_layer(Layers::UI);
    EXPECT_EQ(top(), RED);
    // The parent is `V`, so this takes Blue off the screen as well as Red.
    red.Parent()->set_layer_recursively(Layers::IGNORE_RAYCAST);
    EXPECT_NE(top(), RED);
    EXPECT_NE(top(), BLUE);
}

TEST(Drawing, ARendererFollowsItsRenderQueueAndAnOwnMaterialLeavesTheSharedOneAlone) {
    const Testing::UIStage stage;
    stage.add(R"(<Object name="V">
      <Object name="Effect"><SpriteRenderer sprite="Drawing/Red" material="Drawing/Grey"/></Object>
      <Object name="Box"><KitBox color="00FF00"/></Object></Object>)");
    const auto effect = stage.get<SpriteRenderer>("V/Effect");
    const auto box = stage.get<KitBox>("V/Box");
    const auto shared = effect->SharedMaterial();
    EXPECT_EQ(seen_at(Window::capture(), 0, 0), GREEN);

    // One queue above the box brings the effect to the front. It is set on the renderer's own
    // material; the last check would see the change if it had reached the shared one.
    effect->InstanceMaterial()->set_render_queue(box->RenderQueue() + 1);
    const Color seen = seen_at(Window::capture(), 0, 0);
    // Pure red turned to grey comes out near 0.3, the same in red and green.
    EXPECT_NEAR(seen.r, 0.3, 0.01);
    EXPECT_EQ(seen.r, seen.g);
    EXPECT_EQ(shared->RenderQueue(), -1);
}

TEST(Drawing, PanelsClipAndFadeUprightAndTurnedThings) {
    const Testing::UIStage stage;
    // The clip reaches 100 design pixels to either side. The sprite spans -580 to -20, and the
    // turned box, with half a diagonal of about 283, starts near 17, so both cross an edge of the
    // clip.
    stage.add(R"(<Object name="V"><KitPanel clip="true" size="200" alpha="0.5"/>
      <Object name="Upright" position="-300,0"><KitSprite sprite="Drawing/Red" size="560"/></Object>
      <Object name="Turned" position="300,0" rotation="45"><KitBox color="0000FF" size="400"/></Object></Object>)");
    const Bitmap screen = Window::capture();

    // The points are next to each other on screen: -100 is column 220, the first inside, and -102
    // is 219; 98 is column 319, the last inside, and 100 is 320. Half the alpha over black gives
    // 0.5.
    EXPECT_NEAR(seen_at(screen, -100, 0).r, 0.5, 0.01);
    EXPECT_NEAR(seen_at(screen, 98, 0).b, 0.5, 0.01);
    EXPECT_EQ(seen_at(screen, -102, 0), Color::BLACK);
    EXPECT_EQ(seen_at(screen, 100, 0), Color::BLACK);
}

TEST(Drawing, TilesAndSlicesLeaveNoSeamsAtAnAwkwardScale) {
    // One design pixel is about 0.451 screen pixels here, so the edges of tiles and slices fall
    // between pixels.
    const Testing::UIStage stage(487, 866);
    stage.add(R"(<Object name="V">
      <Object name="Tiles"><KitTexture texture="Drawing/Red" size="1000,300" uv="0.3,0,7,3"/></Object>
      <Object name="Box" position="0.7,400"><KitBox color="FF0000" size="1001,301" radius="33"/></Object>
      <Object name="Sliced" position="0,-400"><KitSprite sprite="Drawing/Red" border="21" size="999,299"/></Object>
    </Object>)");
    const Bitmap screen = Window::capture();

    // The rows are the middles of the three shapes: 433 is half the height, and 400 design pixels
    // are about 180 rows, giving 253 and 613. The narrowest shape covers columns 19 to 468 or so,
    // so the range looked at stays clear of the outer edges, where blending is expected.
    for (const int middle : {253, 433, 613}) {
        for (int y = middle - 60; y < middle + 60; ++y) {
            for (int x = 24; x < 463; ++x) ASSERT_EQ(screen.color_at(x, y), RED) << x << "," << y;
        }
    }
}

TEST(Drawing, AnimationsAndCountersDrawFromTheCache) {
    const Testing::UIStage stage;
    const auto view =
        stage.add(R"(<Object name="V"><KitSprite sprite="Drawing/House"/><KitLabel text="Hi"/></Object>)");
    // The scale goes from 1 to 1.99 in 100 steps, yet at most 15 rasters may be made, so most
    // steps have to draw from a raster made for another scale.
    for (int frame = 0; frame < 100; ++frame) {
        view->set_local_scale(Vec3(1 + static_cast<float>(frame) / 100));
        Window::compose();
    }
    EXPECT_LE(rasterised(), 15);

    for (int count = 0; count < 1000; ++count) {
        view->get_component<KitLabel>()->set_text(std::to_string(count * 37));
        Window::compose();
    }
    // A thousand texts, from "0" to "36963", may bring the total to no more than 66. The glyphs
    // must be shared between the texts for that.
    EXPECT_LE(rasterised(), 15 + 10 * 5 + 1);
}

TEST(Drawing, ARenderedTextureKeepsWhatTheCameraSawEvenOnAStageScaledToNothing) {
    const Testing::UIStage stage;
    const auto studio = stage.add(R"(<Object name="Studio" layer="Studio" scale="0">
      <Object name="Camera"><Camera layers="Studio" target_size="400,100"/></Object>
      <Object name="Model" position="100,0"><SpriteRenderer sprite="Drawing/Red"/></Object></Object>)");
    const auto camera = stage.get<Camera>("Studio/Camera");
    camera->render();
    const auto photo = std::make_shared<RenderTexture>(camera->TargetTexture()->Size());
    // Copied before the studio is destroyed, so the picture does not depend on the camera or its
    // target any more.
    photo->copy_from(*camera->TargetTexture());
    studio->destroy_now();

    stage.add(R"(<Object name="Photo"><KitTexture size="800,200"/></Object>)");
    stage.get<KitTexture>("Photo")->set_main_texture(photo);
    const Bitmap screen = Window::capture();
    EXPECT_EQ(seen_at(screen, 390, 0), RED);
    EXPECT_EQ(seen_at(screen, -10, 0), Color::BLACK);
}

TEST(Camera, ConvertsBetweenWorldAndScreen) {
    const Testing::UIStage stage;
    const auto camera = Camera::Main();
    camera->Owner().set_local_position({1, 0, 0});

    // The camera sits at x = 1, so that point is in the middle, at 270. One world unit is half the
    // height, 480 pixels, and screen y grows upwards, so y = 1 is the top edge, 960.
    EXPECT_EQ(camera->world_to_screen({1, 1, 0}), Vec3(270, 960, 0));
    // From -1 to 1 becomes 0 to 1: (-0.5 + 1) / 2 = 0.25.
    EXPECT_EQ(camera->world_to_viewport({1, -0.5f, 0}), Vec3(0.5f, 0.25f, 0));
    // (510 - 270) / 480 = 0.5 to the right of the camera at 1.
    EXPECT_NEAR(camera->screen_to_world({510, 480, 0}).x, 1.5f, 1e-5);
}

// Found through a hint too: a hint leads to the raster while it is kept, and once the cache has dropped it, to a new
// one.
TEST(RasterCache, StaysBoundedAndKeepsWhatIsInUse) {
    // A cache of its own, so that the count of rasters made starts at nothing.
    RasterCache cache;
    RasterCache::Hint steady_hint, first_large_hint;
    const auto steady = [&] {
        return cache.find({1}, [] { return NewRaster{Bitmap(9, 9, 0xFF0000FF)}; }, steady_hint);
    };
    // The same key as the loop's `{3, frame}` in frame 0. It is asked for first there, so the
    // green bitmap is the one kept and the loop's own request finds it.
    const auto first_large = [&] {
        return cache.find({3, 0}, [] { return NewRaster{Bitmap(500, 500, 0xFF00FF00)}; }, first_large_hint);
    };
    for (std::uint32_t frame = 0; frame < 400; ++frame) {
        cache.begin_frame();
        steady();
        cache.find({2, frame}, [] { return NewRaster{Bitmap(250, 250)}; });
        if (frame == 0) first_large();
        cache.find({3, frame}, [] { return NewRaster{Bitmap(500, 500)}; });
        // A large bitmap takes 1,000,000 bytes at four a pixel, so 400 of them would be far over
        // the limit unless old ones were dropped along the way.
        ASSERT_LT(cache.Bytes(), RasterCache::LARGE_BUDGET_BYTES + (40 << 20));
    }
    const Raster raster = steady();
    // One steady raster, 400 small and 400 large: the steady one was asked for in every frame and
    // so was made just once.
    EXPECT_EQ(cache.MadeCount(), 801);
    EXPECT_EQ(raster.page->bitmap.color_at(raster.area.x + 8, raster.area.y + 8), RED);
    // With no painter to hand it to, what is stale does not pile up.
    EXPECT_EQ(raster.page->stale.size(), 1u);
    const Raster large = first_large();
    // The first large raster had been dropped, so its old hint leads to a second making, one more
    // than before.
    EXPECT_EQ(cache.MadeCount(), 802);
    EXPECT_EQ(large.page->bitmap.color_at(large.area.x + 8, large.area.y + 8), GREEN);
}

TEST(ParticleSystem, WaitsEmitsAndLivesOutAfterAStop) {
    const Testing::UIStage stage;
    stage.add(
        R"(<Object name="P"><ParticleSystem delay="0.5" burst="5" rate="10" loop="true" duration="9" lifetime="2"/></Object>)");
    const auto particles = stage.get<ParticleSystem>("P");

    Testing::run_seconds(0.4);
    EXPECT_EQ(particles->ParticleCount(), 0);
    Testing::run_seconds(1.15);
    // 1.55 seconds in, the system has been emitting for 1.05 after its delay: 5 from the burst and
    // 10 at the rate of 10 a second. None has reached its lifetime of 2.
    EXPECT_EQ(particles->ParticleCount(), 15);
    particles->stop();
    Testing::run_seconds(1.5);
    // Stopping ends the emitting only. The last particle came at about 1.5 seconds and lives until
    // 3.5, so the system still plays at 3.05 and is done by 3.65.
    EXPECT_TRUE(particles->IsPlaying());
    Testing::run_seconds(0.6);
    EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace
}  // namespace Engine
