/*
 * Keeps three advisor cards alive only while their row is on screen. Each update compares the
 * present visibility with the last one: coming into view requests and fills the cards, and leaving
 * it returns them to the pool. The advisors stay stored throughout, so the row can rebuild its
 * cards when it comes back. Returning the cards also cancels a fill in progress.
 */
#include "ui/advisors/widget_advisor_row.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "game/content/resources/resource_manager.h"
#include "ui/advisors/widget_advisor.h"

namespace Trel {

void WidgetAdvisorRow::describe(Engine::TypeInfo<WidgetAdvisorRow>& type) {
    type.base<WidgetBase>()
        .field("m_columns", &WidgetAdvisorRow::m_columns)
        .field("m_grid", &WidgetAdvisorRow::m_grid)
        .field("m_resource_id_widget_advisor", &WidgetAdvisorRow::m_resource_id_widget_advisor);
}

// Returning the cards also marks the row as not visible, so the next visibility check refills it
// with the new advisors even if it never left the screen.
void WidgetAdvisorRow::set_advisors(const std::array<Trel::Advisor*, 3>& advisors) {
    return_to_pool_widgets();
    m_advisors = advisors;
}

void WidgetAdvisorRow::on_update() {
    WidgetBase::on_update();
    populate_if_visible_async();
}

Engine::Task<> WidgetAdvisorRow::populate_if_visible_async() {
    // Stores the new state and yields the old one, so a row that stays in or out of view does no
    // work here.
    const bool was_visible = std::exchange(m_is_visible, IsOnScreen());
    if (m_is_visible && !was_visible) return populate_async();
    if (!m_is_visible && was_visible) return_to_pool_widgets();
    return {};
}

Engine::Task<> WidgetAdvisorRow::populate_async() {
    // The flag keeps a second call from filling the same cards while the first is still waiting.
    if (!m_is_visible || m_is_populating || !m_grid) co_return;
    m_is_populating = true;
    const auto token =
        Engine::CancellationSource::linked({CancellationSourceDestroy().token(), m_cancellation_source_pool.token()})
            .token();

    std::vector<Engine::Task<>> fills;
    for (int i = 0; i < m_columns; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (m_widget_advisor_handles.size() <= index) m_widget_advisor_handles.resize(index + 1);
        auto& slot = m_widget_advisor_handles[index];
        // A slot that already has a card is reused, so repeated calls do not request another.
        if (!slot.IsValid()) {
            slot = ResourceManager::create_async<WidgetAdvisor>(m_resource_id_widget_advisor, &m_grid->Owner());
            // A finished card waits far above the row, at y 10000, until the grid is laid out, so
            // it is not seen half filled.
            slot.when_done([](const Engine::LoadHandle<WidgetAdvisor>& done) {
                if (done.Status() == Engine::OperationStatus::Succeeded && done.Result())
                    done.Result()->Owner().set_local_position(SPAWN_POINT);
            });
        }
        // Copied because the list can be cleared during the wait, which would leave the slot
        // reference dangling.
        const auto handle = slot;
        if (!handle.IsValid()) continue;
        const auto card = co_await handle;
        // Leaves the populating flag alone: returning the cards has already reset it, and a newer
        // fill may have set it again.
        if (token.is_cancelled()) co_return;
        if (!card) continue;
        Trel::Advisor* advisor = index < m_advisors.size() ? m_advisors[index] : nullptr;
        fills.push_back(card->populate_async(advisor, false, UISource::ScreenAdvisor));
    }
    // Looks once per frame instead of awaiting each fill, so a cancel is noticed by the next frame
    // even if a picture is slow.
    while (std::ranges::any_of(fills, [](const Engine::Task<>& fill) { return !fill.IsDone(); })) {
        co_await Engine::Wait::frame();
        if (token.is_cancelled()) co_return;
    }
    // Moves the cards from their waiting point into their columns, once their contents are in.
    m_grid->reposition();
    m_is_populating = false;
}

// Skips cards still loading, so null can also mean that the card is not ready yet.
Engine::Ref<WidgetAdvisor> WidgetAdvisorRow::get_widget_advisor(const Trel::Advisor* advisor) const {
    for (const auto& handle : m_widget_advisor_handles) {
        if (!handle.IsValid() || handle.Status() != Engine::OperationStatus::Succeeded) continue;
        const auto& card = handle.Result();
        if (card && card->Advisor() == advisor) return card;
    }
    return nullptr;
}

void WidgetAdvisorRow::return_to_pool_widgets() {
    m_cancellation_source_pool.cancel();
    m_cancellation_source_pool = {};
    m_is_populating = false;
    for (const auto& handle : m_widget_advisor_handles) ResourceBaseHelper::return_to_pool(handle);
    m_widget_advisor_handles.clear();
    // Without this the row would still count as visible, and the next update would see no change
    // and leave it empty.
    m_is_visible = false;
}

void WidgetAdvisorRow::return_to_pool(bool send_to_recycling) {
    return_to_pool_widgets();
    WidgetBase::return_to_pool(send_to_recycling);
}

}  // namespace Trel
