/*
 * Checks recycling lists, where a handful of cells is moved and refilled to stand for many more
 * rows. Most cases use the fixture's grid of five cells and compare the row numbers shown, the
 * shift of the window within the rows, and the offset of the scroll view. A far jump is finished
 * over several frames, so frames must run before the final window can be read. Later cases put
 * quick-scroll buttons, a screen and a popup around such lists, and the last one checks a single
 * language row on its own.
 */
#include "ui/core/scroll/scroll_view_layout.h"

#include <gtest/gtest.h>

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/spine/text/localization_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/popups/popup_scrollable.h"
#include "ui/core/scroll/screen_scrollable.h"
#include "ui/core/scroll/scrollable_rows.h"
#include "ui/core/scroll/ui_quick_scroll.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_frames;

// The number serves as every sort key and is what the tests read back to tell rows apart.
struct Item : ISortable {
    explicit Item(int number) : number(number) {}
    int SortOrder() const override { return number; }
    int sort_int(SortType) const override { return number; }
    std::string sort_string(SortType) const override { return std::to_string(number); }

    int number;
};

// Does nothing but keep the row it was handed, so a test can ask each cell what it shows.
class ItemCell : public WidgetScrollable {
public:
    Row Data() const override { return m_row; }
    void populate(Row data) override { m_row = std::move(data); }

private:
    Row m_row;
};

// Each call makes new objects, so two rows with the same number from different calls are not equal
// as pointers. Tests that look a row up have to keep the vector they passed in.
ScrollViewLayoutBase::Rows items(int count) {
    ScrollViewLayoutBase::Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<Item>(i));
    return rows;
}

class LayoutGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // The markup below creates cells by type name, so the type is registered first.
        Types::add<ItemCell>();
        // The cells are written out of order on purpose: sorting by name has to put Cell0 first.
        // Each is 100 high in a view of 500, so five fit exactly.
        m_grid = stage
                     .add(R"(
            <Object name="List">
              <ScrollViewLayoutGrid m_scroll_view="View" m_grid="Cells" m_center="Center" m_scroll_speed="4"
                                    m_scroll_dy_min="0.01" m_scroll_dy_max="0.2"/>
              <Object name="Center"/>
              <Object name="View">
                <KitPanel size="400,500" clip="true"/>
                <KitScrollView/>
                <Object name="Cells">
                  <KitGrid cell="400,100" columns="1" automatic="false" sorting="Name"/>
                  <Object name="Cell3"><ItemCell/></Object>
                  <Object name="Cell0"><ItemCell/></Object>
                  <Object name="Cell1"><ItemCell/></Object>
                  <Object name="Cell4"><ItemCell/></Object>
                  <Object name="Cell2"><ItemCell/></Object>
                </Object>
              </Object>
            </Object>)")
                     ->get_component<ScrollViewLayoutGrid>();
        run_frames();
    }
    // Gives -1 for a cell without a row. The cast holds because this grid is filled with Items
    // alone.
    int shown(int cell) const {
        const auto row = m_grid->Widgets().at(cell)->Data();
        return row ? static_cast<const Item&>(*row).number : -1;
    }
    // Lists the cells from first to last with a space after each: "0 1 2 -1 -1 " means three rows
    // and two empty cells. The count of five matches the markup.
    std::string window() const {
        std::string text;
        for (int cell = 0; cell < 5; ++cell) text += std::to_string(shown(cell)) + " ";
        return text;
    }
    float Y() const { return m_grid->ScrollViewTransform()->LocalPosition().y; }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Testing::LogCapture log;
    Ref<ScrollViewLayoutGrid> m_grid;
};

