/*
 * Draws a full-screen advert, an offerwall or a banner over the game and reports presses through
 * the actions handed in with them. The static calls only store what to show in one persistent
 * object, and `on_gui` draws it: an advert goes before the offerwall, and both go before the
 * banner. The advert's picture takes two steps: the GUI pass records its rectangle, and `draw`
 * paints it later as an overlay of the window. While an advert or the offerwall is open, `on_gui`
 * also registers the whole screen with the input manager as blocked.
 */
#include "standins/ads/stand_in_ad_view.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/content_files.h"
#include "engine/async/frame_time.h"
#include "engine/core/console.h"
#include "engine/kit/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/runtime/persistent_component.h"
#include "standins/server/offerwall_offers.h"

namespace Standins {
namespace {

using Engine::Color;
using Engine::Gui;
using Engine::GuiStyle;
using Engine::Localization;
using Engine::Rect;
using Engine::TextAnchor;

constexpr auto OBJECT_NAME = "StandInAdView";
// The same key must set and remove the blocked area, or the block would stay behind.
constexpr auto INPUT_BLOCK_KEY = "StandInAd";
constexpr auto ART_FILE = "art/Ads/Fernfizz.svg";

// The advertiser's colours: a fresh green over a deep forest.
constexpr Color BACKDROP = Color::from_rgb(0x0F3B2E);
constexpr Color LEAF = Color::from_rgb(0x7ED957);
constexpr Color CREAM = Color::from_rgb(0xFFF8E7);
constexpr Color SOFT = Color::from_rgb(0xCFE9D6);
constexpr Color CLOSE = Color{1, 1, 1, 0.18f};
constexpr Color WALL = Color::from_rgb(0x20243A);
constexpr Color WALL_CARD = Color::from_rgb(0x2F3552);
constexpr Color WALL_ACCENT = Color::from_rgb(0xFFB547);
constexpr Color BANNER = Color::from_rgb(0x000000);

// Handed out by reference so that `instance` can fill it, while `IsShowing` can look at it without
// creating the object.
Engine::Ref<StandInAdView>& instance_ref() {
    static Engine::Ref<StandInAdView> s_instance;
    return s_instance;
}

}  // namespace

StandInAdView& StandInAdView::instance() {
    return Ostrik::find_or_create_persistent(instance_ref(), OBJECT_NAME);
}

void StandInAdView::on_create() {
    // Missing art is not fatal: the picture stays empty, `draw` skips it, and the texts and
    // buttons still work.
    try {
        m_art = Engine::Picture::from_svg(Engine::ContentFiles::read_text(ART_FILE));
    } catch (const std::exception& error) {
        Engine::Console::log(std::string("The advert's art is missing: ") + error.what());
    }
}

// Undoes what `on_gui` has set up. Without it, a view destroyed with an advert open would leave
// the input blocked.
void StandInAdView::on_destroy() {
    Engine::Window::on_draw_overlay_event.unsubscribe(this, &StandInAdView::draw);
    Ostrik::InputManager::Instance().remove_invalid_rect(INPUT_BLOCK_KEY);
}

void StandInAdView::show_ad(StandInAd ad) {
    auto& view = instance();
    // Kept as a point in time, not as a remainder: 15 seconds asked for at time 100 end at 115.
    view.m_ad_end_time = Engine::FrameTime::Time() + ad.seconds;
    // Without a reward there is nothing to wait for, so such an advert starts out completed and
    // its `on_completed` is not called.
    view.m_is_completed = !ad.is_rewarded;
    // Moved last, because the lines above still read it.
    view.m_ad = std::move(ad);
}

void StandInAdView::show_offerwall(Engine::Action<std::string> on_finish, Engine::Action<> on_closed) {
    // Starts with no finished offers, so the marks last only as long as this wall is open.
    instance().m_offerwall = Offerwall{std::move(on_finish), std::move(on_closed), {}};
}

void StandInAdView::set_banner(bool is_top, Engine::Action<> on_clicked) {
    // Starts hidden; `reveal_banner` makes it visible.
    instance().m_banner = Banner{is_top, false, std::move(on_clicked)};
}

void StandInAdView::reveal_banner() {
    if (auto& view = instance(); view.m_banner) view.m_banner->is_visible = true;
}

void StandInAdView::remove_banner() {
    instance().m_banner.reset();
}

void StandInAdView::hide_banner() {
    if (auto& view = instance(); view.m_banner) view.m_banner->is_visible = false;
}

bool StandInAdView::IsShowing() {
    const auto& view = instance_ref();
    // A banner does not count, since it leaves the game usable.
    return view && (view->m_ad || view->m_offerwall);
}

void StandInAdView::make_styles() {
    // `on_gui` compares this with the real size to know when the styles are out of date, and the
    // drawing methods measure from it.
    m_screen_size = Engine::Screen::Size();
    // A twenty-sixth of the shorter side, but at least 14: 1080 by 1920 gives 41, so the title
    // gets 82 and the small texts 30, while a side of 320 would give 12 and is raised to 14.
    const int font = std::max(14, static_cast<int>(std::min(m_screen_size.x, m_screen_size.y) / 26));
    m_backdrop = {.background = Engine::GuiTexture::solid(BACKDROP)};
    m_tag = {.text_color = SOFT, .font_size = font * 3 / 4, .alignment = TextAnchor::MiddleLeft};
    m_countdown = {.text_color = CREAM, .font_size = font * 3 / 4, .alignment = TextAnchor::MiddleRight};
    m_close = {.background = Engine::GuiTexture::solid(CLOSE),
               .text_color = CREAM,
               .font_size = font * 3 / 4,
               .alignment = TextAnchor::MiddleCenter};
    m_title = {.text_color = LEAF, .font_size = font * 2, .alignment = TextAnchor::MiddleCenter};
    m_tagline = {.text_color = CREAM, .font_size = font, .alignment = TextAnchor::UpperCenter, .word_wrap = true};
    m_call = {.background = Engine::GuiTexture::solid(LEAF),
              .text_color = BACKDROP,
              .font_size = font,
              .alignment = TextAnchor::MiddleCenter};
    m_header = {.text_color = CREAM, .font_size = font * 5 / 4, .alignment = TextAnchor::MiddleLeft};
    m_card = {.background = Engine::GuiTexture::solid(WALL_CARD)};
    m_offer_title = {.text_color = CREAM, .font_size = font, .alignment = TextAnchor::UpperLeft};
    m_offer_task = {
        .text_color = SOFT, .font_size = font * 3 / 4, .alignment = TextAnchor::UpperLeft, .word_wrap = true};
    m_offer_button = {.background = Engine::GuiTexture::solid(WALL_ACCENT),
                      .text_color = WALL,
                      .font_size = font * 3 / 4,
                      .alignment = TextAnchor::MiddleCenter};
    // Copied once the button's style is complete, so the two differ only in their background.
    m_offer_done = m_offer_button;
    m_offer_done.background = Engine::GuiTexture::solid(SOFT);
    m_banner_strip = {.background = Engine::GuiTexture::solid(BANNER)};
    m_banner_text = {.text_color = CREAM, .font_size = font * 3 / 4, .alignment = TextAnchor::MiddleLeft};
}

void StandInAdView::on_gui() {
    // The art goes over the GUI's boxes, so it joins the overlays after the GUI has.
    if (!m_is_drawing) {
        m_is_drawing = true;
        Engine::Window::on_draw_overlay_event.subscribe(this, &StandInAdView::draw);
    }
    auto& input = Ostrik::InputManager::Instance();
    // Cleared on each pass and set again only by what is drawn, or the picture would stay on the
    // screen after its advert had closed.
    m_art_rect.reset();
    m_banner_art_rect.reset();
    // Must come before any drawing, which needs both the styles and the stored size.
    if (m_screen_size != Engine::Screen::Size()) make_styles();
    const bool covers = m_ad || m_offerwall;
    if (covers) {
        const Rect screen{0, 0, m_screen_size.x, m_screen_size.y};
        input.set_invalid_bounds(INPUT_BLOCK_KEY, Ostrik::IMGUIHelper::convert_screen_coordinates_ul_to_ll(screen));
    } else {
        // Also reached on the first pass after an advert closes, which is when the game gets its
        // input back.
        input.remove_invalid_rect(INPUT_BLOCK_KEY);
    }
    if (m_ad) return draw_ad();
    if (m_offerwall) return draw_offerwall();
    if (m_banner && m_banner->is_visible) draw_banner();
}

void StandInAdView::draw_ad() {
    const float width = m_screen_size.x, height = m_screen_size.y;
    // The layout's measure, a twentieth of the shorter side: 54 on a screen 1080 wide.
    const float unit = std::min(width, height) / 20;
    Gui::label({0, 0, width, height}, "", m_backdrop);
    Gui::label({unit, unit, width / 2, unit * 1.5f}, Localization::Get("ADS_STANDIN_ADVERTISEMENT"), m_tag);

    const double left = m_ad_end_time - Engine::FrameTime::Time();
    if (m_ad->is_rewarded && !m_is_completed && left <= 0) {
        // Set before the action runs, so the reward is reported once and not on each later pass.
        m_is_completed = true;
        if (m_ad->on_completed) m_ad->on_completed();
        // The action runs outside code, and the lines below read the advert, so it is checked
        // again.
        if (!m_ad) return;
    }
    const float close_width = unit * 4;
    if (m_ad->is_rewarded) {
        // Rounded up, so 4.2 seconds left show as 5 and the last 0.3 still show as 1.
        const std::string countdown =
            m_is_completed ? Localization::Get("ADS_STANDIN_REWARD_EARNED")
                           : Localization::Format("ADS_STANDIN_REWARD_IN", static_cast<int>(std::ceil(left)));
        // Ends half a unit before the close button: with a width of 1080 and a unit of 54 it runs
        // from 540 to 783, and the button starts at 810.
        Gui::label({width / 2, unit, width / 2 - close_width - unit * 1.5f, unit * 1.5f}, countdown, m_countdown);
    }
    if (Gui::button({width - close_width - unit, unit, close_width, unit * 1.5f},
                    Localization::Get("ADS_STANDIN_CLOSE"), m_close)) {
        // Nothing below may run, since the advert is gone. The picture's rectangle is not set in
        // this pass either, so the art vanishes with it.
        return close_ad();
    }

    // The tighter limit wins: 1080 by 1920 gives 756 from the width, and 1920 by 1080 gives about
    // 454 from the height, which leaves room for the texts below.
    const float art_side = std::min(width * 0.7f, height * 0.42f);
    m_art_rect = Rect{(width - art_side) / 2, height * 0.14f, art_side, art_side};
    float y = m_art_rect->y + art_side + unit;
    Gui::label({unit, y, width - 2 * unit, unit * 3}, Localization::Get("ADS_FERNFIZZ_NAME"), m_title);
    y += unit * 3.5f;
    const std::string tagline = Localization::Get("ADS_FERNFIZZ_TAGLINE");
    // Measured at the width it is drawn with, so the button below moves down when a translation
    // needs more lines.
    const float tagline_height = m_tagline.measure_height(tagline, width - 4 * unit);
    Gui::label({2 * unit, y, width - 4 * unit, tagline_height}, tagline, m_tagline);
    y += tagline_height + unit * 1.5f;
    if (Gui::button({width * 0.2f, y, width * 0.6f, unit * 2.5f}, Localization::Get("ADS_FERNFIZZ_CALL"), m_call)) {
        // A press leaves the advert open, and the countdown goes on.
        if (m_ad->on_clicked) m_ad->on_clicked();
    }
}

void StandInAdView::close_ad() {
    // Taken out and cleared before the action runs, so a listener can open the next advert from it
    // without having that one wiped here.
    const auto ad = std::move(*m_ad);
    m_ad.reset();
    if (ad.on_closed) ad.on_closed();
}

void StandInAdView::draw_offerwall() {
    const float width = m_screen_size.x, height = m_screen_size.y;
    const float unit = std::min(width, height) / 20;
    Gui::label({0, 0, width, height}, "", {.background = Engine::GuiTexture::solid(WALL)});
    Gui::label({unit, unit, width - 6 * unit, unit * 2}, Localization::Get("ADS_OFFERWALL_TITLE"), m_header);
    if (Gui::button({width - 5 * unit, unit * 1.25f, 4 * unit, unit * 1.5f}, Localization::Get("ADS_STANDIN_CLOSE"),
                    m_close)) {
        // The same order as in `close_ad`: the wall is gone before its listener runs.
        const auto wall = std::move(*m_offerwall);
        m_offerwall.reset();
        if (wall.on_closed) wall.on_closed();
        return;
    }
    float y = unit * 4;
    const float card_height = unit * 4.5f;
    for (const StandInOffer& offer : stand_in_offers()) {
        Gui::label({unit, y, width - 2 * unit, card_height}, "", m_card);
        Gui::label({2 * unit, y + unit * 0.6f, width - 9 * unit, unit * 1.4f}, Localization::Get(offer.title_key),
                   m_offer_title);
        Gui::label({2 * unit, y + unit * 2.1f, width - 9 * unit, unit * 2.2f}, Localization::Get(offer.task_key),
                   m_offer_task);
        // With a unit of 54 and a width of 1080 it spans 729 to 999, between the texts, which end
        // at 702, and the card's edge at 1026.
        const Rect button{width - 6.5f * unit, y + unit * 1.5f, 5 * unit, unit * 1.5f};
        const bool is_done = std::ranges::find(m_offerwall->finished, offer.id) != m_offerwall->finished.end();
        if (is_done) {
            Gui::label(button, Localization::Get("ADS_OFFER_DONE"), m_offer_done);
        } else if (Gui::button(
                       button,
                       Localization::Format("ADS_OFFER_REWARD", offer.amount,
                                            Localization::Get(offer.reward_type == "Premium" ? "ADS_OFFER_PREMIUM"
                                                                                             : "ADS_OFFER_PRIMARY")),
                       m_offer_button)) {
            // Marked before the action runs, so the next pass draws a label in place of the button
            // and the offer cannot be pressed twice on this wall.
            m_offerwall->finished.emplace_back(offer.id);
            if (m_offerwall->on_finish) m_offerwall->on_finish(std::string(offer.id));
            // The action may have changed the wall this loop reads, so the remaining cards wait
            // for the next pass.
            return;
        }
        y += card_height + unit * 0.6f;
    }
    // Placed from the bottom edge, whatever the number of offers above.
    Gui::label({unit, height - unit * 3, width - 2 * unit, unit * 2}, Localization::Get("ADS_OFFERWALL_NOTE"),
               m_offer_task);
}

void StandInAdView::draw_banner() {
    const float width = m_screen_size.x;
    // Seven hundredths of the screen's height, but at least 40: a height of 1920 gives about 134,
    // and 500 would give 35 and is raised to 40.
    const float height = std::max(40.f, m_screen_size.y * 0.07f);
    const float top = m_banner->is_top ? 0 : m_screen_size.y - height;
    Gui::label({0, top, width, height}, "", m_banner_strip);
    m_banner_art_rect = Rect{height * 0.15f, top + height * 0.1f, height * 0.8f, height * 0.8f};
    // Starts one banner height from the left, just past the picture, so only the part with the
    // text can be pressed.
    if (Gui::button({height, top, width - height, height}, Localization::Get("ADS_FERNFIZZ_BANNER"), m_banner_text)) {
        if (m_banner->on_clicked) m_banner->on_clicked();
    }
}

// Paints at the places the last GUI pass recorded; an empty rectangle means that its advert or
// banner was not drawn.
void StandInAdView::draw(Engine::Canvas& canvas) {
    if (!m_art) return;
    if (m_art_rect) canvas.draw_picture(*m_art, *m_art_rect);
    if (m_banner_art_rect) canvas.draw_picture(*m_art, *m_banner_art_rect);
}

}  // namespace Standins
