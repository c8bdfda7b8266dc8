/*
 * Builds widgets from markup and checks the sizes, positions, texts and sprites they settle on.
 * The root turns the window's size into design units, and anchors, small-window overrides and
 * panels work from that. Some checks follow a change directly, where the result must be there at
 * once; others run frames first, so that layouts and dependent edges can settle. The last tests
 * cover labels, atlas sprites and the errors for unknown names.
 */
#include <gmock/gmock.h>

#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/render/screen.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(KitRoot, FitsTheDesignIntoAnyWindowAndAnchorsFollowAtOnce) {
    const Testing::UIStage stage;
    stage.add(R"(<Object name="V"><KitPanel/><Object name="Bar"><KitWidget fill="10,20,30,_" height="100"/>
      <Object name="Badge"><KitWidget anchor="BottomRight" offset="-4,6" size="40"/></Object></Object></Object>)");
    const auto badge = stage.get<KitWidget>("V/Bar/Badge");

    const struct {
        int width, height;
        Vec2 root;
    } cases[] = {
        {540, 960, {1080, 1920}}, {540, 1200, {1080, 2400}}, {600, 960, {1200, 1920}}, {1600, 900, {1280, 1920}}};
    for (const auto& [width, height, root] : cases) {
        Screen::set_size(width, height);
        EXPECT_EQ(stage.Root()->get_component<KitRoot>()->Size(), root);
        // The bar is inset by 20 at the top and 30 at the right and is 100 high, so its lower
        // right corner lies 30 in and 120 down. The offset of -4,6 and the badge's own 40 make
        // that 30 + 4 + 40 = 74 and 120 - 6 = 114. No frame is run, so the anchors must follow
        // within set_size.
        EXPECT_EQ(badge->bounds_in(*stage.Root()), (Rect{root.x / 2 - 74, root.y / 2 - 114, 40, 40}));
        // The root's top edge lies at 1 in world units for any window, however high the root is in
        // its own.
        EXPECT_NEAR(stage.Root()->transform_point({0, root.y / 2, 0}).y, 1, 1e-5);
    }
}

TEST(KitSmallWindow, PlacesItsObjectOtherwiseWhileTextsAreDrawnLargerAndAsWrittenAgainAfter) {
    const Testing::UIStage stage;
    // The smallest text scale is 0.5. A window of 540 by 960 shows the design at exactly that and
    // counts as normal; 360 by 640 shows it at a third and takes the values written in
    // KitSmallWindow.
    stage.add(R"(<Object name="Small"><KitRoot min_text_scale="0.5"/>
      <Object name="Scaled" scale="0.8,0.8,0.8"><KitWidget size="10"/><KitSmallWindow scale="1,1,1"/></Object>
      <Object name="Box" position="0,50"><KitWidget size="300,80"/><KitSmallWindow size="300,140" position="0,20"/>
        <Object name="Text"><KitLabel fill="0" lines="2" font_size="20" text="a"/><KitSmallWindow lines="3" font_size="26"/></Object>
        <Object name="Name"><KitLabel fill="26,_,26,0" height="46" text="b"/><KitSmallWindow height="46" fill="-10,20,_,-20"/></Object>
        <Object name="Plain"><KitWidget anchor="Top" size="20"/><KitSmallWindow/></Object></Object>
      <Object name="Grid"><KitGrid columns="1" cell="100,40"/><KitSmallWindow cell="100,30"/>
        <Object name="A"><KitWidget size="10"/></Object><Object name="B"><KitWidget size="10"/></Object></Object>
      <Object name="Row"><KitTable columns="0"/><KitSmallWindow columns="1"/>
        <Object name="C"><KitWidget size="10"/></Object><Object name="D"><KitWidget size="10"/></Object></Object></Object>)");
    const auto box = stage.get<KitWidget>("Small/Box");
    const auto label = stage.get<KitLabel>("Small/Box/Text");
    const auto name = stage.get<KitLabel>("Small/Box/Name");

    // The cases go back and forth between the two, so that the written values must return
    // unchanged each time. For Name, the normal box of 300 by 80 gives x = -150 + 26 and a width
    // of 300 - 52. The small one of 300 by 140 gives x = -150 - 10, keeps the right inset of 26
    // for a width of 284, and runs from -70 - 20 up to 70 - 20, which is 140 high.
    const struct {
        int width, height;
        Vec2 size;
        float y;
        int lines;
        Rect name;
        float cell;
        bool stacked;
    } cases[] = {{540, 960, {300, 80}, 50, 2, {-124, -40, 248, 46}, 40, false},
                 {360, 640, {300, 140}, 20, 3, {-160, -90, 284, 140}, 30, true},
                 {1080, 1920, {300, 80}, 50, 2, {-124, -40, 248, 46}, 40, false},
                 {360, 640, {300, 140}, 20, 3, {-160, -90, 284, 140}, 30, true},
                 {540, 960, {300, 80}, 50, 2, {-124, -40, 248, 46}, 40, false}};
    for (const auto& [width, height, size, y, lines, name_rect, cell, stacked] : cases) {
        Screen::set_size(width, height);
        // The grid and the table need a frame to lay out their cells after the change.
        Testing::run_frames(1);
        // A table's cells stand in a row, or one above the other.
        const Vec3 c = stage.get<KitWidget>("Small/Row/C")->Owner().LocalPosition();
        const Vec3 d = stage.get<KitWidget>("Small/Row/D")->Owner().LocalPosition();
        EXPECT_EQ(c.x == d.x, stacked) << width;
        EXPECT_EQ(c.y == d.y, !stacked) << width;
        // A grid's rows stand as far apart as its cells are high.
        EXPECT_EQ(stage.get<KitWidget>("Small/Grid/A")->Owner().LocalPosition().y -
                      stage.get<KitWidget>("Small/Grid/B")->Owner().LocalPosition().y,
                  cell)
            << width;
        EXPECT_EQ(box->Size(), size) << width;
        EXPECT_EQ(box->Owner().LocalPosition().y, y) << width;
        // The flag for the stacked table also marks the cases with a small window, here and for
        // the font size.
        EXPECT_EQ(stage.get<KitWidget>("Small/Scaled")->Owner().LocalScale().x, stacked ? 1.0f : 0.8f) << width;
        EXPECT_EQ(label->MaxLines(), lines) << width;
        EXPECT_EQ(label->FontSize(), stacked ? 26.0f : 20.0f) << width;
        // The edges that the small window holds follow the larger box, the one that it leaves stays as written, and the
        // top, free as written, is free again at the written height.
        EXPECT_EQ(name->bounds_in(box->Owner()), name_rect) << width;
        // A KitSmallWindow with nothing written in it must change nothing.
        EXPECT_EQ(stage.get<KitWidget>("Small/Box/Plain")->Size(), Vec2(20)) << width;
    }
}

