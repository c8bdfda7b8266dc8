/*
 * Puts up a row of trades for each lineage of the current world and keeps its investors talking in
 * turn. The layout is chosen by the number of lineages, loaded once and kept for later shows while
 * it still fits. Showing the screen fills that layout first, because a speaker can be found only
 * among rows that already have a trade. From then on the talk drives itself: a dismissed bubble
 * raises an event, the event starts a wait, and the wait shows the next bubble.
 */
#include "ui/business/screen_trade.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/trades/trade_speech_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/business/widget_trade.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_ID = "ScreenTrade";

}  // namespace

void ScreenTrade::describe(Engine::TypeInfo<ScreenTrade>& type) {
    type.base<ScreenBase>()
        .field("m_attach_layout", &ScreenTrade::m_attach_layout)
        .field("m_resource_id_layout_2", &ScreenTrade::m_resource_id_layout_2)
        .field("m_resource_id_layout_3", &ScreenTrade::m_resource_id_layout_3)
        .field("m_resource_id_layout_4", &ScreenTrade::m_resource_id_layout_4)
        .field("m_resource_id_layout_5", &ScreenTrade::m_resource_id_layout_5)
        .field("m_bubble_dismiss_delay", &ScreenTrade::m_bubble_dismiss_delay)
        .field("m_bubble_show_delay", &ScreenTrade::m_bubble_show_delay)
        .field("m_transform_currency_soft_rate", &ScreenTrade::m_transform_currency_soft_rate)
        .field("m_widget_trade_profit", &ScreenTrade::m_widget_trade_profit)
        .method("on_shop_click", &ScreenTrade::on_shop_click);
}

// Covers worlds of 2 to 5 lineages: 3 gives m_resource_id_layout_3, while 6 logs an error and
// gives null. A layout that was never assigned is logged with its own message, so the log tells
// the two cases apart.
const Trel::ResourceID* ScreenTrade::get_layout_resource_id(int num_lineages) const {
    const Trel::ResourceID* id = nullptr;
    switch (num_lineages) {
        case 2: id = &m_resource_id_layout_2; break;
        case 3: id = &m_resource_id_layout_3; break;
        case 4: id = &m_resource_id_layout_4; break;
        case 5: id = &m_resource_id_layout_5; break;
        default:
            DebugManager::log_error(SYSTEM_ID, Engine::format("No layout available for {0} Lineages", num_lineages));
            return nullptr;
    }
    if (id->IsNull()) {
        DebugManager::log_error(SYSTEM_ID, Engine::format("Invalid layout for {0} Lineages", num_lineages));
        return nullptr;
    }
    return id;
}

// An empty handle means there is nothing to wait for, either because no layout exists for this
// world or because the right one is already in place.
Engine::AsyncHandle<> ScreenTrade::load_assets_async(const Args&) {
    const int count = static_cast<int>(LineageEnums::get_lineages(WorldManager::CurrentWorld()).size());
    const Trel::ResourceID* id = get_layout_resource_id(count);
    if (!id) return {};
    if (m_widget_layout && m_widget_layout->ResourceID() == *id) return {};
    // A load still under way is handed out again, so a second call does not create a second
    // layout.
    if (m_layout_handle.IsValid() && !m_layout_handle.IsDone()) return m_layout_handle;

    // The member is emptied before the old layout goes back to the pool, so no method can reach a
    // pooled widget through it while the new one loads.
    if (const auto old = std::exchange(m_widget_layout, nullptr)) old->return_to_pool(true);
    m_layout_handle =
        ResourceManager::create_async<WidgetTradeLayout>(*id, m_attach_layout ? m_attach_layout : Node(&Owner()));
    const Engine::Ref<ScreenTrade> self(this);
    m_layout_handle.when_done([self](const Engine::LoadHandle<WidgetTradeLayout>& done) {
        // The load can end after the screen has gone, or fail. On failure m_widget_layout stays
        // null, which its users here check for.
        if (!self || !AsyncOperationHelper::has_result(done)) return;
        self->m_widget_layout = done.Result();
        self->m_widget_layout->Owner().set_active(true);
    });
    return m_layout_handle;
}

Engine::Ref<WidgetTrade> ScreenTrade::get_widget_trade(LineageType lineage) const {
    if (!m_widget_layout) return nullptr;
    for (const auto& widget : m_widget_layout->WidgetsTrade()) {
        // Rows without a trade report LineageType::Invalid, so without the check on Trade a search
        // for Invalid would return an empty row.
        if (widget && widget->Trade() && widget->LineageType() == lineage) return widget;
    }
    return nullptr;
}

