/*
 * Builds one lineage's column and keeps it up to date: each slot gets a populated socket and, when
 * asked for, a panel loaded from a template that depends on the slot's state, while the backdrop
 * loads on its own handle. populate_async comes first, because it stores the world, lineage and
 * scroll view that the other steps read. Loads can be overtaken by a newer refresh, so running
 * work shares a Rebuild record and looks at its flag after a wait, before it touches the panel
 * list. Slots that are new, or whose lock state differs from their socket's, are queued for one
 * unlock routine, which raises an event for each slot it finishes.
 */
#include "ui/map/column/widget_lineage_socket.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/time/time_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/map/column/widget_map.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/panels/widget_map_business_locked.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/sockets/widget_business_socket.h"

namespace Trel {

namespace {

// While this tutorial is active, a slot that cannot be unlocked yet gets no panel.
constexpr std::string_view TUTORIAL_BUSINESS_UNLOCK_00 = "TutorialBusinessUnlock_00";
// The unlock of a new BusinessSlot00_00 is held back until this tutorial is complete.
constexpr std::string_view TUTORIAL_INTRO_04 = "TutorialIntro_04";

// Both operations are already under way when they arrive here, so waiting for them in turn takes
// as long as the slower one, not the sum.
Engine::Task<> when_both(Engine::Task<> first, Engine::AsyncHandle<> second) {
    co_await first;
    co_await second;
}

}  // namespace

/// One rebuild of the column. A newer rebuild or a clear abandons it: it then stops at its next step, and whatever it
/// had made, or still waits for, goes back to the pool instead of into the panel list.
struct WidgetLineageSocket::Rebuild {
    // Set once and never lowered. The coroutines hold the record through a shared pointer, so they
    // can still read this after the widget has let go of it.
    bool is_abandoned = false;
    // Panel loads still being waited for. create_widget_business_async adds a handle before its
    // wait and takes it out afterwards.
    std::vector<Engine::LoadHandle<WidgetMapBusinessBase>> loads;