TEST(KitRect, KnowsItsStretchedSizeBeforeItIsFirstActive) {
    const Testing::UIStage stage;
    stage.add(
        R"(<Object name="V" active="false"><KitWidget fill="40"/><Object name="Bar"><KitBox fill="10,0"/></Object></Object>)");
    // The parent is 1080 - 80 by 1920 - 80, or 1000 by 1840, and the bar takes another 10 off each
    // side. Nothing here has been active, so the size has to be worked out when it is asked for.
    EXPECT_EQ(stage.get<KitBox>("V/Bar")->Size(), Vec2(980, 1840));
}

TEST(KitRect, EdgesFollowASiblingOrTheirOwnContents) {
    const Testing::UIStage stage;
    // An edge is written as object, side and offset, with 0 for the left side and 1 for the right.
    // The bubble thus reaches 10 beyond its own child on both sides, and After starts 5 to the
    // right of the bubble.
    stage.add(R"(<Object name="V">
      <Object name="Bubble"><KitBox left="Text,0,-10" right="Text,1,10" height="60"/>
        <Object name="Text"><KitLabel text="a"/></Object></Object>
      <Object name="After"><KitWidget left="Bubble,1,5" size="20"/></Object></Object>)");
    const auto label = stage.get<KitLabel>("V/Bubble/Text");
    label->set_text("a longer text");
    // The edges hang on one another, After on the bubble and the bubble on its text, so the new
    // width gets a few frames to pass along.
    Testing::run_frames(5);

    EXPECT_EQ(stage.get<KitBox>("V/Bubble")->Width(), label->Width() + 20);
    // Half the centred text, 10 of the bubble's margin and the offset of 5.
    EXPECT_EQ(stage.get<KitWidget>("V/After")->bounds_in(*stage.Root()).x, label->Size().x / 2 + 15);
}

