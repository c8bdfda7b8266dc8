#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/picture.h"
#include "engine/render/raster/bitmap.h"
#include "engine/render/raster/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Engine {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

/// A window on SDL's dummy driver, which has pixels but no display.
class WindowFrames : public testing::Test {
protected:
    WindowFrames() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Window::open({.title = "Frames", .width = 540, .height = 960});
    }
    ~WindowFrames() override {
        Window::close();
        unsetenv("SDL_VIDEODRIVER");
    }

    /// How many of `count` frames the window showed.
    static std::int64_t shown_of(int count) {
        const std::int64_t before = Window::FramesShown();
        for (int frame = 0; frame < count; ++frame) {
            Testing::run_frames(1);
            Window::draw_frame();
        }
        return Window::FramesShown() - before;
    }

    const Testing::UIStage stage;
};

TEST_F(WindowFrames, AFrameIsShownOnlyWhenItLooksOtherwiseOrTheWindowLostItsPixels) {
    const auto box = stage.add(R"(<Object name="Box"><KitBox color="FF0000"/></Object>)");
    EXPECT_EQ(shown_of(10), 1);

    box->get_component<KitBox>()->set_color(GREEN);
    EXPECT_EQ(shown_of(10), 1);
    box->set_local_position({40, 0, 0});
    EXPECT_EQ(shown_of(10), 1);

    // A label that appears brings new glyphs onto a page of rasters that the window already shows.
    stage.add(R"(<Object name="Text"><KitLabel text="Still" font_size="40"/></Object>)");
    EXPECT_EQ(shown_of(10), 1);

    Window::show_next_frame();
    EXPECT_EQ(shown_of(10), 1);
    box->set_local_position({40, 0, 0});
    EXPECT_EQ(shown_of(10), 0);
}

TEST_F(WindowFrames, WhatMovesIsShownEveryFrameAndAScreenshotTakesTheSceneAsItIs) {
    const auto box = stage.add(R"(<Object name="Box"><KitBox color="FF0000"/></Object>)");
    EXPECT_EQ(shown_of(3), 1);
    std::int64_t moved = 0;
    for (int step = 1; step <= 10; ++step) {
        box->set_local_position({static_cast<float>(step * 4), 0, 0});
        moved += shown_of(1);
    }
    EXPECT_EQ(moved, 10);

    EXPECT_EQ(shown_of(5), 0);
    box->get_component<KitBox>()->set_color(GREEN);
    EXPECT_EQ(Window::capture().color_at(270 + 20, 480), GREEN);
    box->get_component<KitBox>()->set_color(RED);
    EXPECT_EQ(Window::capture().color_at(270 + 20, 480), RED);
    EXPECT_EQ(shown_of(5), 0);
}

TEST_F(WindowFrames, LookingAheadLeavesTheNextFrameAsItWouldHaveBeen) {
    const auto texture = std::make_shared<Texture>(Picture::from_svg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/></svg>)"));
    // A picture that has just come, and grows before the frame after the look ahead: the sizes of the rasters that
    // frame draws from, and the colour at its middle.
    const auto next_frame = [&](bool looks_ahead) {
        const auto object = stage.add(R"(<Object name="Picture"><KitTexture size="100,100"/></Object>)");
        const auto widget = object->get_component<KitTexture>();
        widget->set_main_texture(texture);
        Testing::run_frames(1);
        if (looks_ahead) Window::look_ahead();
        widget->set_size({160, 160});
        Testing::run_frames(1);
        std::vector<Vec2> sizes;
        for (const Quad& quad : Window::compose().quads) sizes.push_back(quad.texels.Size());
        const Color middle = Window::capture().color_at(270, 480);
        object->destroy_now();
        return std::pair(sizes, middle);
    };
    const auto ahead = next_frame(true);
    EXPECT_EQ(ahead, next_frame(false));
    EXPECT_EQ(ahead.second, RED);
}

}  // namespace
}  // namespace Engine