    // The flag goes up before the loads are returned, so a coroutine that resumes because of the
    // return already finds itself abandoned. With the list emptied, a second call has nothing left
    // to return.
    void abandon() {
        is_abandoned = true;
        for (const auto& load : loads) ResourceBaseHelper::return_to_pool(load);
        loads.clear();
    }
};

// Lists just the fields that come from the template; the run-time state stays out of reflection.
void WidgetLineageSocket::describe(Engine::TypeInfo<WidgetLineageSocket>& type) {
    type.base<WidgetBase>()
        .field("m_widget_business_sockets", &WidgetLineageSocket::m_widget_business_sockets)
        .field("m_anchor_map", &WidgetLineageSocket::m_anchor_map)
        .field("m_anchor_scroll_max_y", &WidgetLineageSocket::m_anchor_scroll_max_y)
        .field("m_unlock_delay", &WidgetLineageSocket::m_unlock_delay)
        .field("m_scroll_target_offset", &WidgetLineageSocket::m_scroll_target_offset);
}

// The tests run from the most open state to the most closed, and a null id means that the slot
// shows no panel. Unlocked slots alternate by position: indexes 0 and 2 take the even template, 1
// and 3 the odd one.
Trel::ResourceID WidgetLineageSocket::get_widget_business_resource_id(const BusinessSlot& slot) {
    if (!slot.IsLocked())
        return slot.IndexInLineage() % 2 == 0 ? ScreenMap::ResourceIDWidgetBusinessMapEven()
                                              : ScreenMap::ResourceIDWidgetBusinessMapOdd();
    // A slot that was unlocked once before and is locked again is not announced as a new venture,
    // so it gets no panel here.
    if (slot.CanUnlock())
        return slot.HasEverUnlocked() ? Trel::ResourceID() : ScreenMap::ResourceIDWidgetMapNewBusinessVenture();
    if (TutorialManager::is_active(TUTORIAL_BUSINESS_UNLOCK_00)) return {};
    // A lineage business shows as unavailable whatever the player holds. Another slot does so only
    // when has_amount accepts 2 of the currency it puts out; until then it stays hidden.
    if (slot.IsLineageBusiness() ||
        CurrencyManager::has_amount(slot.CurrencyTypeOutput(), MIN_WIDGET_BUSINESS_UNAVAILABLE_DISPLAY_AMOUNT))
        return ScreenMap::ResourceIDWidgetBusinessMapUnavailable();
    return {};
}

Engine::Task<> WidgetLineageSocket::populate_async(Trel::WorldType world_type, Trel::LineageType lineage_type,
                                                   ScrollView scroll_view, bool populate_widget_businesses) {
    // Stored before either refresh starts, since both read the world and lineage at once.
    m_world_type = world_type;
    m_lineage_type = lineage_type;
    // Kept as a member because panels made later, by a single-slot refresh, are given the same
    // scroll view.
    m_scroll_view = std::move(scroll_view);
    // The backdrop first, so that the rebuild finds it loading and starts no second load.
    const Engine::Task<> map = refresh_map_async();
    const Engine::Task<> rebuild = refresh_widget_businesses_async(populate_widget_businesses, false);
    // The rebuild's task leaves out a backdrop that was already loading when it began, which is
    // why the backdrop's own task is awaited as well.
    co_await rebuild;
    co_await map;
}

Engine::Task<> WidgetLineageSocket::refresh_widget_businesses_async(bool create_widget_businesses, bool was_unlocked) {
    // Runs before the unlock test, so a lineage that was never unlocked ends up with an empty
    // column and not with the panels of an earlier one.
    clear();
    if (!LineageManager::has_ever_unlocked(m_world_type, m_lineage_type)) return {};

    m_rebuild = std::make_shared<Rebuild>();
    Engine::Task<> rebuild =
        rebuild_async(m_rebuild, create_widget_businesses, was_unlocked, CancellationSourceDisable().token());
    // A backdrop that is loading or loaded is kept, and the caller waits for the rebuild alone.
    // Without one, its load starts here and the returned task covers both.
    if (m_widget_map_handle.IsValid()) return rebuild;
    return when_both(std::move(rebuild), refresh_map_async_handle());
}

void WidgetLineageSocket::clear() {
    // Comes first, so that a load finishing during the teardown finds its rebuild abandoned and
    // adds nothing to the list being emptied.
    abandon_rebuild();
    stop_all_routines();
    Ostrik::CoroutineHelper::stop_coroutine(this, m_scroll_routine);
    Ostrik::CoroutineHelper::stop_coroutine(this, m_unlock_state_routine);
    if (m_scroll_spring) m_scroll_spring->set_is_enabled(false);
    m_scroll_spring = nullptr;
    // The routine that would have worked through this queue has just been stopped. The next
    // rebuild fills it again from the slots that are still marked new.
    m_business_slots_new.clear();
    for (const auto& socket : m_widget_business_sockets) {
        if (socket) socket->reset();
    }
    // Empty entries are normal: they hold the place of slots that have no panel.
    for (const auto& panel : m_widget_businesses) {
        if (panel) panel->return_to_pool(true);
    }
    m_widget_businesses.clear();
}

void WidgetLineageSocket::abandon_rebuild() {
    // Resetting the pointer does not destroy a record that a suspended coroutine still shares;
    // that coroutine reads the flag when it resumes.
    if (m_rebuild) m_rebuild->abandon();
    m_rebuild = nullptr;
}

Engine::Task<> WidgetLineageSocket::rebuild_async(std::shared_ptr<Rebuild> rebuild, bool create_widget_businesses,
                                                  bool was_unlocked, Engine::CancellationToken cancel_token) {
    const auto businesses = BusinessManager::CurrentWorldSpecific();
    if (!businesses) co_return;
    // There are two separate reasons to stop: a newer rebuild or a clear raises the flag, while
    // the token is cancelled through the widget's disable source. Both are looked at after each
    // wait in the loop.
    const auto is_stopped = [&] { return rebuild->is_abandoned || cancel_token.is_cancelled(); };

    const auto slots = businesses->get_slots(m_lineage_type);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        BusinessSlot* slot = slots[i];
        // A slot without a socket is passed over whole: it is neither queued for the unlock nor
        // given a panel.
        if (i >= m_widget_business_sockets.size() || !m_widget_business_sockets[i]) continue;
        const Socket socket = m_widget_business_sockets[i];
        if (slot->IsNew()) m_business_slots_new.push_back(slot);
        co_await socket->populate_async(slot, was_unlocked, was_unlocked);
        if (is_stopped()) co_return;
        // Without panels the loop still populates the sockets and collects the new slots, so the
        // unlock sequence can run all the same.
        if (!create_widget_businesses) continue;

        const Panel panel = co_await create_widget_business_async(slot, socket, rebuild);
        // The rebuild may have been stopped after the panel was made. Nothing else refers to the
        // panel yet, so it has to be returned here.
        if (is_stopped()) {
            if (panel) panel->return_to_pool(true);
            co_return;
        }
        // A null panel is pushed too, which keeps later panels from moving down a place: if the
        // second of three slots has no template, the list is panel, null, panel.
        m_widget_businesses.push_back(panel);
    }
    // Waits for the whole list, because a socket takes an anchor from the panel one place below
    // its own.
    wire_flyoff_anchors();
    if (!m_business_slots_new.empty()) start_unlock_sequence();
    // Clears the member only while it still points at this rebuild's record, so the record of a
    // newer one is left alone.
    if (m_rebuild == rebuild) m_rebuild = nullptr;
}

