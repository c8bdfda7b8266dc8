/*
 * Fills a scrollable grid with numbered orders and logs what buttons report. On start the list
 * hands its rows to the grid and subscribes to three button events; each row widget turns the
 * order it is given into two labels. The listeners all end in one logging call.
 */
#include "stage/stage_list.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_button_selection.h"

namespace Testing {

using namespace Engine;

namespace {

// The row text picks from these by order number modulo 5, so that divisor must change with the
// number of entries.
constexpr const char* GOODS[] = {"Crusts", "Pixel Arcades", "Trucks", "Crates", "Posters"};

}  // namespace

void StageOrderRow::describe(TypeInfo<StageOrderRow>& type) {
    type.base<Trel::WidgetScrollable>()
        .field("m_label_title", &StageOrderRow::m_label_title)
        .field("m_label_detail", &StageOrderRow::m_label_detail);
}

void StageOrderRow::populate(Row data) {
    m_data = std::move(data);
    // The cast gives null for an empty row or one of another type; the widget is then hidden, and
    // a later order shows it again.
    const auto order = std::dynamic_pointer_cast<StageOrder>(m_data);
    Owner().set_active(static_cast<bool>(order));
    if (!order) return;
    const int number = order->Number();
    Trel::UIHelper::set_value(m_label_title, fmt::format("Order {}", number + 1));
    // Order index 12 gives (12 % 7 + 1) * 5 = 30 and GOODS[2], so "30 × Trucks" under the title
    // "Order 13".
    Trel::UIHelper::set_value(m_label_detail, fmt::format("{} × {}", (number % 7 + 1) * 5, GOODS[number % 5]));
}

void StageList::describe(TypeInfo<StageList>& type) {
    type.base<Component>().field("m_grid", &StageList::m_grid);
}

void StageList::on_start() {
    Trel::ScrollViewLayoutBase::Rows rows;
    for (int i = 0; i < 40; ++i) rows.push_back(std::make_shared<StageOrder>(i));
    m_grid->setup(std::move(rows));
    // These events belong to the button classes, not to one button, so the listeners are not tied
    // to this grid's rows.
    Trel::WidgetButtonBase::on_click_event.subscribe(this, &StageList::on_click_listener);
    Trel::WidgetButtonSelection::on_widget_button_selection_event.subscribe(this, &StageList::on_selection_listener);
    Trel::WidgetButtonAd::on_loading_click_event.subscribe(this, &StageList::on_loading_listener);
}

// Mirrors the subscriptions made on start; a listener added there needs its counterpart here.
void StageList::on_destroy() {
    Trel::WidgetButtonBase::on_click_event.unsubscribe(this, &StageList::on_click_listener);
    Trel::WidgetButtonSelection::on_widget_button_selection_event.unsubscribe(this, &StageList::on_selection_listener);
    Trel::WidgetButtonAd::on_loading_click_event.unsubscribe(this, &StageList::on_loading_listener);
}

void StageList::on_click_listener(const Ref<Trel::WidgetButtonBase>& button) {
    note("clicked " + button->Owner().Name());
}

void StageList::on_selection_listener(const Ref<Trel::WidgetButtonSelection>& button) {
    note(fmt::format("{} {}", button->IsSelected() ? "selected" : "deselected", button->Owner().Name()));
}

void StageList::on_loading_listener(const Ref<Trel::WidgetButtonAd>& button) {
    note("no video for " + button->Owner().Name());
}

void StageList::note(const std::string& text) {
    Console::log(text);
}

}  // namespace Testing
