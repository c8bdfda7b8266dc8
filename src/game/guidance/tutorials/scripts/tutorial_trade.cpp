/*
 * Teaches trading in a chain of four steps, from the trades' button through the first upgrade to
 * the cost of the next. Step 00 polls on the heartbeat and on the trades' unlock; the later ones
 * each start on the dismissal of the step before, and only while the trades' screen is active.
 * Steps 01 to 03 speak through the bubble of the first lineage's trade widget, held in
 * m_widget_trade. That bubble has no time limit, so whichever step opens it has to hide it in
 * on_dismiss_start.
 */
#include "game/guidance/tutorials/scripts/tutorial_trade.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/business/screen_trade.h"
#include "ui/business/widget_trade.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

namespace {

using Node = UIBase::Node;

constexpr std::string_view KEY_TRADE_01 = "PHRASE_FIRST_TRADE_AVAILABLE_VORSK_00_00";
constexpr std::string_view KEY_TRADE_02 = "TUTORIAL_TRADE_02";
constexpr std::string_view KEY_TRADE_03 = "TUTORIAL_TRADE_03";
/// Keeps the bubble up until it is hidden.
constexpr float BUBBLE_UNTIL_HIDDEN = -1;

// Null if the trades' screen is not there or has no widget for this lineage.
Engine::Ref<WidgetTrade> first_widget_trade() {
    const auto screen = ScreenManager::get<ScreenTrade>();
    return screen ? screen->get_widget_trade(LineageType::Lineage00) : nullptr;
}

Node speech_anchor(const Engine::Ref<WidgetTrade>& widget) {
    return widget ? widget->TransformSpeech() : nullptr;
}

// Accepts null because a step that found no widget is dismissed too, and its on_dismiss_start
// still comes through here.
void hide_bubble(const Engine::Ref<WidgetTrade>& widget) {
    if (widget) widget->dismiss_speech_bubble();
}

/// The bubble with its text, and the trade's own buttons on.
void open_bubble(const Engine::Ref<WidgetTrade>& widget, const std::string& text) {
    if (!widget) return;
    widget->show_speech_bubble(text, BUBBLE_UNTIL_HIDDEN);
    TutorialLookup::enable_buttons(&widget->Owner());
}

// Without a widget or a trade the cost is an empty string, and the sentence is still built around
// it.
std::string cost_text(const Engine::Ref<WidgetTrade>& widget) {
    const Trade* trade = widget ? widget->Trade() : nullptr;
    const std::string cost = trade ? CurrencyManager::build_string(trade->UpgradeCost(), 0, 2, true, 0) : "";
    return Engine::Localization::Format(KEY_TRADE_03, cost);
}

// The null check comes first because the test takes a reference. Callers pass is_of with the
// preceding step's type.
bool is_dismissal_of(const TutorialBase::Tutorial& tutorial, bool (*test)(const TutorialBase&)) {
    return tutorial && test(*tutorial);
}

// The cast is made on a pointer, so another type of tutorial gives null and not an exception. A
// class derived from T would match as well.
template <class T>
bool is_of(const TutorialBase& tutorial) {
    return dynamic_cast<const T*>(&tutorial) != nullptr;
}

/// Shows a later step of the chain, only over the trades' screen.
template <class T>
void show_on_trade_screen(void (*listener)(const TutorialBase::Tutorial&)) {
    // Returning here keeps the listener subscribed, so another dismissal of the preceding step can
    // still start this one.
    if (!ScreenManager::is_active<ScreenTrade>()) return;
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(listener);
    TutorialManager::show<T>();
}

}  // namespace

// Step 00: the trades' button

void TutorialTrade_00::describe(Engine::TypeInfo<TutorialTrade_00>& type) {
    type.base<TutorialInteraction>();
}

// Clears earlier subscriptions before adding new ones, so that a repeated call does not double the
// attempts.
void TutorialTrade_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTrade_00, TutorialTrade_02>()) return;
    unsubscribe();
    TradeManager::on_trades_unlocked_event.subscribe(&on_trades_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialTrade_00::unsubscribe() {
    TradeManager::on_trades_unlocked_event.unsubscribe(&on_trades_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

// Called again and again until the main world's trades are unlocked, the first lineage's trade has
// an affordable upgrade and the shop of trades can be reached from a free map. From there it
// either shows the step or skips the chain, and in both cases it stops listening.
void TutorialTrade_00::unsubscribe_and_show() {
    if (!WorldManager::IsCurrentWorldMain() || !TradeManager::IsUnlocked()) return;
    const auto& trades = TradeManager::CurrentWorldSpecific();
    const Trade* trade = trades ? trades->get_trade(LineageType::Lineage00) : nullptr;
    // A count of 0 waits for a later heartbeat; 1 or more goes on.
    if (!trade || trade->AffordableUpgradeCount() == 0) return;
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    if (!TutorialLookup::is_shown(TutorialLookup::hud_button_trade())) return;
    unsubscribe();
    // trades cannot be null here, since a null one would have left trade null and returned above.
    // An upgrade already made in this world means the lesson is known, so all four steps are
    // skipped and not just this one.
    if (!trades->HasAnyUpgrades()) return TutorialManager::show<TutorialTrade_00>();
    TutorialManager::skip<TutorialTrade_00>();
    TutorialManager::skip<TutorialTrade_01>();
    TutorialManager::skip<TutorialTrade_02>();
    TutorialManager::skip<TutorialTrade_03>();
}

Node TutorialTrade_00::get_widget_transform() {
    return TutorialLookup::hud_button_trade();
}

void TutorialTrade_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialTrade_00::on_screen_show_listener);
}

void TutorialTrade_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialTrade_00::on_screen_show_listener);
}

