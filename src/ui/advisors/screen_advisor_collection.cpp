/*
 * Sorts the current world's advisors into owned, still to be found and locked, fills one grid with
 * each and stacks the grids under each other. Changes of sort type, asset loading and refreshes
 * all go through refresh_sort_type_async, which sets the caption and then refills the grids. The
 * chosen sort type lives in the save system, not in the screen, so it must be stored before a
 * refill is started. Cards go back to their pool when the screen is dismissed.
 */
#include "ui/advisors/screen_advisor_collection.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/content/resources/task_operation.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/advisor_sorting.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/spine/saving/save_system.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/advisors/widget_advisor_grid.h"
#include "ui/hud/alerts/alert_manager.h"

namespace Trel {

void ScreenAdvisorCollection::describe(Engine::TypeInfo<ScreenAdvisorCollection>& type) {
    type.base<ScreenBase>()
        .field("m_label_count", &ScreenAdvisorCollection::m_label_count)
        .field("m_label_sort_type", &ScreenAdvisorCollection::m_label_sort_type)
        .field("m_panel", &ScreenAdvisorCollection::m_panel)
        .field("m_scroll_view", &ScreenAdvisorCollection::m_scroll_view)
        .field("m_widget_advisor_grid_owned", &ScreenAdvisorCollection::m_widget_advisor_grid_owned)
        .field("m_widget_advisor_grid_to_be_found", &ScreenAdvisorCollection::m_widget_advisor_grid_to_be_found)
        .field("m_widget_advisor_grid_locked", &ScreenAdvisorCollection::m_widget_advisor_grid_locked)
        .method("on_sort_type_click", &ScreenAdvisorCollection::on_sort_type_click);
}

// Defined here and not in the header, where Advisor is only declared: destroying the map of unique
// pointers needs the complete type.
ScreenAdvisorCollection::ScreenAdvisorCollection() = default;
ScreenAdvisorCollection::~ScreenAdvisorCollection() = default;

// The button goes round Rarity, Industry, BestValue and back to Rarity. Invalid leads into the
// circle but nothing leads back to it.
const std::map<AdvisorSortType, AdvisorSortType>& ScreenAdvisorCollection::SORT_TYPE_TABLE() {
    static const std::map<AdvisorSortType, AdvisorSortType> s_table{
        {AdvisorSortType::Invalid, AdvisorSortType::Rarity},
        {AdvisorSortType::Rarity, AdvisorSortType::Industry},
        {AdvisorSortType::Industry, AdvisorSortType::BestValue},
        {AdvisorSortType::BestValue, AdvisorSortType::Rarity}};
    return s_table;
}

AdvisorSortType ScreenAdvisorCollection::next_sort_type(AdvisorSortType sort_type) {
    const auto& table = SORT_TYPE_TABLE();
    const auto found = table.find(sort_type);
    // A stored value that the table doesn't know starts the circle again at Rarity.
    return found != table.end() ? found->second : AdvisorSortType::Rarity;
}

AdvisorSortType ScreenAdvisorCollection::SortType() {
    return SaveSystem::get_enum<AdvisorSortType>(SAVE_KEY_SORT_TYPE, AdvisorSortType::Rarity);
}

void ScreenAdvisorCollection::set_sort_type(AdvisorSortType sort_type) {
    SaveSystem::set_enum(SAVE_KEY_SORT_TYPE, sort_type);
}

Engine::Task<> ScreenAdvisorCollection::set_advisor_sort_type_async(AdvisorSortType sort_type) {
    // Choosing the current type again returns an empty task, which spares a refill of all three
    // grids.
    if (sort_type == SortType()) return {};
    set_sort_type(sort_type);
    return refresh_sort_type_async();
}

void ScreenAdvisorCollection::on_sort_type_click() {
    // Stored first, as the refresh reads the type back from the save. The task is not awaited
    // here; the click returns while the grids fill.
    set_sort_type(next_sort_type(SortType()));
    refresh_sort_type_async();
}

Engine::Task<> ScreenAdvisorCollection::refresh_sort_type_async() {
    switch (SortType()) {
        case AdvisorSortType::BestValue: UIHelper::set_loc(m_label_sort_type, "LABEL_BEST_VALUE"); break;
        case AdvisorSortType::Industry: UIHelper::set_loc(m_label_sort_type, "LABEL_INDUSTRY"); break;
        case AdvisorSortType::Rarity: UIHelper::set_loc(m_label_sort_type, "LABEL_RARITY"); break;
        // Any other type leaves the caption as it was, and the grids are still refilled.
        default: break;
    }
    return refresh_advisors_async();
}

// Makes the blank advisor of a slot on first request and returns the same one afterwards. The map
// owns it through a unique pointer, so its address stays valid while other slots are added, and
// callers must not delete it.
Advisor* ScreenAdvisorCollection::placeholder_for(BusinessSlotID slot_id) {
    auto& placeholder = m_placeholders[slot_id];
    if (!placeholder) placeholder = std::make_unique<Advisor>(slot_id);
    return placeholder.get();
}

Engine::Task<> ScreenAdvisorCollection::refresh_advisors_async() {
    // Taken before the first wait, so that it belongs to the period in which this fill began; the
    // loop over the fills checks it after each wait.
    const auto token = CancellationSourceDisable().token();
    std::vector<Advisor*> owned, to_be_found, locked;
    if (const auto& advisors = AdvisorManager::CurrentWorldSpecific()) {
        for (Advisor* advisor : advisors->Advisors()) {
            // Business speed advisors are left to the loop over the slots below, which adds each
            // slot's business advisor itself. Taking them here too could list one twice.
            if (!advisor || advisor->PerkType() == PerkType::BusinessSpeed) continue;
            if (advisor->IsUnlocked()) {
                owned.push_back(advisor);
            } else if (advisor->IsAvailableForGacha()) {
                to_be_found.push_back(advisor);
            } else {
                locked.push_back(advisor);
            }
        }
    }
    if (const auto& businesses = BusinessManager::CurrentWorldSpecific()) {
        for (const BusinessSlot* slot : businesses->BusinessSlots()) {
            if (!slot) continue;
            // Every slot gives exactly one card: its business advisor among the owned, or a blank
            // one among the locked.
            if (Advisor* business_advisor = slot->BusinessAdvisor()) {
                owned.push_back(business_advisor);
            } else {
                locked.push_back(placeholder_for(slot->SlotID()));
            }
        }
    }
    // The player's choice orders the owned section only; the other two are kept by rarity whatever
    // the button says.
    AdvisorSorting::sort(owned, SortType());
    AdvisorSorting::sort(to_be_found, AdvisorSortType::Rarity);
    AdvisorSorting::sort(locked, AdvisorSortType::Rarity);

    // Counted before the lists are moved into the grids, as a moved list no longer has its size.
    // With 12 owned, 5 to be found and 8 locked the label reads 12/25.
    UIHelper::set_value(m_label_count,
                        Engine::format(COUNT_FORMAT, owned.size(), owned.size() + to_be_found.size() + locked.size()));

    const std::array grids{m_widget_advisor_grid_owned, m_widget_advisor_grid_to_be_found,
                           m_widget_advisor_grid_locked};
    // The fills are all created before the first is waited for, and a grid that isn't set is left
    // out.
    std::vector<Engine::Task<>> fills;
    if (grids[0]) fills.push_back(grids[0]->populate_async(AdvisorGridDisplayType::Owned, std::move(owned)));
    if (grids[1]) fills.push_back(grids[1]->populate_async(AdvisorGridDisplayType::ToBeFound, std::move(to_be_found)));
    if (grids[2]) fills.push_back(grids[2]->populate_async(AdvisorGridDisplayType::Locked, std::move(locked)));
    for (auto& fill : fills) {
        co_await fill;
        // The screen was disabled during the wait, so the layout below is skipped.
        if (token.is_cancelled()) co_return;
    }

    // Stacks the sections downwards, which needs the heights of filled grids and so comes after
    // the waits. With a header of 100 and a grid of 600, the first header sits at 0, its grid at
    // -100 - 190 = -290, and the next header at -700. GRID_OFFSET shifts only the grid itself and
    // isn't added to the running position.
    Engine::Vec3 position{0, 0, 0};
    for (const auto& grid : grids) {
        // A hidden or empty section takes no height, so the next one moves up into its place.
        if (!grid || !grid->Owner().IsActiveSelf() || grid->Advisors().empty()) continue;
        if (const auto& header = grid->TransformHeader()) header->set_local_position(position);
        position.y -= grid->HeaderHeight();
        if (const auto& layout = grid->Grid()) layout->Owner().set_local_position({0, position.y + GRID_OFFSET, 0});
        position.y -= grid->GridHeight();
    }
}

// Chooses the grid by the same two tests that sort the manager's advisors into sections, then asks
// that grid for the card. The result is null for a null advisor, an unset grid or an advisor
// without a card, and callers have to check it.
Engine::Ref<WidgetAdvisor> ScreenAdvisorCollection::get_widget_advisor(const Advisor* advisor) const {
    if (!advisor) return nullptr;
    const auto& grid = advisor->IsUnlocked()            ? m_widget_advisor_grid_owned
                       : advisor->IsAvailableForGacha() ? m_widget_advisor_grid_to_be_found
                                                        : m_widget_advisor_grid_locked;
    return grid ? grid->get_widget_advisor(advisor) : nullptr;
}

// Moves over time to the advisor's card, where snap_to goes there at once; both do nothing when
// there is no card.
void ScreenAdvisorCollection::scroll_to(const Advisor* advisor) {
    const auto card = get_widget_advisor(advisor);
    if (!card || !m_scroll_view) return;
    UIHelper::scroll_to(m_scroll_view, &card->Owner(), Engine::Vec3(0), 6);
}

void ScreenAdvisorCollection::snap_to(const Advisor* advisor) {
    const auto card = get_widget_advisor(advisor);
    if (!card || !m_scroll_view) return;
    UIHelper::snap_to(m_scroll_view, &card->Owner(), Engine::Vec3(0));
}

void ScreenAdvisorCollection::reset(bool instant) {
    if (!m_panel || !m_scroll_view) return;
    // Leftover momentum and a running spring are stopped first, since either could carry the panel
    // away from the position set below.
    m_scroll_view->set_momentum(Engine::Vec3(0));
    m_scroll_view->disable_spring();
    const Engine::Vec3 at = m_panel->Owner().LocalPosition();
    // Only y changes, and only if the view can move vertically. A panel at (5, 300, 0) with a YMin
    // of -20 goes to (5, -20, 0); if it can't move, it keeps 300.
    const Engine::Vec3 top{at.x, m_scroll_view->CanMoveVertically() ? m_scroll_view->YMin() : at.y, at.z};
    if (instant) {
        UIHelper::snap_to(m_scroll_view, top);
    } else {
        Engine::SpringPanel::begin(m_panel->Owner(), top, 16);
    }
}

Engine::AsyncHandle<> ScreenAdvisorCollection::load_assets_async(const Args& /*args*/) {
    // The first fill counts as loading, so whoever waits for the assets also waits for the grids.
    return TaskOperation<>::start(refresh_sort_type_async(), "ScreenAdvisorCollection.load_assets_async");
}

void ScreenAdvisorCollection::refresh() {
    ScreenBase::refresh();
    refresh_sort_type_async();
}

void ScreenAdvisorCollection::on_show_start() {
    ScreenBase::on_show_start();
    // A screen brought back by the screen manager keeps its scroll position; for every other
    // source it starts at the top.
    if (m_show_args.find<Trel::UISource>() != Trel::UISource::ScreenManagerResurrect) reset(true);
    AlertManager::suppress(AlertType::AdvisorNew, SuppressionType::Session);
}

void ScreenAdvisorCollection::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // Only the cards are given back. The blank advisors in m_placeholders stay, to be reused by
    // the next fill.
    for (const auto& grid :
         {m_widget_advisor_grid_owned, m_widget_advisor_grid_to_be_found, m_widget_advisor_grid_locked}) {
        if (grid) grid->return_to_pool_widgets();
    }
}

}  // namespace Trel
