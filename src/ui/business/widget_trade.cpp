/*
 * Draws one trade as a row that can be bought, bought out of reach or locked, together with the
 * layout that hands rows their lineages and the number for total income. A row takes its trade in
 * populate, listens to that trade's cost currency and redraws when the cost is met or the trade is
 * upgraded. Its speech bubble changes the row's height and reports its dismissal through a shared
 * event. Disabling a row drops its trade, so it has to be populated again before it shows
 * anything.
 */
#include "ui/business/widget_trade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

namespace {

// Takes a null node, so a row may go without some of its displays.
void set_active(const WidgetBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

}  // namespace

// Trade widget

void WidgetTrade::describe(Engine::TypeInfo<WidgetTrade>& type) {
    type.base<WidgetBase>()
        .field("m_display_available", &WidgetTrade::m_display_available)
        .field("m_display_unavailable", &WidgetTrade::m_display_unavailable)
        .field("m_display_locked", &WidgetTrade::m_display_locked)
        .field("m_display_increase", &WidgetTrade::m_display_increase)
        .field("m_display_speech", &WidgetTrade::m_display_speech)
        .field("m_anchor_hint_available", &WidgetTrade::m_anchor_hint_available)
        .field("m_anchor_hint_unavailable", &WidgetTrade::m_anchor_hint_unavailable)
        .field("m_anchor_hint_locked", &WidgetTrade::m_anchor_hint_locked)
        .field("m_anchor_trade_flyoff", &WidgetTrade::m_anchor_trade_flyoff)
        .field("m_anchor_speech_room", &WidgetTrade::m_anchor_speech_room)
        .field("m_icons_continent", &WidgetTrade::m_icons_continent)
        .field("m_icons_currency_cost", &WidgetTrade::m_icons_currency_cost)
        .field("m_icons_currency_soft", &WidgetTrade::m_icons_currency_soft)
        .field("m_label_cost_affordable", &WidgetTrade::m_label_cost_affordable)
        .field("m_label_cost_not_affordable", &WidgetTrade::m_label_cost_not_affordable)
        .field("m_label_locked", &WidgetTrade::m_label_locked)
        .field("m_label_message", &WidgetTrade::m_label_message)
        .field("m_label_speech", &WidgetTrade::m_label_speech)
        .field("m_labels_increase", &WidgetTrade::m_labels_increase)
        .field("m_progress_bar", &WidgetTrade::m_progress_bar)
        .field("m_tweens_speech", &WidgetTrade::m_tweens_speech)
        .method("on_trade_click", &WidgetTrade::on_trade_click)
        .method("on_speech_bubble_click", &WidgetTrade::on_speech_bubble_click);
}

// Invalid stands for a row without a trade, so callers need not check for one first.
Trel::LineageType WidgetTrade::LineageType() const {
    return m_trade ? m_trade->LineageType() : Trel::LineageType::Invalid;
}

// Follows the display that refresh last switched on. The unavailable anchor is the fallback, which
// also covers a locked row without a locked display.
WidgetBase::Node WidgetTrade::AnchorHint() const {
    if (m_display_available && m_display_available->IsActiveSelf()) return m_anchor_hint_available;
    if (m_display_locked && m_display_locked->IsActiveSelf()) return m_anchor_hint_locked;
    return m_anchor_hint_unavailable;
}

bool WidgetTrade::IsSpeaking() const {
    return m_display_speech && m_display_speech->IsActiveSelf();
}

// Ties the row to the current world's trade for this lineage. With no trades, the lineage Invalid
// or no matching trade, the row is dismissed instead.
void WidgetTrade::populate(Trel::LineageType lineage) {
    const auto& trades = TradeManager::CurrentWorldSpecific();
    m_trade = trades && lineage != Trel::LineageType::Invalid ? trades->get_trade(lineage) : nullptr;
    if (!m_trade) {
        dismiss(false);
        return;
    }
    // Comes after m_trade is set, because the currency to listen to is read from the trade.
    add_listeners();
    set_active(m_display_speech, false);
    // Zero seconds puts a reused row back to its quiet height at once, without sliding. On the
    // first call this also measures that height, before any bubble has stretched it.
    make_room_for_speech(false, 0);

    const WorldType world = m_trade->WorldType();
    UIHelper::set_sprite(m_icons_continent,
                         ThemeManagerTrel::get_sprite_info_icon(world, LineageManager::get_sprite_name(lineage)));
    UIHelper::set_sprite(m_icons_currency_cost,
                         ThemeManagerTrel::get_sprite_info_currency(world, m_trade->CurrencyTypeCost()));
    UIHelper::set_sprite(m_icons_currency_soft, ThemeManagerTrel::get_sprite_info_currency_soft(world));
    UIHelper::set_loc(m_label_message, "PHRASE_TRADE_WITH", VorskManager::get_vorsk_display_name(lineage));

    show(false);
    refresh();
    if (IsIdle()) TweenHelper::play(TweensShow(), true, true);
}

// Compares places in the enum, so its values must rise in the order of unlocking. If the highest
// lineage is at 2, a trade at 3 is locked and one at 2 is open. Needs m_trade to be set.
bool WidgetTrade::is_locked() const {
    const Trel::LineageType highest = LineageManager::get_highest_ever_unlocked_lineage(m_trade->WorldType());
    return static_cast<int>(highest) < static_cast<int>(m_trade->LineageType());
}

void WidgetTrade::refresh() {
    WidgetBase::refresh();
    if (!m_trade) return;
    const bool locked = is_locked();
    const CurrencyDelta& cost = m_trade->UpgradeCost();
    // A locked trade does not count as affordable however much currency there is, so the available
    // display stays off.
    const bool affordable = !locked && CurrencyManager::has_amount(cost);

    set_active(m_display_available, affordable);
    // A locked row without a locked display shows as unavailable, so the row is not left without
    // any of the three.
    set_active(m_display_unavailable, !affordable && !(locked && m_display_locked));
    set_active(m_display_locked, locked);
    set_active(m_display_increase, !locked);
    if (locked)
        UIHelper::set_loc(m_label_locked, "PHRASE_REACH", LineageManager::get_display_name(m_trade->LineageType()));

    // Tested before the cost, so a maxed trade gets neither a price nor progress towards one.
    if (m_trade->IsMaxed()) {
        UIHelper::set_value(m_label_cost_not_affordable, std::string_view());
    } else if (affordable) {
        UIHelper::set_value(m_label_cost_affordable, cost.Amount(), 2, true);
    } else {
        UIHelper::set_value(m_label_cost_not_affordable, cost.Amount(), 2, true);
        if (m_progress_bar)
            m_progress_bar->populate(CurrencyManager::get_amount(m_trade->CurrencyTypeCost()), cost.Amount());
    }
    // Built once, since the labels all show the same increase.
    const std::string increase = StringHelper::build_string(m_trade->IncrementRate(), 1, {}, 2, true);
    for (const auto& label : m_labels_increase) UIHelper::set_value(label, increase);
}

void WidgetTrade::add_listeners() {
    WidgetBase::add_listeners();
    Trade::on_trade_level_changed_event.subscribe(this, &WidgetTrade::on_trade_level_changed_listener);
    if (!m_trade) return;
    // The currency is remembered apart from the trade, because on_disable clears m_trade and the
    // listener must still be removed from the currency it was added to.
    m_cost_currency = m_trade->CurrencyTypeCost();
    m_cost_listener = Currency::CurrencyChange(this, &WidgetTrade::on_cost_changed_listener);
    Currency::add_currency_change_listener(m_cost_currency, m_cost_listener);
}

void WidgetTrade::remove_listeners() {
    WidgetBase::remove_listeners();
    Trade::on_trade_level_changed_event.unsubscribe(this, &WidgetTrade::on_trade_level_changed_listener);
    // Empty if the row never had a trade. Clearing it after removal lets this method run again
    // without removing the listener twice.
    if (m_cost_listener) {
        Currency::remove_currency_change_listener(m_cost_currency, m_cost_listener);
        m_cost_listener = {};
    }
}

// Without a trade, ScreenTrade::get_widget_trade passes over this row, so a disabled row is not
// picked to speak.
void WidgetTrade::on_disable() {
    WidgetBase::on_disable();
    m_trade = nullptr;
}

// The level event belongs to no single trade and the one given is not compared, so an upgrade in
// another row closes this bubble too.
void WidgetTrade::on_trade_level_changed_listener(Trel::Trade&, int, int) {
    dismiss_speech_bubble();
}

// Runs on changes of the cost currency, so it does as little as it can. At a cost of 100, an
// amount of 60 just moves the bar, while 100 calls for a refresh that turns the row to available.
void WidgetTrade::on_cost_changed_listener(Currency& currency, double, std::string_view) {
    if (!m_trade) return;
    if (CurrencyManager::has_amount(m_trade->UpgradeCost())) {
        refresh();
    } else if (m_progress_bar) {
        m_progress_bar->set_value(currency.Amount());
    }
}

// Buys one upgrade and shows what it adds to the income. The gain is the difference between the
// world's total rate before and after: from 12 to 15 per second, the flyoff shows 3.
void WidgetTrade::on_trade_click() {
    const auto& trades = TradeManager::CurrentWorldSpecific();
    if (!m_trade || !trades) return;
    const double before = trades->CurrencySoftRate();
    // A refused upgrade leaves the row as it was and shows no flyoff.
    if (!trades->upgrade(m_trade)) return;
    refresh();
    const double gained = trades->CurrencySoftRate() - before;
    if (gained <= 0) return;
    const CurrencyDelta delta(CurrencyType::get_currency_soft_type(m_trade->WorldType()), gained, Trade::SOURCE_TRADE);
    FlyoffManager::show_flyoffs(Node(&Owner()), delta, 0,
                                FlyoffManager::Place(m_anchor_trade_flyoff ? m_anchor_trade_flyoff : Node(&Owner())),
                                true);
}

// Opens the bubble, or closes it if the text is empty. Closing this way raises no dismissal event,
// unlike dismiss_speech_bubble, so the screen does not schedule another speaker. With a duration
// of zero or less the bubble stays until something dismisses it.
void WidgetTrade::show_speech_bubble(const std::string& text, float duration) {
    // The countdown of an earlier bubble would otherwise close this one too soon.
    CoroutineHelper::stop_coroutine(this, m_wait_to_dismiss_speech);
    m_speech_text = text;
    if (text.empty()) {
        set_active(m_display_speech, false);
        make_room_for_speech(false);
        SoundManager::play_sound(SoundType::SpeechBubbleClose);
        return;
    }
    UIHelper::set_value(m_label_speech, text);
    set_active(m_display_speech, true);
    make_room_for_speech(true);
    TweenHelper::play(m_tweens_speech, true, true);
    SoundManager::play_sound(SoundType::SpeechBubbleOpen);
    if (duration > 0) {
        CoroutineHelper::wait_to_call(this, {this, &WidgetTrade::dismiss_speech_bubble}, m_wait_to_dismiss_speech,
                                      duration);
    }
}

// Also stops the countdown, so a bubble closed by a tap or an upgrade is not dismissed a second
// time when its time runs out.
void WidgetTrade::dismiss_speech_bubble() {
    CoroutineHelper::stop_coroutine(this, m_wait_to_dismiss_speech);
    set_active(m_display_speech, false);
    make_room_for_speech(false);
    SoundManager::play_sound(SoundType::SpeechBubbleClose);
    // Raised last, so that listeners find the bubble already closed.
    on_widget_trade_speech_bubble_dismiss_event.raise(Engine::Ref<WidgetTrade>(this));
}

// Stretches the row while its investor speaks and returns it to its quiet height afterwards. Does
// nothing if the row has no KitWidget to resize.
void WidgetTrade::make_room_for_speech(bool is_speaking, float seconds) {
    const auto widget = Owner().get_component<Engine::KitWidget>();
    if (!widget) return;
    // Zero means not yet measured. It is read only once, since later the row may be stretched or
    // in the middle of a slide.
    if (m_height_quiet == 0) m_height_quiet = widget->Height();
    // The mark lies below the row's top, where the row is held.
    const int room = m_anchor_speech_room ? static_cast<int>(std::lround(-m_anchor_speech_room->LocalPosition().y)) : 0;
    // The row never gets lower than when quiet. With a quiet height of 96, a mark at y -140 gives
    // 140, and one at -80 leaves it at 96.
    const int height = is_speaking ? std::max(m_height_quiet, room) : m_height_quiet;
    // The rows below slide rather than jump as the investors take turns.
    Engine::tween_to<Engine::TweenHeight>(Owner(), seconds, static_cast<float>(height));
}

// Empties the slot along with the stopped wait, as nothing else will once the coroutines are gone.
void WidgetTrade::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    m_wait_to_dismiss_speech = {};
}