TEST_F(LayoutGrid, CellsAreTakenByNameAndAFarJumpRecyclesAtMostOnceMoreThanTheCellsInAFrame) {
    const auto rows = items(100);
    m_grid->setup(rows);
    EXPECT_EQ(window(), "0 1 2 3 4 ");
    EXPECT_EQ(m_grid->Widgets().front()->Owner().Name(), "Cell0");
    // The limit is the list's height less one row: (100 - 1) × 100 = 9900.
    EXPECT_EQ(m_grid->YMax(), 9900);

    EXPECT_TRUE(m_grid->move_scroll_view_transform(1000, true, true));
    // At most 5 + 1 = 6 cells are recycled in one go, so the jump to 1000 first stops at a shift
    // of 6 and reaches 9 in the frames that follow.
    EXPECT_EQ(m_grid->ShiftIndex(), 6);
    EXPECT_EQ(window(), "6 7 8 9 10 ");
    run_frames(2);
    EXPECT_EQ(m_grid->ShiftIndex(), 9);
    EXPECT_EQ(window(), "9 10 11 12 13 ");
    const float top = m_grid->Widgets().front()->Owner().LocalPosition().y;
    // Four cell heights between first and last show that the moved cells are still in order and
    // evenly spaced.
    EXPECT_FLOAT_EQ(m_grid->Widgets().back()->Owner().LocalPosition().y, top - 400);

    EXPECT_FALSE(m_grid->move_scroll_view_transform(-5000, true, true)) << "past the first row is an end";
    run_frames(2);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(window(), "0 1 2 3 4 ");
}

TEST_F(LayoutGrid, RecyclingShowsNoRowPastTheLastAndAShortListClampsToItsRows) {
    m_grid->setup(items(7));
    EXPECT_FALSE(m_grid->move_scroll_view_transform(5000, true, true));
    run_frames(2);
    // 5000 is pulled back to the limit, (7 - 1) × 100 = 600. The shift ends at 7 - 5 = 2, so the
    // last cell holds row 6 and none runs past the list.
    EXPECT_EQ(Y(), 600);
    EXPECT_EQ(window(), "2 3 4 5 6 ");

    m_grid->rebuild(items(3));
    EXPECT_EQ(m_grid->YMax(), 200);
    EXPECT_EQ(window(), "0 1 2 -1 -1 ");
}

TEST_F(LayoutGrid, FewerRowsReBaseTheWindowNoFurtherThanTheFirstRow) {
    struct Case {
        int from, to;
        float y;
        std::string window;
        int shift;
    };
    // With five cells, a shift of s shows the rows from s to s + 4, so a shift of 3 reads "3 4 5 6
    // 7 ". The other two cases come down to shift 0, and with three rows two cells stay empty.
    for (const auto& [from, to, y, expected, shift] : std::vector<Case>{
             {15, 10, 850, "3 4 5 6 7 ", 3},
             {15, 6, 250, "0 1 2 3 4 ", 0},
             {15, 3, 250, "0 1 2 -1 -1 ", 0},
         }) {
        m_grid->setup(items(from));
        m_grid->move_scroll_view_transform(y, true, true);
        run_frames(2);
        // World positions are compared, since the content under the view may itself move: local
        // offsets may change as long as the first cell stays where the player sees it.
        const float top = m_grid->Widgets().front()->Owner().Position().y;
        m_grid->update_data(items(to));
        run_frames(2);
        EXPECT_EQ(window(), expected) << from << " rows to " << to;
        EXPECT_EQ(m_grid->ShiftIndex(), shift) << from << " rows to " << to;
        // A list shorter than the five cells is not held to this.
        if (to >= 5) {
            EXPECT_FLOAT_EQ(m_grid->Widgets().front()->Owner().Position().y, top) << "the cells stay on screen";
        }
    }
}