Engine::Task<WidgetLineageSocket::Panel> WidgetLineageSocket::create_widget_business_async(
    BusinessSlot* slot, Socket socket, std::shared_ptr<Rebuild> rebuild) {
    const Trel::ResourceID id = get_widget_business_resource_id(*slot);
    // A null id is the ordinary answer for a slot that shows nothing, so it is not logged.
    if (id.IsNull()) co_return Panel();
    const auto handle = ResourceManager::create_async<WidgetMapBusinessBase>(id, ScreenMap::ParentWidgetBusinessMap());
    if (!handle.IsValid()) co_return Panel();
    // Entered before the wait: from here until the load ends, abandon() can find the handle and
    // return it.
    rebuild->loads.push_back(handle);
    const Panel panel = co_await handle;
    // Once loaded, the panel belongs to the caller. If the handle stayed in the list, a later
    // abandon() would pool a panel that is already on display.
    std::erase(rebuild->loads, handle);
    // An abandoned rebuild has handed the load back to the pool already.
    if (rebuild->is_abandoned || !panel) co_return Panel();

    panel->Owner().set_active(true);
    panel->populate_async(slot, socket->AnchorWidgetBusiness());
    panel->assign_scroll_view(m_scroll_view);
    panel->show();
    co_return panel;
}

void WidgetLineageSocket::wire_flyoff_anchors() {
    // Gives null for a place outside the list, for an empty place and for a panel of another kind,
    // such as the new-venture one, since the flyoff anchors are read from WidgetMapBusiness.
    const auto full_panel = [&](std::size_t i) -> Engine::Ref<WidgetMapBusiness> {
        return i < m_widget_businesses.size() && m_widget_businesses[i] ? m_widget_businesses[i].as<WidgetMapBusiness>()
                                                                        : nullptr;
    };
    for (std::size_t i = 0; i < m_widget_business_sockets.size(); ++i) {
        const Socket& socket = m_widget_business_sockets[i];
        if (!socket) continue;
        const auto panel = full_panel(i);
        // Stays empty when the panel has no produce button to start from.
        Node origin;
        if (panel && !panel->ButtonProduce().empty() && panel->ButtonProduce().front())
            origin = panel->ButtonProduce().front()->FlyoffOrigin();
        // The lowest socket uses its own produce button, and each higher one uses the panel below
        // it. With three full panels, socket 0 gets button 0's origin, socket 1 the maturation
        // anchor of panel 0, and socket 2 that of panel 1. Where the panel below is not a full
        // one, the socket keeps the anchor it had.
        if (i == 0) {
            socket->set_anchor_maturation_flyoff(origin);
        } else if (const auto below = full_panel(i - 1)) {
            socket->set_anchor_maturation_flyoff(below->AnchorMaturationFlyoff());
        }
        // Set in either case, so a socket whose panel is gone does not keep pointing into it.
        socket->set_anchor_transport_flyoff(panel ? panel->AnchorTransportFlyoff() : Node());
    }
}

// The backdrop

Engine::Task<> WidgetLineageSocket::refresh_map_async() {
    co_await refresh_map_async_handle();
}

