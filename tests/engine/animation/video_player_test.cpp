/*
 * Plays a half-second test film and watches the player's end event and the x of a node inside the
 * film, which travels from 0 to 300. The fixture registers the types and the test content, then
 * counts the end events. Time moves when a test runs frames, so the expected positions follow from
 * the seconds run.
 */
#include "engine/animation/video_player.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/device/folders.h"
#include "engine/render/raster/bitmap.h"
#include "engine/render/window.h"
#include "support/frames.h"

namespace Engine {
namespace {

struct VideoPlayerTest : testing::Test {
    VideoPlayerTest() {
        App::register_types();
        ContentFiles::add_root(Folders::Program() / "test_content");
        player->on_loop_point_event.subscribe([this] { ++ends; });
    }

    float film_x() const { return player->Owner().find_child("Video/Film")->LocalPosition().x; }

    Ref<VideoPlayer> player = SceneObject::create("Player")->add_component<VideoPlayer>();
    int ends = 0;
};

TEST_F(VideoPlayerTest, PausesEndsAndLoops) {
    player->set_clip(Resources::load<VideoClip>("Stage/Film"));
    player->play();
    // Paused at once, the player still gets prepared, but the film does not move.
    player->pause();
    Testing::run_seconds(1);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(film_x(), 0);

    player->play();
    Testing::run_seconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.5);
    EXPECT_NEAR(film_x(), 300, 11);

    player->set_is_looping(true);
    player->play();
    // Two and a half rounds of 0.5 s bring two more ends and leave the film at half its way, 150.
    Testing::run_seconds(1.25);
    EXPECT_EQ(ends, 3);
    EXPECT_NEAR(film_x(), 150, 21);
    // Playing again reuses the child that shows the film instead of adding another.
    EXPECT_EQ(player->Owner().ChildCount(), 1);
}

TEST_F(VideoPlayerTest, IsSeenOnlyThroughItsTexture) {
    Resources::load<Template>("Stage/Cinema")->open_as_scene();
    const auto cinema = Scene::find_component<VideoPlayer>();
    cinema->play();
    Testing::run_seconds(0.25);

    // The texture is 400 units wide and stands 400 above the middle; the film's box has moved 150 to the right.
    const Bitmap screen = Window::capture();
    // Two units make a pixel here, so 150 units are 75 pixels. The point 110 pixels to the right
    // is 220 units out, beyond the texture's half width of 200.
    EXPECT_EQ(screen.row(480 - 200)[270 + 75], to_pixel(Color::from_rgb(0xFFC43D)));
    EXPECT_EQ(screen.row(480 - 200)[270], to_pixel(Color::from_rgb(0x2F8FE8)));
    EXPECT_EQ(screen.row(480 - 200)[270 + 110], to_pixel(Color::from_rgb(0x16233F)));
}

TEST_F(VideoPlayerTest, AMissingClipStillEnds) {
    player->set_clip(Resources::load<VideoClip>("Absent"));
    player->play();
    // Code that waits for the end is not left hanging when there is no clip.
    Testing::run_frames(3);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace Engine
