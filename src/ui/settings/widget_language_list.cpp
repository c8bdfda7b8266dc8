/*
 * Fills a scroll view with a row for each language that LocalizationManager offers, and fills it
 * again when a row reports a choice. Rows reach this list through a static event, so it must be
 * subscribed while it is in use.
 */
#include "ui/settings/widget_language_list.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/text/localization_manager.h"
#include "ui/core/scroll/scroll_view_layout.h"
#include "ui/core/scroll/scrollable_rows.h"

namespace Trel {

void WidgetLanguageList::describe(Engine::TypeInfo<WidgetLanguageList>& type) {
    type.base<WidgetBase>().field("m_scroll_view_layout", &WidgetLanguageList::m_scroll_view_layout);
}

void WidgetLanguageList::populate() {
    // With no languages the list keeps the rows it had.
    if (!m_scroll_view_layout || LocalizationManager::Languages().empty()) return;
    ScrollViewLayoutBase::Rows rows;
    for (const LanguageDefinition* language : LocalizationManager::Languages())
        if (language) rows.push_back(std::make_shared<WidgetScrollableLanguage::WidgetData>(*language));
    // The first fill sets the layout up; once it holds data, later fills replace the rows through
    // rebuild.
    if (m_scroll_view_layout->Data().empty())
        m_scroll_view_layout->setup(std::move(rows));
    else
        m_scroll_view_layout->rebuild(std::move(rows));
}

void WidgetLanguageList::toggle_additional_input(bool is_available) {
    if (m_scroll_view_layout) m_scroll_view_layout->toggle_additional_input(is_available);
}

void WidgetLanguageList::on_show_start() {
    WidgetBase::on_show_start();
    if (m_scroll_view_layout) m_scroll_view_layout->reset_scroll_position();
}

void WidgetLanguageList::add_listeners() {
    WidgetBase::add_listeners();
    WidgetScrollableLanguage::on_language_selected_event.subscribe(this,
                                                                   &WidgetLanguageList::on_language_selected_listener);
}

void WidgetLanguageList::remove_listeners() {
    WidgetScrollableLanguage::on_language_selected_event.unsubscribe(
        this, &WidgetLanguageList::on_language_selected_listener);
    WidgetBase::remove_listeners();
}

// The language argument is ignored, since populate reads what it needs from LocalizationManager.
// The scroll reset follows the rebuild so that it applies to the new rows.
void WidgetLanguageList::on_language_selected_listener(const std::string&) {
    populate();
    if (m_scroll_view_layout) m_scroll_view_layout->reset_scroll_position();
}

}  // namespace Trel
