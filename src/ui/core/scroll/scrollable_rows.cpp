/*
 * Fills list widgets with a language or a rewardable and raises an event when one is clicked. The
 * grid calls populate whenever it recycles a widget, so m_data is the row that came last and may
 * be empty. Clicks on an empty widget are therefore ignored.
 */
#include "ui/core/scroll/scrollable_rows.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/text/localization_manager.h"

namespace Trel {

std::string WidgetScrollableLanguage::WidgetData::sort_string(SortType sort_type) const {
    if (sort_type == SortType::DisplayName) return m_display_name;
    if (sort_type == SortType::EnumName || sort_type == SortType::UniqueID) return m_language->UniqueID();
    return {};
}

void WidgetScrollableLanguage::describe(Engine::TypeInfo<WidgetScrollableLanguage>& type) {
    type.base<WidgetScrollable>()
        .field("m_label_language", &WidgetScrollableLanguage::m_label_language)
        .method("on_click", &WidgetScrollableLanguage::on_click);
}

void WidgetScrollableLanguage::populate(Row data) {
    // The cast gives null for a null row and for a row of another type, and either hides the
    // widget. The grid passes over hidden widgets when it looks for the closest one.
    m_data = std::dynamic_pointer_cast<WidgetData>(data);
    Owner().set_active(static_cast<bool>(m_data));
    if (m_data) UIHelper::set_value(m_label_language, m_data->DisplayName());
}

void WidgetScrollableLanguage::on_click() {
    if (!m_data) return;
    const std::string id = m_data->Language().UniqueID();
    // The language already in use is kept as it is: setting it again would send every text to be written anew.
    if (id != LocalizationManager::Language()) LocalizationManager::set_language(id);
    // Raised even when the language stays the same, and after the change when it does not.
    on_language_selected_event.raise(id);
}

void WidgetScrollableRewardable::describe(Engine::TypeInfo<WidgetScrollableRewardable>& type) {
    type.base<WidgetScrollable>()
        .field("m_label_unique_id", &WidgetScrollableRewardable::m_label_unique_id)
        .method("on_click", &WidgetScrollableRewardable::on_click);
}

// Hands back the object given to populate, which the grid needs because it finds rows by pointer.
WidgetScrollable::Row WidgetScrollableRewardable::Data() const {
    return m_data;
}

void WidgetScrollableRewardable::populate(Row data) {
    m_data = std::dynamic_pointer_cast<IRewardable>(data);
    Owner().set_active(static_cast<bool>(m_data));
    if (m_data) UIHelper::set_value(m_label_unique_id, m_data->UniqueID());
}

void WidgetScrollableRewardable::on_click() {
    if (m_data) on_rewardable_selected_event.raise(m_data);
}

}  // namespace Trel