// Layout

void WidgetTradeLayout::describe(Engine::TypeInfo<WidgetTradeLayout>& type) {
    type.base<WidgetBase>()
        .field("m_widgets_trade", &WidgetTradeLayout::m_widgets_trade)
        .field("m_sprite_header", &WidgetTradeLayout::m_sprite_header)
        .field("m_sprite_left", &WidgetTradeLayout::m_sprite_left)
        .field("m_sprite_right", &WidgetTradeLayout::m_sprite_right)
        .field("m_sprite_back", &WidgetTradeLayout::m_sprite_back)
        .field("m_labels_locked", &WidgetTradeLayout::m_labels_locked)
        .field("m_labels_profit", &WidgetTradeLayout::m_labels_profit)
        .field("m_sprites_progress_background", &WidgetTradeLayout::m_sprites_progress_background);
}

// Pairs rows with lineages by index and recolours the layout, since its colours depend on the
// world.
void WidgetTradeLayout::populate(WorldType world) {
    const auto lineages = LineageEnums::get_lineages(world);
    for (std::size_t i = 0; i < m_widgets_trade.size(); ++i) {
        if (!m_widgets_trade[i]) continue;
        // Rows beyond the last lineage get Invalid and dismiss themselves: with 4 rows and 3
        // lineages, the row at index 3 goes away. A null entry is skipped but still uses up its
        // index.
        m_widgets_trade[i]->populate(i < lineages.size() ? lineages[i] : LineageType::Invalid);
    }
    const auto paint = [](const Engine::Ref<Engine::KitSprite>& sprite, Engine::Color color) {
        if (sprite) sprite->set_color(color);
    };
    paint(m_sprite_header, TrelColors::get_color_trade_layout_header(world));
    paint(m_sprite_left, TrelColors::get_color_trade_sprite_layout_left(world));
    paint(m_sprite_right, TrelColors::get_color_trade_sprite_layout_right(world));
    paint(m_sprite_back, TrelColors::get_color_trade_sprite_layout_back(world));
    for (const auto& label : m_labels_locked) {
        if (!label) continue;
        label->set_color(TrelColors::get_color_trade_locked(world));
        // The outline has its own colour for each world, so it has to change with the text.
        label->set_effect_color(TrelColors::get_color_trade_locked_outline(world));
    }
    UIHelper::set_color(m_labels_profit, TrelColors::get_color_trade_profits(world));
    for (const auto& sprite : m_sprites_progress_background)
        paint(sprite, TrelColors::get_color_trade_progress_back(world));
}

