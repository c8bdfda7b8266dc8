#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/geometry.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_style.h"

namespace Engine {
class Canvas;
class Picture;
}  // namespace Engine

namespace Standins {

/// A full-screen advert of our stand-in networks.
struct StandInAd {
    /// A rewarded video counts down and pays at the end; an interstitial only waits to be closed.
    bool is_rewarded = false;
    double seconds = 0;
    Engine::Action<> on_clicked;
    /// When the countdown ends.
    Engine::Action<> on_completed;
    Engine::Action<> on_closed;
};

/// Draws the stand-in networks' adverts, offerwall and banner over the game, as their SDKs would draw them: an open
/// advert or offerwall takes every tap until it is closed.
class StandInAdView : public Engine::GuiBehaviour {
public:
    static constexpr double VIDEO_SECONDS = 10;

    static void show_ad(StandInAd ad);
    /// `on_finish` gets the offer's id.
    static void show_offerwall(Engine::Action<std::string> on_finish, Engine::Action<> on_closed);
    /// A new banner, hidden until revealed.
    static void set_banner(bool is_top, Engine::Action<> on_clicked);
    static void reveal_banner();
    static void hide_banner();
    static void remove_banner();
    static bool IsShowing();

    void on_gui() override;

protected:
    void on_create() override;
    void on_destroy() override;

private:
    struct Banner {
        bool is_top = false;
        bool is_visible = false;
        Engine::Action<> on_clicked;
    };
    struct Offerwall {
        Engine::Action<std::string> on_finish;
        Engine::Action<> on_closed;
        std::vector<std::string> finished;
    };

    static StandInAdView& instance();
    void make_styles();
    void draw_ad();
    void draw_offerwall();
    void draw_banner();
    void draw(Engine::Canvas& canvas);
    void close_ad();

    std::optional<StandInAd> m_ad;
    double m_ad_end_time = 0;
    bool m_is_completed = false;
    bool m_is_drawing = false;
    std::optional<Offerwall> m_offerwall;
    std::optional<Banner> m_banner;

    std::shared_ptr<const Engine::Picture> m_art;
    std::optional<Engine::Rect> m_art_rect, m_banner_art_rect;
    Engine::Vec2 m_screen_size{0};
    Engine::GuiStyle m_backdrop, m_tag, m_countdown, m_close, m_title, m_tagline, m_call, m_card, m_offer_title,
        m_offer_task, m_offer_button, m_offer_done, m_banner_strip, m_banner_text, m_header;
};

}  // namespace Standins
