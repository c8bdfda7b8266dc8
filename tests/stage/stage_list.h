#pragma once

#include "ui/core/scroll/scroll_view_layout.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_selection.h"

namespace Testing {

/// A row of the stage's order list.
class StageOrder : public Trel::ISortable {
public:
    explicit StageOrder(int number) : m_number(number) {}

    int Number() const { return m_number; }
    int SortOrder() const override { return m_number; }
    int sort_int(Trel::SortType) const override { return m_number; }
    std::string sort_string(Trel::SortType) const override { return std::to_string(m_number); }

private:
    int m_number;
};

/// Shows an order's number and what it asks for.
class StageOrderRow : public Trel::WidgetScrollable {
public:
    static void describe(Engine::TypeInfo<StageOrderRow>& type);

    Row Data() const override { return m_data; }
    void populate(Row data) override;

private:
    Label m_label_title, m_label_detail;
    Row m_data;
};

/// Fills its grid with forty orders, and logs what its buttons report.
class StageList : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<StageList>& type);

protected:
    void on_start() override;
    void on_destroy() override;

private:
    void on_click_listener(const Engine::Ref<Trel::WidgetButtonBase>& button);
    void on_selection_listener(const Engine::Ref<Trel::WidgetButtonSelection>& button);
    void on_loading_listener(const Engine::Ref<Trel::WidgetButtonAd>& button);
    void note(const std::string& text);

    Engine::Ref<Trel::ScrollViewLayoutGrid> m_grid;
};

}  // namespace Testing