// Profit

void WidgetTradeProfit::describe(Engine::TypeInfo<WidgetTradeProfit>& type) {
    type.base<WidgetNumberBase>().field("m_flyoff_text_origin", &WidgetTradeProfit::m_flyoff_text_origin);
}

// Read from the trades at each call rather than stored. Gives 0 while the current world has none.
double WidgetTradeProfit::Amount() const {
    const auto& trades = TradeManager::CurrentWorldSpecific();
    return trades ? trades->CurrencySoftRate() : 0;
}

std::string WidgetTradeProfit::build_string(double amount) const {
    return Engine::Localization::Format("LABEL_PER_S", StringHelper::build_string(amount, 0, {}, 2, true));
}

// Flyoffs land on the first label, or on the widget itself if there is no such label.
WidgetBase::Node WidgetTradeProfit::FlyoffDestination() const {
    const auto& labels = Labels();
    return labels.empty() || !labels.front() ? Node(&Owner()) : Node(&labels.front()->Owner());
}

// Tests the category rather than one currency, so any world's soft currency counts.
bool WidgetTradeProfit::is_flyoff_relevant(CurrencyType currency_type) const {
    return CurrencyManager::has_category(currency_type, CurrencyType::CATEGORY_SOFT);
}

void WidgetTradeProfit::unpause(Node requester) {
    WidgetNumberBase::unpause(std::move(requester));
    // The rate may have changed during the pause, so the number is brought up to date.
    refresh();
}

}  // namespace Trel
