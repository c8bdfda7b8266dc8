/*
 * Drives UIScrollableTable through a small table whose loaders and row visuals come from inline
 * markup. A test hands rows to LineTable::update_data, which stores them and asks the layout table
 * to reposition. Over the next frames loaders come from create_loader, and each has its visual
 * built for the row it holds. The tests therefore run frames before they read TableLoaders. A
 * row's height follows from its number, which lets a test tell a loader's own size from the size
 * of its visual.
 */
#include "ui/core/scroll/scrollable_table.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_widget.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_frames;

// The number is identity and sort key in one, so a row's place in the data can be read back from
// the row.
struct Line : ISortable {
    explicit Line(int number) : number(number) {}
    int SortOrder() const override { return number; }
    int sort_int(SortType) const override { return number; }
    std::string sort_string(SortType) const override { return std::to_string(number); }

    int number;
};

class LineVisual : public WidgetTableScrollable {
public:
    Row Data() const override { return m_data; }
    void populate(Row data) override { m_data = std::move(data); }

private:
    Row m_data;
};

/// Its rows are 100 high, and every third is 180.
class LineLoader : public WidgetTableLoader {
protected:
    Ref<WidgetTableScrollable> create_widget_visual(const Row& data) override {
        // The tall rows are 2, 5, 8 and so on: 5 % 3 is 2 and gives 180, 6 % 3 is 0 and gives 100.
        // The cast holds because lines() makes nothing but Line objects.
        const int height = static_cast<const Line&>(*data).number % 3 == 2 ? 180 : 100;
        const auto visual = Template(Markup::parse(fmt::format(R"(<Object name="Visual"><LineVisual/>
                                                      <KitWidget size="400,{}"/></Object>)",
                                                               height),
                                                   "visual.xml"))
                                .instantiate(&Owner())
                                ->get_component<LineVisual>();
        // Filled before it is returned, so the caller gets a visual whose Data() is already set.
        visual->populate(data);
        return visual;
    }
};

class LineTable : public UIScrollableTable {
public:
    const Rows& Data() const override { return m_rows; }
    void update_data(Rows data) override {
        m_rows = std::move(data);
        // The new rows are stored first, so a layout that reads Data() finds them and not the old
        // ones.
        m_table->set_reposition_now();
    }
    // Goes up with each create_loader call and is never set back, so it is compared before a
    // second set of rows is loaded.
    int created = 0;

protected:
    Loader create_loader() override {
        ++created;
        // A loader starts at the height of a plain row. The 180 of a tall one can only come from
        // its visual.
        return Template(Markup::parse(R"(<Object name="Loader" active="false"><KitWidget size="400,100"/>
                                           <LineLoader/></Object>)",
                                      "loader.xml"))
            .instantiate(&m_table->Owner())
            ->get_component<LineLoader>();
    }

private:
    Rows m_rows;
};

ScrollViewLayoutBase::Rows lines(int count) {
    ScrollViewLayoutBase::Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<Line>(i));
    return rows;
}

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        // The markup in this file names these three classes, so they are registered before any of
        // it is instantiated.
        Types::add<LineVisual, LineLoader, LineTable>();
        m_table = stage
                      .add(R"(
            <Object name="Table">
              <LineTable m_scroll_view="View" m_table="Rows" m_table_header="Rows/Header" m_table_footer="Rows/Footer"/>
              <Object name="View">
                <KitPanel size="400,500" clip="true"/>
                <KitScrollView/>
                <Object name="Rows" position="0,250">
                  <KitWidget size="400,0" pivot="Top"/>
                  <KitTable columns="1" resize="true"/>
                  <Object name="Header"><KitWidget size="400,0"/></Object>
                  <Object name="Footer"><KitWidget size="400,0"/></Object>
                </Object>
              </Object>
            </Object>)")
                      ->get_component<LineTable>();
        run_frames();
    }
    // Needs at least one loader, and one that holds a row; neither is checked here.
    int first_row() const { return static_cast<const Line&>(*m_table->TableLoaders().front()->Data()).number; }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Testing::LogCapture log;
    Ref<LineTable> m_table;
};

TEST_F(Table, AShortTableLoadsEachRowOnceAndALongOneOnlyWhatFillsTheView) {
    m_table->update_data(lines(3));
    run_frames(20);
    // Three rows take 100 + 100 + 180 = 380 of the view's 500, so all of them load, and once each.
    EXPECT_EQ(m_table->created, 3);
    EXPECT_EQ(m_table->TableLoaders().size(), 3u);

    m_table->reset();
    m_table->update_data(lines(100));
    run_frames(40);
    const auto live = m_table->TableLoaders().size();
    // Rows 0 to 3 take 480 and leave a gap in the 500 high view. Row 4 brings them to 580, hence
    // at least five.
    EXPECT_GE(live, 5u);
    EXPECT_LE(live, 8u) << "a 500 high view needs at most six rows of 100 beyond the least";
    EXPECT_EQ(first_row(), 0);
    // The front loader holds row 0, so index 2 is the first tall row.
    EXPECT_EQ(m_table->TableLoaders()[2]->UIWidget()->Height(), 180) << "a loader takes its visuals' height";
    EXPECT_TRUE(m_table->get_widget(0));
    EXPECT_FALSE(m_table->get_widget(99));
    EXPECT_EQ(log.Errors().size(), 0u);
}

TEST_F(Table, AnExpiryOutOfViewFinishesAtOnce) {
    m_table->update_data(lines(100));
    run_frames(40);
    const auto last = m_table->TableLoaders().back();
    ASSERT_FALSE(last->IsVisible());
    int finished = 0;
    // Subscribed before expire(), because no frame runs between that call and the checks: the
    // event has to come from within the call.
    last->on_loader_expire_finished_event.subscribe([&](const WidgetTableLoader::Loader&) { ++finished; });
    last->expire();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(last->Data());
}

}  // namespace
}  // namespace Trel
