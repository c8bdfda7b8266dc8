/*
 * Declares a bar that is bound to one bidder at a time by populate_async and released by reset,
 * with set_fill and the status methods changing its look in between. The first group of fields is
 * filled through describe, apart from which the bar keeps its own runtime state.
 */
#pragma once

#include <memory>

#include "ui/map/investors/widget_vorsk_base.h"

namespace Engine {
class KitSprite;
class KitWidget;
}  // namespace Engine

namespace Trel {

class BiddingPitchVorsk;
class ScreenBiddingGame;

/// One bidder's bar on the bidding screen: portrait, a fill that climbs with the bid total, a chevron that lights
/// at every bid, the critical-bid effect, and the out and lost looks.
class WidgetBiddingProgression : public WidgetVorskBase {
public:
    static void describe(Engine::TypeInfo<WidgetBiddingProgression>& type);

    const std::shared_ptr<BiddingPitchVorsk>& Vorsk() const { return m_vorsk; }
    Trel::VorskID VorskID() const;
    double FillAmount() const { return m_fill_amount; }
    double TargetFill() const { return m_target_fill; }

    Engine::Task<> populate_async(std::shared_ptr<BiddingPitchVorsk> vorsk);
    void reset();
    void update_out_status();
    void update_lost_status();
    void set_fill(double fill);

    std::string get_speech_bubble_text(LineageType) override { return {}; }

protected:
    void on_create() override;
    void on_update() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    using WidgetVorskBase::populate_async;

    void on_bid_listener(double amount, bool is_critical);
    void on_out_phrase_shown_listener(SectorID sector);
    void place_fill_top();
    void set_fill_sprite(double fill);
    void set_chevron_alpha(float alpha);
    void set_overlay_color(Engine::Color color);
    void listen_to_vorsk(bool is_listening);

    Engine::Color m_color_overlay_out{0.5f, 0.5f, 0.5f, 1};
    Node m_display_in, m_display_out, m_display_emoji;
    Engine::Ref<WidgetIcon> m_icon_emoji;
    float m_chevron_decay = 0.6f;
    float m_chevron_tap_delta = 0.1f;
    Engine::Ref<Engine::KitWidget> m_widget_chevron;
    Engine::Ref<Engine::KitSprite> m_sprite_fill_background, m_sprite_fill_default;
    Node m_transform_fill_top;
    float m_fill_speed = 0.3f;

    // Found among the parents in on_create and used for the critical effect.
    Engine::Ref<ScreenBiddingGame> m_screen_bidding_game;
    std::shared_ptr<BiddingPitchVorsk> m_vorsk;
    // Refers to the current m_vorsk, so it must be brought back to false before that pointer
    // changes.
    bool m_is_listening_to_vorsk = false;
    // The amount now on show, which trails m_target_fill while the bar climbs.
    double m_fill_amount = 0;
    double m_target_fill = 0;
    // Node of the default fill sprite, taken in populate_async; its local space is the one in
    // which the top marker is placed.
    Node m_transform_fill;
};

}  // namespace Trel