TEST_F(LayoutGrid, ASnapToTheLastRowArrivesWithinAFrameAndLinesItUp) {
    const auto rows = items(30);
    m_grid->setup(rows);
    // Lets the grid settle after setup, so that it is not busy when the snap begins.
    run_frames(4);
    EXPECT_EQ(m_grid->ClosestData(), rows.front());
    EXPECT_FALSE(m_grid->IsBusy());

    m_grid->snap_to_data(rows.back());
    // The target counts as the closest row at once, before any frame has run, while the grid stays
    // busy through its settling: still so after two frames, no longer after five.
    EXPECT_EQ(m_grid->ClosestData(), rows.back());
    EXPECT_TRUE(m_grid->IsBusy());
    run_frames(2);
    EXPECT_TRUE(m_grid->IsBusy()) << "three frames of settling";
    run_frames(3);
    EXPECT_FALSE(m_grid->IsBusy());
    EXPECT_NEAR(m_grid->find_widget(rows.back())->ScrollTarget()->Position().y, m_grid->Center()->Position().y,
                ScrollViewLayoutGrid::THRESHOLD + 1);

    m_grid->scroll_to_data(rows[10]);
    // The number of frames depends on the scroll speed. The cap of 600 keeps a scroll that never
    // finishes from hanging the test.
    for (int frame = 0; frame < 600 && m_grid->IsBusy(); ++frame) run_frames();

    EXPECT_EQ(m_grid->ClosestData(), rows[10]);
    EXPECT_EQ(log.Errors().size(), 0u);
}

TEST_F(LayoutGrid, QuickScrollButtonsShowOnlyWhileTheListIsInUse) {
    const auto list = stage.add(R"(<Use template="Common/RecyclingList" name="Quick" size="800,600"/>)");
    const auto quick = list->get_component<UIQuickScroll>();
    const auto top = list->find_child("Top")->get_component<KitWidget>();
    const auto bottom = list->find_child("Bottom")->get_component<KitWidget>();
    const auto grid = list->get_component<ScrollViewLayoutGrid>();
    run_frames(2);
    // Clicked before the list has any rows, so there is no last row to scroll to.
    quick->on_quick_scroll_bottom_click();
    EXPECT_EQ(top->Alpha(), 0) << "an empty list shows neither";
    EXPECT_EQ(bottom->Alpha(), 0);

    grid->setup(items(50));
    const Vec2 middle = Testing::screen_point_of(list);
    Testing::press(middle);
    // Five moves of 15 make a drag of 75 with the pointer still down, and the release below
    // happens at that same point.
    for (int step = 1; step <= 5; ++step) Testing::send(InputEvents::Move{middle - Vec2(0, 15 * step)});
    ASSERT_TRUE(grid->IsDragging());
    run_frames();
    EXPECT_EQ(top->Alpha(), 1) << "the rows of a grid never say that they are in view";
    EXPECT_EQ(bottom->Alpha(), 1);
    Testing::press(middle - Vec2(0, 75), false);
    // The buttons outlast the release for a while; by 3.1 seconds both are gone.
    Testing::run_seconds(3.1);
    EXPECT_EQ(top->Alpha(), 0);
    EXPECT_EQ(bottom->Alpha(), 0);
}

/// Lists one more row at each rebuild.
class Countdown : public ScreenScrollable {
public:
    int built = 0;

protected:
    // The first build gives 20 rows and the second 21, so the size of the list tells which build
    // it holds.
    Rows build_data() override { return items(20 + built++); }
};

TEST_F(LayoutGrid, AScrollableScreenKeepsItsRowsUnlessTheyAreDirtyAndSnapsBackToTheNearest) {
    Types::add<Countdown>();
    const auto screen = stage
                            .add(R"(
        <Object name="Screen"><Countdown m_scroll_view_layout="List"/>
          <Use template="Common/RecyclingList" name="List" size="800,600" top="232">
            <Object name="Cell0"><ItemCell/></Object><Object name="Cell1"><ItemCell/></Object>
            <Object name="Cell2"><ItemCell/></Object><Object name="Cell3"><ItemCell/></Object>
            <Object name="Cell4"><ItemCell/></Object><Object name="Cell5"><ItemCell/></Object></Use>
        </Object>)")
                            ->get_component<Countdown>();
    // The full path is needed because the fixture's own object is also named List.
    const auto grid = stage.Root()->find_child("Screen/List")->get_component<ScrollViewLayoutGrid>();
    screen->refresh();
    run_frames(4);
    EXPECT_EQ(screen->built, 1);
    // Row 7 marks the place that both refreshes below have to come back to.
    grid->snap_to_data(grid->Data()[7]);
    run_frames(8);

    screen->refresh();
    run_frames(8);
    EXPECT_EQ(screen->built, 1);
    EXPECT_EQ(grid->ClosestData(), grid->Data()[7]);

    // A rebuild makes new row objects, so the old row cannot be found again by pointer and the
    // place is kept by its index.
    screen->set_dirty();
    screen->refresh();
    run_frames(8);
    EXPECT_EQ(screen->built, 2);
    EXPECT_EQ(grid->Data().size(), 21u);
    EXPECT_EQ(grid->ClosestData(), grid->Data()[7]) << "the old index, in the new rows";
}