Engine::AsyncHandle<> WidgetLineageSocket::refresh_map_async_handle() {
    // The old backdrop goes back whether or not it has finished loading. Emptying the member also
    // makes the callback of that old load fail its comparison below.
    ResourceBaseHelper::return_to_pool(m_widget_map_handle);
    m_widget_map_handle = {};
    if (!LineageManager::has_ever_unlocked(m_world_type, m_lineage_type)) return {};

    const int rank = PlayerRankManager::get_rank(WorldManager::CurrentWorld());
    const Trel::ResourceID id = LineageManager::get_map_resource_id(m_world_type, m_lineage_type, rank);
    // A null id skips the request and ends in the same logged failure as a request that gives no
    // valid handle.
    if (!id.IsNull()) m_widget_map_handle = ResourceManager::create_async<WidgetMap>(id, m_anchor_map, true);
    if (!m_widget_map_handle.IsValid()) {
        Ostrik::DebugManager::log_error("WidgetLineageSocket", fmt::format("Could not create map for lineage {0}",
                                                                           Engine::enum_name(m_lineage_type)));
        return {};
    }
    const auto handle = m_widget_map_handle;
    // The load can outlast the widget, so the callback holds a reference that it can test instead
    // of a bare this.
    const Engine::Ref<WidgetLineageSocket> self(this);
    handle.when_done([self, handle](const Engine::LoadHandle<WidgetMap>& done) {
        // A newer load has replaced this one; the pool takes it back by itself.
        if (!self || handle != self->m_widget_map_handle) return;
        if (done.Status() == Engine::OperationStatus::Succeeded && done.Result())
            done.Result()->Owner().set_active(true);
    });
    return handle;
}

WidgetLineageSocket::Node WidgetLineageSocket::TransformWidgetMap() const {
    // Empty while the load runs and after it has failed, so a caller has to be ready for no node
    // and ask again later.
    if (!m_widget_map_handle.IsValid() || !m_widget_map_handle.IsDone()) return {};
    if (m_widget_map_handle.Status() != Engine::OperationStatus::Succeeded || !m_widget_map_handle.Result()) return {};
    return &m_widget_map_handle.Result()->Owner();
}

// One panel

void WidgetLineageSocket::refresh_widget_business(BusinessSlot* business_slot) {
    if (!business_slot || business_slot->LineageType() != m_lineage_type) return;
    // The backdrop is reloaded on every call that reaches this line, even if the panel below turns
    // out to stay. The load is not waited for.
    refresh_map_async_handle();
    const int index = business_slot->IndexInLineage();
    // There is nothing to replace at an index beyond the panels built so far, as happens during a
    // rebuild or when the column was made without panels.
    if (index < 0 || index >= std::ssize(m_widget_businesses)) return;

    const Panel& current = m_widget_businesses[index];
    // The new-venture panel already fits a slot that can be unlocked, so it stays in place and is
    // not loaded again.
    if (current && current.as<WidgetMapNewBusinessVenture>() && business_slot->CanUnlock()) return;
    if (current) current->return_to_pool(true);
    // Emptied at once, because the replacement arrives later and a search in between must not find
    // the pooled panel.
    m_widget_businesses[index] = nullptr;

    // Joins the record of a rebuild in progress if there is one, so that a single clear() abandons
    // both.
    if (!m_rebuild) m_rebuild = std::make_shared<Rebuild>();
    replace_widget_business_async(business_slot, index, m_rebuild);

    const Socket socket = index < std::ssize(m_widget_business_sockets) ? m_widget_business_sockets[index] : nullptr;
    // The socket still holds the lock state it last showed. A difference means that the slot has
    // changed since, and that the change has yet to be played.
    if (socket && socket->IsLocked() != business_slot->IsLocked()) {
        m_business_slots_new.push_back(business_slot);
        start_unlock_sequence();
    }
}

Engine::Task<> WidgetLineageSocket::replace_widget_business_async(BusinessSlot* slot, int index,
                                                                  std::shared_ptr<Rebuild> rebuild) {
    const Socket socket = index < std::ssize(m_widget_business_sockets) ? m_widget_business_sockets[index] : nullptr;
    if (!socket) co_return;
    const Panel panel = co_await create_widget_business_async(slot, socket, rebuild);
    // A clear() during the wait makes the index meaningless, because the list was emptied and may
    // have been filled for another lineage.
    if (rebuild->is_abandoned) {
        if (panel) panel->return_to_pool(true);
        co_return;
    }
    if (index >= std::ssize(m_widget_businesses)) {
        if (panel) panel->return_to_pool(true);
        co_return;
    }
    // A later refresh of the same slot has put its own panel here meanwhile.
    if (m_widget_businesses[index] && m_widget_businesses[index] != panel)
        m_widget_businesses[index]->return_to_pool(true);
    m_widget_businesses[index] = panel;
    // The new panel serves its own socket and the maturation anchor of the one above, so the
    // anchors are wired again as a whole.
    wire_flyoff_anchors();
}

