/*
 * Builds one section of the collection by splitting a list of advisors into rows of three,
 * stacking the rows downwards and filling those on screen. Populating first returns the old rows
 * and cancels the work tied to them, then requests new rows, waits for each, places it and hands
 * it its advisors. Rows that are off screen at that point fill themselves later from their own
 * update. A newer populate or a return to the pool can happen during a wait, so the token is
 * checked after each one.
 */
#include "ui/advisors/widget_advisor_grid.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/localization.h"
#include "game/content/resources/resource_manager.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_advisor_row.h"

namespace Trel {

namespace {

void set_active(const std::vector<WidgetBase::Node>& group, bool is_active) {
    for (const auto& node : group) {
        if (node) node->set_active(is_active);
    }
}

// Invalid has no heading of its own and gets an empty key.
std::string_view header_key(AdvisorGridDisplayType display_type) {
    switch (display_type) {
        case AdvisorGridDisplayType::Owned: return "LABEL_COLLECTION";
        case AdvisorGridDisplayType::ToBeFound: return "LABEL_TO_BE_FOUND";
        case AdvisorGridDisplayType::Locked: return "LABEL_LOCKED";
        default: return {};
    }
}

}  // namespace

void WidgetAdvisorGrid::describe(Engine::TypeInfo<WidgetAdvisorGrid>& type) {
    type.base<WidgetBase>()
        .field("m_label_header", &WidgetAdvisorGrid::m_label_header)
        .field("m_grid", &WidgetAdvisorGrid::m_grid)
        .field("m_resource_id_widget_advisor_row", &WidgetAdvisorGrid::m_resource_id_widget_advisor_row)
        .field("m_displays", &WidgetAdvisorGrid::m_displays)
        .field("m_transform_header", &WidgetAdvisorGrid::m_transform_header);
}

// Rows still loading or failed are left out, so a position in this list need not match the row's
// number in the section.
std::vector<Engine::Ref<WidgetAdvisorRow>> WidgetAdvisorGrid::Rows() const {
    std::vector<Engine::Ref<WidgetAdvisorRow>> rows;
    for (const auto& handle : m_widget_rows) {
        if (handle.IsValid() && handle.Status() == Engine::OperationStatus::Succeeded && handle.Result())
            rows.push_back(handle.Result());
    }
    return rows;
}

Engine::Task<> WidgetAdvisorGrid::populate_async(DisplayType display_type, std::vector<Trel::Advisor*> advisors) {
    if (advisors.empty()) {
        // An emptied section keeps no rows and no height, so that the sections below close up.
        m_advisors.clear();
        return_to_pool_widgets();
        m_grid_height = 0;
        set_active(m_displays, false);
        co_return;
    }
    // The height is measured once and kept. While it is still 0, the next populate measures again.
    if (m_header_height <= 0 && m_transform_header) {
        if (const auto header = m_transform_header->get_component<Engine::KitWidget>())
            m_header_height = static_cast<float>(header->Height());
    }
    // The rows are positioned by hand below, so the grid's own layout is turned off to keep it
    // from moving them.
    if (m_grid) m_grid->set_is_automatic(false);
    if (m_label_header) UIHelper::set_loc(m_label_header, header_key(display_type));

    m_advisors = std::move(advisors);
    // This must come before the token is taken: it cancels the current source and puts a new one
    // in its place, so a token taken earlier would already be cancelled.
    return_to_pool_widgets();
    const auto token =
        Engine::CancellationSource::linked({CancellationSourceDestroy().token(), m_cancellation_source_pool.token()})
            .token();

    const Node parent = m_grid ? Node(&m_grid->Owner()) : Node(&Owner());
    const std::size_t count = m_advisors.size();
    // Rounds up, so a part-filled row still counts: 7 advisors give (7 + 2) / 3 = 3 rows, and 6
    // give 8 / 3 = 2.
    const std::size_t num_rows = (count + COLUMN_LIMIT - 1) / COLUMN_LIMIT;
    for (std::size_t i = 0; i < num_rows; ++i)
        m_widget_rows.push_back(
            ResourceManager::create_async<WidgetAdvisorRow>(m_resource_id_widget_advisor_row, parent));
    const float cell_height = m_grid ? m_grid->CellHeight() : 0;
    // Set before the first wait, so the section's full height can be read while its rows are still
    // loading.
    m_grid_height = cell_height * static_cast<float>(num_rows);

    Engine::Vec3 position{0, 0, 0};
    std::size_t index = 0;
    std::vector<Engine::Ref<WidgetAdvisorRow>> created;
    // Walks a copy, because the member list can be cleared while this waits for a row, which would
    // break the loop's iterators.
    for (const auto& handle : std::vector(m_widget_rows)) {
        if (index >= count) break;
        if (!handle.IsValid()) continue;
        const auto row = co_await handle;
        // After a cancel the rows have gone back to the pool and may serve another section, so
        // nothing here may touch them.
        if (token.is_cancelled()) co_return;
        if (!row) continue;
        row->Owner().set_local_position(position);
        position.y -= cell_height;
        // Starts as three nulls, so columns past the end stay empty: with 7 advisors the third row
        // gets the seventh and two nulls.
        std::array<Trel::Advisor*, 3> three{};
        for (std::size_t column = 0; column < three.size(); ++column) {
            if (index + column < count) three[column] = m_advisors[index + column];
        }
        row->set_advisors(three);
        row->Owner().set_active(true);
        created.push_back(row);
        index += COLUMN_LIMIT;
    }
    set_active(m_displays, true);

    // The fills are all requested before the first is awaited, so one row does not hold up the
    // start of the next.
    std::vector<Engine::Task<>> fills;
    for (const auto& row : created) {
        if (row && row->IsOnScreen()) fills.push_back(row->populate_if_visible_async());
    }
    for (auto& fill : fills) {
        co_await fill;
        if (token.is_cancelled()) co_return;
    }
}

// Finds a card only in a loaded row that has its own cards at the moment. An advisor scrolled off
// screen gives null.
Engine::Ref<WidgetAdvisor> WidgetAdvisorGrid::get_widget_advisor(const Trel::Advisor* advisor) const {
    for (const auto& row : Rows()) {
        if (auto card = row->get_widget_advisor(advisor)) return card;
    }
    return nullptr;
}

void WidgetAdvisorGrid::return_to_pool_widgets() {
    m_cancellation_source_pool.cancel();
    // A cancelled source stays cancelled, so the next populate needs a fresh one.
    m_cancellation_source_pool = {};
    for (const auto& handle : m_widget_rows) ResourceBaseHelper::return_to_pool(handle);
    m_widget_rows.clear();
}

void WidgetAdvisorGrid::return_to_pool(bool send_to_recycling) {
    return_to_pool_widgets();
    WidgetBase::return_to_pool(send_to_recycling);
}

}  // namespace Trel