TEST(KitPanel, ScrollingMovesTheContentsButNotTheClipOrWhatCanBeTouched) {
    const Testing::UIStage stage;
    const auto view = stage.add(R"(<Object name="V"><KitPanel clip="true" fill="0,200,0,0"/>
      <Object name="List"><KitWidget anchor="Top" size="500,3000"/></Object></Object>)");
    const auto panel = view->get_component<KitPanel>();
    const auto list = stage.get<KitWidget>("V/List");
    view->set_local_position({0, 1400, 0});
    // The opposite offset cancels the move, so the clip stays in place while the contents go up.
    // Updating the anchors afterwards must not pull the view back.
    panel->set_clip_offset({0, -1400});
    panel->update_anchors();

    EXPECT_EQ(view->LocalPosition().y, 1400);
    // The inset of 200 units is 100 pixels, so the clip ends at 960 - 100 = 860. The list reaches
    // beyond that but cannot be touched there, as the points at 850 and 870 show.
    EXPECT_NEAR(panel->ScreenRect().Max().y, 860, 0.01);
    EXPECT_TRUE(list->contains_screen_point({270, 850}));
    EXPECT_FALSE(list->contains_screen_point({270, 870}));
    // The list's top began at 760 and has moved up by 1400, which puts its lower end at 760 + 1400
    // - 3000 = -840. The clip ends at -960, so the contents have to come back down by 120.
    EXPECT_EQ(panel->calculate_constrain_offset(*KitWidget::bounds_of_tree(*view, *view)), Vec2(0, -120));
}

TEST(KitLabel, ShowsItselfExactlyWhileItHasTextAndHandsOnItsSecondHalf) {
    const Testing::UIStage stage;
    stage.add(R"(<Object name="V"><Object name="A" active="false"><KitLabel text="x" m_line_break="B"/></Object>
      <Object name="B"><KitLabel/></Object></Object>)");
    const auto first = stage.get<KitLabel>("V/A");
    const auto second = stage.get<KitLabel>("V/B");

    // The label already holds this text, and setting it again must not show an object that was
    // hidden.
    first->set_text("x");
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    first->set_text("Grand Opening Sale");
    EXPECT_TRUE(first->Owner().IsActiveSelf());
    EXPECT_EQ(first->Text(), "Grand Opening");
    EXPECT_EQ(second->Text(), "Sale");
    // A single word has nothing to hand on, so the second label must lose what it still held from
    // the text before.
    first->set_text("Word");
    EXPECT_EQ(second->Text(), "");
    // Sets a text of two words first, so that the empty one has something to clear in both labels.
    first->set_text("Two words");
    first->set_text("");
    EXPECT_EQ(second->Text(), "");
    EXPECT_FALSE(first->Owner().IsActiveSelf());
}

TEST(KitLabel, FollowsTheLanguageAndKeepsItsLookInAClone) {
    const Testing::UIStage stage;
    Localization::merge("KEY,First,Second\nTEST_HELLO,Hello,Hallo");
    Localization::set_language("First");
    const auto shown =
        stage.add(R"(<Object name="L"><KitLabel color="Gold" key="TEST_HELLO" style="Title"/></Object>)");
    const auto hidden = shown->clone(stage.Root());
    // The clone is hidden before the language changes, so it has to catch up when it is shown
    // again.
    hidden->set_active(false);

    Localization::set_language("Second");
    hidden->set_active(true);
    for (const auto& object : {shown, hidden}) {
        const auto label = object->get_component<KitLabel>();
        EXPECT_EQ(label->Text(), "Hallo");
        EXPECT_EQ(label->Color(), Color::from_rgb(0xFFC43D));
        EXPECT_EQ(label->FontSize(), TextStyles::find("Title")->font_size);
        // The width follows the new text, rounded up to a whole unit.
        EXPECT_EQ(label->Width(), std::ceil(label->PrintedSize().x));
    }
}

TEST(KitSprite, TakesSpritesFromItsAtlasByName) {
    const Testing::UIStage stage;
    stage.add(R"(<Object name="S"><KitSprite atlas="Drawing/Atlas" size="10"/></Object>)");
    const auto sprite = stage.get<KitSprite>("S");

    sprite->set_sprite_name("Red");
    // Replaces the written size of 10 by the sprite's own.
    sprite->make_pixel_perfect();
    EXPECT_EQ(sprite->Size(), Vec2(200, 100));
    sprite->set_sprite_name("Frame");
    EXPECT_EQ(sprite->Border().top, 34);
    // An empty name takes the sprite away but leaves the atlas, so another name can still be set.
    sprite->set_sprite_name("");
    EXPECT_FALSE(sprite->Sprite());
    EXPECT_TRUE(sprite->Atlas());
}

TEST(KitWidget, UnknownNamesAreErrorsWithFileAndLine) {
    const Testing::UIStage stage;
    for (const auto* component : {R"(KitLabel key="NOPE")", R"(KitLabel style="NOPE")", R"(KitSprite sprite="NOPE")",
                                  R"(KitSprite sprite="Drawing/Atlas:NOPE")", R"(Camera layers="NOPE")"}) {
        // The line break puts the component on the second line of the markup, which the message
        // must name together with the unknown name.
        EXPECT_THAT([&] { stage.add(fmt::format("<Object name='X'>\n<{}/></Object>", component)); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("test.xml:2"), HasSubstr("NOPE"))));
    }
}

}  // namespace
}  // namespace Engine