void WidgetLineageSocket::show_unlock_fx(const BusinessSlot* business_slot) {
    // A slot of another lineage is ignored, so a caller may offer the same slot to several
    // columns.
    if (!business_slot || business_slot->LineageType() != m_lineage_type) return;
    if (const Socket socket = get_widget_business_socket(business_slot)) socket->show_unlock_fx();
}

WidgetLineageSocket::Socket WidgetLineageSocket::get_widget_business_socket(const BusinessSlot* business_slot) const {
    // Searches by the slot that each socket holds and not by index, so a socket that has not been
    // populated with this slot does not match.
    if (!business_slot) return {};
    for (const auto& socket : m_widget_business_sockets) {
        if (socket && socket->BusinessSlot() == business_slot) return socket;
    }
    return {};
}

WidgetLineageSocket::Panel WidgetLineageSocket::get_widget_map_business(const BusinessSlot* business_slot) const {
    if (!business_slot) return {};
    for (const auto& panel : m_widget_businesses) {
        if (panel && panel->BusinessSlot() == business_slot) return panel;
    }
    return {};
}

void WidgetLineageSocket::refresh() {
    WidgetBase::refresh();
    // Refreshes the panels in place. No template is chosen anew, so a panel whose slot has changed
    // state needs refresh_widget_business instead.
    for (const auto& panel : m_widget_businesses) {
        if (panel) panel->refresh();
    }
}

// The unlock sequence

void WidgetLineageSocket::start_unlock_sequence() {
    // The one handle is shared by all starts, so that a later start takes the place of a sequence
    // still running.
    Ostrik::CoroutineHelper::start_coroutine(this, unlock_sequence_routine(), m_unlock_state_routine);
}

Engine::Routine WidgetLineageSocket::unlock_sequence_routine() {
    if (m_business_slots_new.empty()) co_return;
    // The pause comes once, before the first slot, and only if at least one queued slot was never
    // unlocked before.
    if (std::ranges::any_of(m_business_slots_new, [](const BusinessSlot* slot) { return !slot->HasEverUnlocked(); }))
        co_await TimeHelper::get_yield(m_unlock_delay);

    // The list may grow meanwhile: a slot added while the sequence runs restarts it.
    const std::vector<BusinessSlot*> slots = m_business_slots_new;
    for (BusinessSlot* slot : slots) {
        double delay = 0;
        if (slot->IsNew() && slot->SlotID() == BusinessSlotID::BusinessSlot00_00) {
            while (!TutorialManager::is_complete(TUTORIAL_INTRO_04)) co_await Engine::Wait::frame();
            if (const auto panel = get_widget_map_business(slot).as<WidgetMapBusiness>()) {
                // From where the introduction showed the advisor, when it did in this run.
                const Engine::Vec3 start = TutorialIntro_04::AdvisorPosition();
                // A zero vector counts as no known position and is passed on as nullopt, so that
                // the flyoff does not start from the origin.
                auto flyoff = panel->show_advisor_flyoff_async(
                    start == Engine::Vec3(0) ? std::nullopt : std::optional<Engine::Vec3>(start));
                while (!flyoff.IsDone()) co_await Engine::Wait::frame();
                // After a failed flyoff the delay stays 0, and the unlock goes on.
                if (flyoff.Status() == Engine::TaskStatus::Succeeded) delay = flyoff.Result();
            }
            co_await TimeHelper::get_yield(delay);
        }
        if (const Socket socket = get_widget_business_socket(slot)) {
            // The socket is populated to the end before its lock opens. The routine looks at each
            // task once a frame, and a task that fails also counts as done, so the sequence cannot
            // hang on it.
            auto populate = socket->populate_async(slot, true, true);
            while (!populate.IsDone()) co_await Engine::Wait::frame();
            auto unlock = socket->update_locked_state_async(false);
            while (!unlock.IsDone()) co_await Engine::Wait::frame();
            // The unlock's result says how long to wait before the slot counts as finished; a
            // failure gives 0.
            delay = unlock.Status() == Engine::TaskStatus::Succeeded ? unlock.Result() : 0;
            socket->show_unlock_fx();
        }
        co_await TimeHelper::get_yield(delay);
        // Lowered before the event, so listeners already see a slot that is no longer new.
        slot->set_is_new(false);
        on_business_unlock_complete_event.raise(*slot);
    }
    // Emptied only at the end, so a restart halfway still finds the slots that were waiting.
    m_business_slots_new.clear();
    m_unlock_state_routine = {};
}

