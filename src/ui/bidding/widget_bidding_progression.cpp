/*
 * Turns bid events into movement: a bid raises a target fill and brightens the chevron, and
 * on_update then moves the shown fill towards the target and fades the chevron frame by frame.
 * populate_async binds the bar to a bidder and clears its look, and reset unbinds it. Separately,
 * the banter's out-phrase event names a sector, and the bar whose bidder is the default top one
 * for that sector refreshes its out look. The shown and target fills link these paths, so code
 * that empties the bar for good must clear both.
 */
#include "ui/bidding/widget_bidding_progression.h"

#include <algorithm>
#include <cmath>

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "ui/bidding/pitch_banter_view.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/effects/visual_effects_manager.h"

namespace Trel {

void WidgetBiddingProgression::describe(Engine::TypeInfo<WidgetBiddingProgression>& type) {
    type.base<WidgetVorskBase>()
        .field("m_color_overlay_out", &WidgetBiddingProgression::m_color_overlay_out)
        .field("m_display_in", &WidgetBiddingProgression::m_display_in)
        .field("m_display_out", &WidgetBiddingProgression::m_display_out)
        .field("m_display_emoji", &WidgetBiddingProgression::m_display_emoji)
        .field("m_icon_emoji", &WidgetBiddingProgression::m_icon_emoji)
        .field("m_chevron_decay", &WidgetBiddingProgression::m_chevron_decay)
        .field("m_chevron_tap_delta", &WidgetBiddingProgression::m_chevron_tap_delta)
        .field("m_widget_chevron", &WidgetBiddingProgression::m_widget_chevron)
        .field("m_sprite_fill_background", &WidgetBiddingProgression::m_sprite_fill_background)
        .field("m_sprite_fill_default", &WidgetBiddingProgression::m_sprite_fill_default)
        .field("m_transform_fill_top", &WidgetBiddingProgression::m_transform_fill_top)
        .field("m_fill_speed", &WidgetBiddingProgression::m_fill_speed);
}

// The method hides the enum of the same name inside the class, hence the qualified Trel::VorskID.
// Without a bidder the answer is Invalid.
VorskID WidgetBiddingProgression::VorskID() const {
    return m_vorsk ? m_vorsk->VorskID() : Trel::VorskID::Invalid;
}

void WidgetBiddingProgression::on_create() {
    WidgetVorskBase::on_create();
    // Looked up once. A bar with no such screen above it keeps an empty reference and simply
    // spawns no critical effect.
    m_screen_bidding_game = Owner().get_component_in_parent<ScreenBiddingGame>();
}

Engine::Task<> WidgetBiddingProgression::populate_async(std::shared_ptr<BiddingPitchVorsk> vorsk) {
    // The old bidder is released before m_vorsk is overwritten, because listen_to_vorsk acts on
    // the current one. In the other order the flag would still be true and the new bidder would
    // never be subscribed to.
    listen_to_vorsk(false);
    m_vorsk = std::move(vorsk);
    listen_to_vorsk(true);
    // Taken before the wait, so that a cancellation during it is noticed afterwards and the rest
    // of the setup is skipped.
    const auto token = CancellationSourceDisable().token();
    if (m_vorsk) co_await WidgetVorskBase::populate_async(m_vorsk->VorskID());
    if (token.is_cancelled()) co_return;
    set_is_enabled(false);
    // The marker at the top of the fill is hidden here too; update_out_status shows it again for a
    // bidder who is not out.
    for (const Node& display : {m_display_emoji, m_display_in, m_display_out, m_transform_fill_top}) {
        if (display) display->set_active(false);
    }
    if (m_sprite_fill_background) m_sprite_fill_background->Owner().set_active(true);
    m_transform_fill = m_sprite_fill_default ? Node(&m_sprite_fill_default->Owner()) : Node();
    m_target_fill = m_fill_amount = 0;
    set_fill_sprite(0);
    place_fill_top();
    set_chevron_alpha(0);
}

// Repeated calls with the same value do nothing, so one bidder is never subscribed to twice. With
// no bidder the flag stays unchanged.
void WidgetBiddingProgression::listen_to_vorsk(bool is_listening) {
    if (!m_vorsk || m_is_listening_to_vorsk == is_listening) return;
    m_is_listening_to_vorsk = is_listening;
    if (is_listening) {
        m_vorsk->on_bid_event.subscribe(this, &WidgetBiddingProgression::on_bid_listener);
    } else {
        m_vorsk->on_bid_event.unsubscribe(this, &WidgetBiddingProgression::on_bid_listener);
    }
}

void WidgetBiddingProgression::on_bid_listener(double, bool is_critical) {
    const auto& settings = BiddingMinigameManager::Settings();
    // The target comes from the bidder's running total and not from this bid's amount, so it does
    // not depend on having counted each earlier event.
    if (m_vorsk && settings) set_fill(settings->bid_to_fill_amount(m_vorsk->BidTotal()));
    // With the default values a bid adds 0.1 and a second of decay takes 0.6, so a single bid
    // fades in about 0.17 seconds, and more than six bids a second make the chevron brighten up to
    // 1.
    if (m_widget_chevron) set_chevron_alpha(std::min(1.0f, m_widget_chevron->Alpha() + m_chevron_tap_delta));
    if (is_critical && m_screen_bidding_game && m_transform_fill_top)
        VisualEffectsManager::spawn_async(m_screen_bidding_game->VisualEffectIDCrit(), m_transform_fill_top);
}

// Sets only the target; on_update moves the bar. Without a fill sprite the target is left alone.
void WidgetBiddingProgression::set_fill(double fill) {
    if (m_sprite_fill_default) m_target_fill = fill;
}

void WidgetBiddingProgression::on_update() {
    WidgetVorskBase::on_update();
    const float delta = Engine::FrameTime::Delta();
    if (m_widget_chevron && m_widget_chevron->Alpha() > 0)
        set_chevron_alpha(std::max(0.0f, m_widget_chevron->Alpha() - m_chevron_decay * delta));
    // The fill only climbs here: a target below the shown amount leaves the bar where it is. At
    // the default speed of 0.3 a frame of 0.02 seconds adds 0.006, and the min keeps the last step
    // from overshooting.
    if (m_fill_amount < m_target_fill) {
        m_fill_amount = std::min(m_target_fill, m_fill_amount + static_cast<double>(delta) * m_fill_speed);
        set_fill_sprite(m_fill_amount);
        place_fill_top();
    }
}

void WidgetBiddingProgression::set_fill_sprite(double fill) {
    if (m_sprite_fill_default) m_sprite_fill_default->set_fill_amount(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
}

void WidgetBiddingProgression::place_fill_top() {
    if (!m_transform_fill || !m_transform_fill_top || !m_sprite_fill_default) return;
    // The fill grows upwards from the sprite's lower edge.
    const float height = static_cast<float>(m_sprite_fill_default->Height());
    // Only the fractional part of the fill places the marker. With a height of 200 and a fill of
    // 0.25, h is 50 and the local y is 50 - 100 = -50, a quarter of the way up from the lower
    // edge.
    const float h = static_cast<float>(std::fmod(m_fill_amount, 1.0)) * height;
    m_transform_fill_top->set_position(m_transform_fill->transform_point(Engine::Vec3(0, h - height / 2, 0)));
}

void WidgetBiddingProgression::set_chevron_alpha(float alpha) {
    if (m_widget_chevron) m_widget_chevron->set_alpha(alpha);
}

void WidgetBiddingProgression::set_overlay_color(Engine::Color color) {
    if (IconPortrait()) IconPortrait()->set_color(color);
    if (m_sprite_fill_background) m_sprite_fill_background->set_color(color);
}

void WidgetBiddingProgression::update_out_status() {
    const bool is_out = m_vorsk && m_vorsk->IsOut();
    set_overlay_color(is_out ? m_color_overlay_out : Engine::Color::WHITE);
    // The target is cleared along with the shown amount, otherwise on_update would climb back to
    // the old total. Both come before place_fill_top, which reads m_fill_amount.
    m_fill_amount = m_target_fill = 0;
    set_fill_sprite(0);
    if (m_display_out) m_display_out->set_active(is_out);
    if (m_transform_fill_top) m_transform_fill_top->set_active(!is_out);
    place_fill_top();
    if (is_out) set_is_enabled(false);
}

// Shares the grey overlay with the out look but leaves m_display_out as it was.
void WidgetBiddingProgression::update_lost_status() {
    set_is_enabled(false);
    set_overlay_color(m_color_overlay_out);
    set_fill_sprite(0);
    set_chevron_alpha(0);
    if (m_transform_fill_top) m_transform_fill_top->set_active(false);
}

void WidgetBiddingProgression::reset() {
    set_chevron_alpha(0);
    // Has to come before m_vorsk is cleared: listen_to_vorsk returns at once without a bidder,
    // which would leave this bar subscribed to the old one.
    listen_to_vorsk(false);
    m_fill_amount = m_target_fill = 0;
    m_vorsk = nullptr;
}

void WidgetBiddingProgression::add_listeners() {
    WidgetVorskBase::add_listeners();
    PitchBanterView::on_out_phrase_shown_event.subscribe(this, &WidgetBiddingProgression::on_out_phrase_shown_listener);
}

void WidgetBiddingProgression::remove_listeners() {
    PitchBanterView::on_out_phrase_shown_event.unsubscribe(this,
                                                           &WidgetBiddingProgression::on_out_phrase_shown_listener);
    WidgetVorskBase::remove_listeners();
}

void WidgetBiddingProgression::on_out_phrase_shown_listener(SectorID sector) {
    const auto* ai = BiddingMinigameManager::AIManager();
    // The event is static and reaches each listening bar, so each one compares its own bidder with
    // the sector's default top one and ignores the rest.
    if (ai && m_vorsk && ai->get_default_top_vorsk(sector) == m_vorsk->VorskID()) update_out_status();
}

}  // namespace Trel