void ScreenTrade::on_show_start() {
    ScreenBase::on_show_start();
    if (m_widget_layout) m_widget_layout->populate(WorldManager::CurrentWorld());
    if (m_widget_trade_profit) m_widget_trade_profit->refresh();
    // Has to follow populate, which gives the rows their trades and hides their bubbles.
    show_speech_bubble(TradeSpeechType::FirstTradeAvailable);
    if (m_widget_trade_profit) {
        FlyoffManager::register_flyoff_currency_target(Engine::Ref<IFlyoffCurrencyTarget>(m_widget_trade_profit.get()));
    }
}

void ScreenTrade::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    m_widget_speaking = nullptr;
    if (m_widget_trade_profit) {
        FlyoffManager::unregister_flyoff_currency_target(
            Engine::Ref<IFlyoffCurrencyTarget>(m_widget_trade_profit.get()));
    }
}

void ScreenTrade::add_listeners() {
    ScreenBase::add_listeners();
    WidgetTrade::on_widget_trade_speech_bubble_dismiss_event.subscribe(this,
                                                                       &ScreenTrade::on_speech_bubble_dismiss_listener);
}

void ScreenTrade::remove_listeners() {
    ScreenBase::remove_listeners();
    WidgetTrade::on_widget_trade_speech_bubble_dismiss_event.unsubscribe(
        this, &ScreenTrade::on_speech_bubble_dismiss_listener);
}

// Shows a line from the investor it belongs to, replacing a bubble that is up elsewhere. During a
// tutorial it shows nothing and schedules nothing; the next dismissal sets the talk going again.
void ScreenTrade::show_speech_bubble(TradeSpeechType speech_type) {
    // A wait left running would put a further bubble over this one.
    CoroutineHelper::stop_coroutine(this, m_wait_to_show_speech_bubble);
    if (TutorialManager::is_any_active()) return;

    const TradeSpeechDefinition* speech = TradeSpeechManager::get_speech(WorldManager::CurrentWorld(), speech_type);
    const auto widget = speech ? get_widget_trade(speech->LineageType()) : nullptr;
    // No speech, or no row for its lineage, is not the end of the talk: another try follows after
    // the delay, with the type Invalid instead of the one asked for.
    if (!widget) {
        wait_to_show_speech_bubble();
        return;
    }
    if (m_widget_speaking && m_widget_speaking != widget) {
        // Its dismissal would schedule the next bubble over this one.
        const auto speaking = std::exchange(m_widget_speaking, nullptr);
        WidgetTrade::on_widget_trade_speech_bubble_dismiss_event.unsubscribe(
            this, &ScreenTrade::on_speech_bubble_dismiss_listener);
        speaking->dismiss_speech_bubble();
        WidgetTrade::on_widget_trade_speech_bubble_dismiss_event.subscribe(
            this, &ScreenTrade::on_speech_bubble_dismiss_listener);
    }
    // If this row is already speaking, its text is replaced and its dismiss delay starts over.
    widget->show_speech_bubble(Engine::Localization::Get(speech->get_random_speech()), m_bubble_dismiss_delay);
    m_widget_speaking = widget;
}

// With both delays at their defaults of 5 seconds, a bubble shown at 0 closes at 5 and the next
// one opens at 10.
void ScreenTrade::wait_to_show_speech_bubble() {
    const Engine::Ref<ScreenTrade> self(this);
    CoroutineHelper::wait_to_call(this, {this, [this] { show_speech_bubble(TradeSpeechType::Invalid); }},
                                  m_wait_to_show_speech_bubble, m_bubble_show_delay);
    (void)self;
}

// The event is shared by the trade widgets, and which one raised it makes no difference to the
// wait.
void ScreenTrade::on_speech_bubble_dismiss_listener(const Engine::Ref<WidgetTrade>&) {
    m_widget_speaking = nullptr;
    // Under a lesson too: the bubble that the last lesson takes away as it ends starts the investors talking again.
    wait_to_show_speech_bubble();
}

// Empties the slot so that it does not go on pointing to a wait that has been stopped.
void ScreenTrade::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    m_wait_to_show_speech_bubble = {};
}

}  // namespace Trel