// Scrolling

WidgetLineageSocket::Node WidgetLineageSocket::get_scroll_min_anchor(bool ignore_locked) const {
    if (!LineageManager::is_unlocked(m_world_type, m_lineage_type)) return {};
    const auto slot_of = [](const Socket& socket) { return socket ? socket->BusinessSlot() : nullptr; };
    if (!ignore_locked) {
        // The first locked slot decides. With slots 0 and 1 open and 2 locked, the limit is socket
        // 2 if it can be unlocked and socket 1 if it cannot.
        for (std::size_t i = 0; i < m_widget_business_sockets.size(); ++i) {
            const BusinessSlot* slot = slot_of(m_widget_business_sockets[i]);
            if (!slot || !slot->IsLocked()) continue;
            if (slot->CanUnlock()) return m_widget_business_sockets[i]->AnchorScrollMinY();
            // The lowest socket has none below it and stands in for itself.
            const Socket& below = m_widget_business_sockets[i == 0 ? 0 : i - 1];
            return below ? below->AnchorScrollMinY() : Node();
        }
    }
    // Reached when no slot is locked or locked ones are ignored: the last socket that holds a slot
    // sets the limit.
    for (auto it = m_widget_business_sockets.rbegin(); it != m_widget_business_sockets.rend(); ++it) {
        if (slot_of(*it)) return (*it)->AnchorScrollMinY();
    }
    return {};
}

Engine::RoutineHandle WidgetLineageSocket::scroll_to_business(const BusinessSlot* business_slot) {
    // The old scroll is ended before the checks, so a call that then finds no target still stops
    // the movement.
    Ostrik::CoroutineHelper::stop_coroutine(this, m_scroll_routine);
    if (m_scroll_spring) m_scroll_spring->set_is_enabled(false);
    m_scroll_spring = nullptr;
    if (!m_scroll_view || !business_slot || business_slot->LineageType() != m_lineage_type) return {};
    const Socket socket = get_widget_business_socket(business_slot);
    const auto panel = m_scroll_view->Panel();
    if (!socket || !panel) return {};

    // The offset is in the panel's units; the spring's target is worked out in the world's.
    const Engine::SceneObject& space = panel->Owner();
    // Subtracting the transformed origin removes the panel's position and leaves its rotation and
    // scale. At a uniform scale of 0.01 without rotation, an offset of 300 becomes a raise of 3.
    const Engine::Vec3 raise =
        space.transform_point(Engine::Vec3(0, m_scroll_target_offset, 0)) - space.transform_point(Engine::Vec3(0));
    m_scroll_spring = UIHelper::scroll_to(m_scroll_view, &socket->Owner(), raise, 6);
    if (!m_scroll_spring) return {};
    return Ostrik::CoroutineHelper::start_coroutine(this, scroll_routine(m_scroll_spring), m_scroll_routine);
}

// Ends when the spring is disabled or gone, so whoever holds the handle from scroll_to_business
// can wait for the end of the scroll.
Engine::Routine WidgetLineageSocket::scroll_routine(Engine::Ref<Engine::SpringPanel> spring) {
    while (spring && spring->IsEnabled()) co_await Engine::Wait::frame();
    m_scroll_spring = nullptr;
    m_scroll_routine = {};
}

bool WidgetLineageSocket::is_active(const Engine::RoutineHandle& handle) const {
    // An empty handle is ruled out first, because it would equal the members when nothing runs.
    return (handle && (handle == m_scroll_routine || handle == m_unlock_state_routine)) ||
           WidgetBase::is_active(handle);
}

void WidgetLineageSocket::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    // The routines were stopped from outside and never reached their own last lines, so their
    // handles are emptied here. The spring is no coroutine and has to be disabled separately.
    m_scroll_routine = {};
    m_unlock_state_routine = {};
    if (m_scroll_spring) m_scroll_spring->set_is_enabled(false);
    m_scroll_spring = nullptr;
}

}  // namespace Trel