/// Lists one more row each time it is asked.
class GrowingPopup : public PopupScrollable {
public:
    int asked = 0;

protected:
    Rows get_data() override { return items(8 + asked++); }
};

TEST_F(LayoutGrid, AScrollablePopupBuildsItsRowsOnlyWhenItHasNoneOrTheyAreDirty) {
    Types::add<GrowingPopup>();
    const auto popup = stage
                           .add(R"(
        <Object name="Popup"><GrowingPopup m_scroll_view_layout="List"/>
          <Use template="Common/RecyclingList" name="List" size="800,600" top="232">
            <Object name="Cell0"><ItemCell/></Object><Object name="Cell1"><ItemCell/></Object>
            <Object name="Cell2"><ItemCell/></Object></Use>
        </Object>)")
                           ->get_component<GrowingPopup>();
    // The first call builds although it is passed false, because there are no rows yet. The second
    // finds rows and leaves them, and the later call with true forces a new build of 8 + 1 = 9.
    popup->refresh_scrollable_base(false);
    popup->refresh_scrollable_base(false);
    EXPECT_EQ(popup->asked, 1);
    popup->refresh_scrollable_base(true);
    EXPECT_EQ(popup->asked, 2);
    const auto& rows = stage.Root()->find_child("Popup/List")->get_component<ScrollViewLayoutGrid>()->Data();
    ASSERT_EQ(rows.size(), 9u);
    // The list has three cells, so row 1 has a widget and row 8, far below them, has none.
    EXPECT_TRUE(popup->get_widget_scrollable(rows[1]));
    EXPECT_FALSE(popup->get_widget_scrollable(rows[8]));
}

TEST(WidgetScrollableLanguage, HidesForAnotherRowAndStoresThePickBeforeTellingAnyone) {
    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Engine::Device::set_profile({.locale = "en-US"});
    LocalizationManager::load_manager()->setup();
    const auto row =
        stage.add(R"(<Use template="Common/RowLanguage" name="Row"/>)")->get_component<WidgetScrollableLanguage>();
    // An Item is not the kind of data this row understands, so the row hides itself.
    row->populate(std::make_shared<Item>(1));
    EXPECT_FALSE(row->Owner().IsActiveSelf());

    const LanguageDefinition* other = nullptr;
    // Ends with the last language that is not in use. With a single language there is none, and
    // the assertion below stops the test before the pointer is used.
    for (const auto* language : LocalizationManager::Languages())
        if (language->UniqueID() != LocalizationManager::Language()) other = language;
    ASSERT_NE(other, nullptr);
    row->populate(std::make_shared<WidgetScrollableLanguage::WidgetData>(*other));
    EXPECT_TRUE(row->Owner().IsActiveSelf());
    EXPECT_EQ(row->Owner().find_child("Name")->get_component<KitLabel>()->Text(), other->DisplayName());

    std::string stored;
    // The callback ignores its argument and reads the manager instead, which proves that the new
    // language was stored before the event was raised.
    WidgetScrollableLanguage::on_language_selected_event.subscribe(
        [&](const std::string&) { stored = LocalizationManager::Language(); });
    row->on_click();
    EXPECT_EQ(stored, other->UniqueID());

    // The language in use, picked again, is told to the list, but writes no text anew.
    int localized = 0;
    // Subscribed only after the first pick, so the counter sees nothing but what the second click
    // causes.
    Engine::Localization::on_localize_event.subscribe([&] { ++localized; });
    row->on_click();
    EXPECT_EQ(stored, other->UniqueID());
    EXPECT_EQ(localized, 0);
}

}  // namespace
}  // namespace Trel