// The trades' screen showing ends the step by whatever way it was opened, and step 01 follows from
// that dismissal.
void TutorialTrade_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen && screen.as<ScreenTrade>()) dismiss(Source::Invalid);
}

// Step 01: the investor asks

void TutorialTrade_01::describe(Engine::TypeInfo<TutorialTrade_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialTrade_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTrade_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialTrade_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (is_dismissal_of(tutorial, &is_of<TutorialTrade_00>)) unsubscribe_and_show();
}

void TutorialTrade_01::unsubscribe_and_show() {
    show_on_trade_screen<TutorialTrade_01>(&on_tutorial_dismiss_listener);
}

// The widget is looked up here, ahead of the bubble, and a missing one ends the step at once.
void TutorialTrade_01::on_show_start() {
    TutorialInteraction::on_show_start();
    m_widget_trade = first_widget_trade();
    // Without the trade there is nothing to ask about: the step goes before its text is read.
    if (!m_widget_trade) dismiss(Source::Invalid);
}

Node TutorialTrade_01::get_widget_transform() {
    return speech_anchor(m_widget_trade);
}

// The base class goes first because TransformInteraction is checked after it. A step already being
// dismissed must not open the bubble: on_dismiss_start may have hidden it by then, and with no
// time limit it would stay on the screen.
void TutorialTrade_01::position_interaction() {
    TutorialInteraction::position_interaction();
    if (IsDismissInProgress() || !TransformInteraction()) return;
    open_bubble(m_widget_trade, Engine::Localization::Get(KEY_TRADE_01));
}

void TutorialTrade_01::on_dismiss_start() {
    TutorialInteraction::on_dismiss_start();
    hide_bubble(m_widget_trade);
}

// The event belongs to the Trade class and the listener does not compare the trade, so a level
// change in another lineage's trade also ends the step.
void TutorialTrade_01::add_listeners() {
    TutorialInteraction::add_listeners();
    Trade::on_trade_level_changed_event.subscribe(this, &TutorialTrade_01::on_trade_level_changed_listener);
}

void TutorialTrade_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    Trade::on_trade_level_changed_event.unsubscribe(this, &TutorialTrade_01::on_trade_level_changed_listener);
}

// Step 02: the bubble and the rate

void TutorialTrade_02::describe(Engine::TypeInfo<TutorialTrade_02>& type) {
    type.base<TutorialInteractionMulti>();
}

void TutorialTrade_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTrade_02>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

// Step 01's dismissal brings this on, whether a trade was upgraded or the widget was missing;
// show_on_trade_screen then checks the screen.
void TutorialTrade_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (is_dismissal_of(tutorial, &is_of<TutorialTrade_01>)) unsubscribe_and_show();
}

void TutorialTrade_02::unsubscribe_and_show() {
    show_on_trade_screen<TutorialTrade_02>(&on_tutorial_dismiss_listener);
}

// Gives both targets or none: the bubble's anchor first, then the soft currency's rate. The widget
// is fetched anew on each call and kept, so that on_dismiss_start hides the bubble opened here.
std::optional<std::vector<UIBase::Node>> TutorialTrade_02::get_widget_transforms() {
    const auto screen = ScreenManager::get<ScreenTrade>();
    if (!screen) return std::nullopt;
    m_widget_trade = screen->get_widget_trade(LineageType::Lineage00);
    // The anchor is shown with the bubble, so the bubble opens first.
    if (m_widget_trade)
        m_widget_trade->show_speech_bubble(Engine::Localization::Get(KEY_TRADE_02), BUBBLE_UNTIL_HIDDEN);
    const Node anchor = speech_anchor(m_widget_trade);
    const Node rate = screen->TransformCurrencySoftRate();
    if (!anchor || !rate) return std::nullopt;
    return std::vector<Node>{anchor, rate};
}

// Safe to reach with no widget set, as when the screen was missing: hide_bubble then does nothing.
void TutorialTrade_02::on_dismiss_start() {
    TutorialInteractionMulti::on_dismiss_start();
    hide_bubble(m_widget_trade);
}

// Step 03: the cost of the next upgrade

void TutorialTrade_03::describe(Engine::TypeInfo<TutorialTrade_03>& type) {
    type.base<TutorialInteraction>();
}

void TutorialTrade_03::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTrade_03>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialTrade_03::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (is_dismissal_of(tutorial, &is_of<TutorialTrade_02>)) unsubscribe_and_show();
}

void TutorialTrade_03::unsubscribe_and_show() {
    show_on_trade_screen<TutorialTrade_03>(&on_tutorial_dismiss_listener);
}

// Looks the widget up afresh, since the steps do not hand theirs on. As in step 01, a missing one
// ends the step.
void TutorialTrade_03::on_show_start() {
    TutorialInteraction::on_show_start();
    m_widget_trade = first_widget_trade();
    if (!m_widget_trade) dismiss(Source::Invalid);
}

Node TutorialTrade_03::get_widget_transform() {
    return speech_anchor(m_widget_trade);
}

// The cost is read from the trade when the bubble is placed, so the text names the upgrade that is
// next at that moment. The guard is the same as in step 01, against a bubble opened after the
// dismissal has begun.
void TutorialTrade_03::position_interaction() {
    TutorialInteraction::position_interaction();
    if (IsDismissInProgress() || !TransformInteraction()) return;
    open_bubble(m_widget_trade, cost_text(m_widget_trade));
}

// Ends the chain's last bubble, which would not go away by itself.
void TutorialTrade_03::on_dismiss_start() {
    TutorialInteraction::on_dismiss_start();
    hide_bubble(m_widget_trade);
}

}  // namespace Trel
