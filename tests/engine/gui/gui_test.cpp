/*
 * Drives the immediate-mode GUI with simulated pointers and checks which controls react and where
 * they are placed. A panel component calls a test's drawing function on each GUI pass, and the
 * tests then read what that function recorded. Points are given in GUI coordinates, with y growing
 * downwards, and are flipped for the pointer.
 */
#include <gtest/gtest.h>

#include "engine/gui/gui_layout.h"
#include "engine/scene/scene_object.h"
#include "support/pointer.h"

namespace Engine {
namespace {

class Panel : public GuiBehaviour {
public:
    void on_gui() override { m_draw(); }

    // Must be set before the first GUI pass, because calling an empty function throws.
    std::function<void()> m_draw;
};

// The component gets its function before any frame runs. The frames then let it draw once, so the
// controls exist when a test sends its first pointer event.
void show(std::function<void()> draw) {
    SceneObject::create("Panel")->add_component<Panel>()->m_draw = std::move(draw);
    Testing::run_frames();
}

void drag(Vec2 from, Vec2 to) {
    Testing::press(Screen::flip(from));
    Testing::send(InputEvents::Move{Screen::flip(to)});
    Testing::press(Screen::flip(to), false);
}

TEST(Gui, AClickReachesOnlyTheTopmostEnabledControlOnce) {
    std::string clicks;
    show([&] {
        if (Gui::button({0, 0, 200, 200}, "Back")) clicks += 'b';
        if (Gui::button({50, 50, 50, 50}, "Front")) clicks += 'f';
        // Applies to the controls drawn after it. It isn't undone here, yet Back and Front react
        // in later passes, so each pass starts out enabled.
        Gui::set_is_enabled(false);
        if (Gui::button({120, 120, 50, 50}, "Off")) clicks += 'o';
    });
    // The first point lies in Back and Front and goes to Front, which is drawn later. The second
    // hits Back alone. The third hits Off, which is disabled but still keeps the click from Back,
    // and the last hits nothing.
    for (const Vec2 point : {Vec2(70, 70), Vec2(10, 10), Vec2(140, 140), Vec2(300, 300)})
        Testing::tap(Screen::flip(point));
    // Further frames show that a click isn't reported a second time.
    Testing::run_frames(3);
    EXPECT_EQ(clicks, "fb");
}

TEST(Gui, ADragScrollsWithinTheContentAndClicksNothing) {
    Vec2 position{0};
    int clicks = 0;
    show([&] {
        // The caller keeps the position: each pass hands in the last one and stores the new one.
        position = Gui::begin_scroll_view({0, 100, 200, 200}, position, {0, 0, 200, 260});
        clicks += Gui::button({0, 0, 200, 260}, "Long");
        Gui::end_scroll_view();
    });
    drag({50, 280}, {50, 240});
    EXPECT_EQ(position, Vec2(0, 40));
    // A content of 260 in a view of 200 can scroll by 60, so 40 and another 160 stop there.
    drag({50, 280}, {50, 120});
    EXPECT_EQ(position, Vec2(0, 60));
    // Scrolled by 60, the button reaches from 40 to 300 on the screen, so this point is inside it
    // but above the view, which starts at 100.
    Testing::tap(Screen::flip({50, 80}));
    EXPECT_EQ(clicks, 0) << "what has scrolled out of the view takes no click";
}

TEST(Gui, LayoutGroupsPlaceControlsAndScriptsReadThemWithoutTags) {
    show([] {
        GuiStyle rich{.rich_text = true};
        GuiLayout::label("<color=#FF0000>Top</color>", rich);
        GuiLayout::begin_horizontal();
        GuiLayout::space(20);
        GuiLayout::button("Left");
        GuiLayout::button("Right");
        GuiLayout::end_group();
        GuiLayout::label("Bottom");
    });
    // at() throws for a text that isn't found, so a missing control fails the test and is not read
    // out of bounds.
    const auto rect_of = [](const std::string& text) { return ScriptTargets::find_text(text).at(0).rect; };
    EXPECT_EQ(rect_of("Left").Min(), Vec2(20, rect_of("Top").Max().y));
    EXPECT_EQ(rect_of("Right").Min(), Vec2(rect_of("Left").Max().x, rect_of("Left").y));
    // Ending the group returns to the left edge, below the whole row.
    EXPECT_EQ(rect_of("Bottom").Min(), Vec2(0, rect_of("Left").Max().y));
}

}  // namespace
}  // namespace Engine
