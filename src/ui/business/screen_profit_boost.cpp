/*
 * Shows how long the current world's profit boost still runs and lets the player extend it. A tap
 * goes straight to ProfitBoostManager for a VIP member, or out as a video request whose result
 * comes back through on_incent_complete. The manager's activated event, not the tap itself, then
 * starts a routine that holds the old time on screen before label and bar climb to the new one.
 * That routine and the ordinary countdown write to the same label, so refresh starts the countdown
 * only while m_coroutine_add_time is empty.
 */
#include "ui/business/screen_profit_boost.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/hud/motion/animation_helper.h"

namespace Trel {

using Engine::Routine;
using Ostrik::CoroutineHelper;

namespace {

/// Below this much room under the maximum no video is offered.
constexpr double MIN_GAIN_SECONDS = 3600;
/// After a boost starts, the video button takes no tap for this long: the free boost's button lay where it stands, and
/// a second tap of a player who tapped twice is no wish to watch a video.
constexpr double VIDEO_TAPS_HELD_SECONDS = 1;

double remaining() {
    return ProfitBoostManager::get_seconds_remaining(WorldManager::CurrentWorld());
}

}  // namespace

// The compiler catches a member pointer that no longer fits after a rename, but nothing here
// checks the text beside it.
void ScreenProfitBoost::describe(Engine::TypeInfo<ScreenProfitBoost>& type) {
    type.base<ScreenBase>()
        .field("m_display_active", &ScreenProfitBoost::m_display_active)
        .field("m_display_inactive", &ScreenProfitBoost::m_display_inactive)
        .field("m_label_time_remaining", &ScreenProfitBoost::m_label_time_remaining)
        .field("m_progress_bar", &ScreenProfitBoost::m_progress_bar)
        .field("m_labels_multiplier", &ScreenProfitBoost::m_labels_multiplier)
        .field("m_labels_duration_delta", &ScreenProfitBoost::m_labels_duration_delta)
        .field("m_button_video", &ScreenProfitBoost::m_button_video)
        .field("m_animation_time_added", &ScreenProfitBoost::m_animation_time_added)
        .field("m_fill_duration", &ScreenProfitBoost::m_fill_duration)
        .field("m_keep_clear", &ScreenProfitBoost::m_keep_clear)
        .method("on_activate_click", &ScreenProfitBoost::on_activate_click);
}

// Works everything out afresh from the seconds left (r), the length of one boost (d) and the
// maximum (m), so listeners can call it after any change without saying what changed.
void ScreenProfitBoost::refresh() {
    ScreenBase::refresh();
    const WorldType world = WorldManager::CurrentWorld();
    const double r = ProfitBoostManager::get_seconds_remaining(world);
    const double d = ProfitBoostManager::get_duration(world);
    const double m = ProfitBoostManager::get_duration_max(world);
    if (m_display_active) m_display_active->set_active(r > 0);
    if (m_display_inactive) m_display_inactive->set_active(r <= 0);
    if (m_button_video) m_button_video->set_is_available(m - r >= MIN_GAIN_SECONDS);
    for (const auto& label : m_labels_multiplier) {
        UIHelper::set_loc(label, "LABEL_TIMES_MULTIPLIER", ProfitBoostManager::get_multiplier(world));
    }
    // A member's tap fills the tank to the maximum, so the label says that much rather than one video's worth, until
    // the tank is as full as the button allows.
    const bool is_vip = VIPManager::IsActive();
    const double added = is_vip ? m - r : d;
    // The two cases turn full at different points. For a member it is under an hour of room, just
    // where the button becomes unavailable. For others it is as soon as a whole video no longer
    // fits: with 1.5 hours of room and a video worth 2, the label already reads LABEL_MAX_TIMER
    // while the button is still offered.
    const bool is_full = is_vip ? m - r < MIN_GAIN_SECONDS : d > m - r;
    for (const auto& label : m_labels_duration_delta) {
        if (is_full) {
            UIHelper::set_loc(label, "LABEL_MAX_TIMER");
        } else {
            // Rounds down to whole hours so that the label never states more than was worked out:
            // 9000 seconds of room become 7200.
            UIHelper::set_loc(label, "LABEL_ADD_TIME", StringHelper::build_timer(std::floor(added / 3600) * 3600));
        }
    }
    // While time is being added the routine draws the label itself; a countdown started now would
    // jump to the full new time.
    if (r > 0 && !m_coroutine_add_time) start_timer(m_label_time_remaining, r);
}

void ScreenProfitBoost::on_show_start() {
    ScreenBase::on_show_start();
    if (m_animation_time_added) m_animation_time_added->Owner().set_active(false);
    if (m_progress_bar) {
        // The bar needs its maximum before anything else, since later updates pass just a value.
        m_progress_bar->populate(remaining(), ProfitBoostManager::get_duration_max(WorldManager::CurrentWorld()));
    }
    refresh();
}

void ScreenProfitBoost::add_listeners() {
    ScreenBase::add_listeners();
    FlyoffVertical::keep_out_of(m_keep_clear);
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(
        this, &ScreenProfitBoost::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.subscribe(this,
                                                                &ScreenProfitBoost::on_profit_boost_expired_listener);
    // Clicks of other buttons arrive through this event as well, so the listener compares the
    // button with its own.
    WidgetButtonBase::on_click_event.subscribe(this, &ScreenProfitBoost::on_button_click_listener);
}

void ScreenProfitBoost::remove_listeners() {
    ScreenBase::remove_listeners();
    FlyoffVertical::forget(m_keep_clear);
    WidgetButtonBase::on_click_event.unsubscribe(this, &ScreenProfitBoost::on_button_click_listener);
    ProfitBoostManager::on_profit_boost_activated_event.unsubscribe(
        this, &ScreenProfitBoost::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.unsubscribe(this,
                                                                  &ScreenProfitBoost::on_profit_boost_expired_listener);
}

double ScreenProfitBoost::get_timer_seconds(const Label&) {
    return remaining();
}

// The countdown moves the bar along with the label, so both show the same seconds.
void ScreenProfitBoost::on_timer_changed(const Label&, double seconds) {
    if (m_progress_bar) m_progress_bar->set_value(seconds);
}

// With no time left, refresh swaps the active display for the inactive one.
void ScreenProfitBoost::on_timer_complete(const Label&) {
    refresh();
}

// The countdown stops before either path so that it does not run on under the outcome. A boost
// restarts it at the end of add_time_routine, and a request that gives nothing restarts it through
// the refresh in on_incent_complete.
void ScreenProfitBoost::on_activate_click() {
    stop_timer(m_label_time_remaining, false);
    if (VIPManager::IsActive()) {
        ProfitBoostManager::activate_boost(WorldManager::CurrentWorld(), ProfitBoostSource::VIP);
        return;
    }
    UIManager::incent_redirect(this, IncentType::VideoProfitBoost);
}

void ScreenProfitBoost::on_button_click_listener(const Engine::Ref<WidgetButtonBase>& button) {
    if (button && m_button_video && button.get() == m_button_video.get()) on_activate_click();
}

std::string ScreenProfitBoost::get_ui_name(IncentType, const Engine::Arg&) const {
    return Owner().Name();
}

// Names a source only while a boost is running, which tells extending one from starting one.
std::optional<std::string> ScreenProfitBoost::get_ui_source(IncentType, const Engine::Arg&) const {
    if (remaining() > 0) return std::string(UI_SOURCE_ACTIVE);
    return std::nullopt;
}

bool ScreenProfitBoost::on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                                           const Engine::Arg&) {
    // Points decide whether there is a boost; the status merely picks its source. A consolation
    // with points therefore still activates one, while zero points fall through to the refresh.
    if (incent_type == IncentType::VideoProfitBoost && points > 0) {
        const auto source =
            status == IncentRewardStatus::Consolation ? ProfitBoostSource::VideoConsolation : ProfitBoostSource::Video;
        ProfitBoostManager::activate_boost(WorldManager::CurrentWorld(), source);
        return true;
    }
    refresh();
    return false;
}

void ScreenProfitBoost::on_profit_boost_activated_listener(WorldType world, double seconds_added, ProfitBoostSource) {
    // The display reads the current world only, so a boost elsewhere must not animate here.
    if (world != WorldManager::CurrentWorld()) return;
    if (m_button_video) m_button_video->hold_taps(VIDEO_TAPS_HELD_SECONDS);
    CoroutineHelper::start_coroutine(this, add_time_routine(seconds_added), m_coroutine_add_time);
}

void ScreenProfitBoost::on_profit_boost_expired_listener(WorldType world) {
    if (world == WorldManager::CurrentWorld()) refresh();
}

// Draws a time of the caller's choosing, which lets the routine show less than what is really
// left.
void ScreenProfitBoost::show_remaining(double seconds) {
    UIHelper::set_timer(m_label_time_remaining, seconds, get_timer_format(m_label_time_remaining));
    if (m_progress_bar) m_progress_bar->set_value(seconds);
}

// Plays the addition in three steps: hold the old time during the animation, send up the text,
// then run the held part down to zero. If 7200 seconds are left after adding 3600, the label
// stands at 3600 and climbs to 7200.
Routine ScreenProfitBoost::add_time_routine(double seconds_added) {
    // Adds rather than assigns, so time that an earlier boost has not yet shown is kept and climbs
    // together with the new.
    m_time_adding += seconds_added;
    refresh();
    // Stopped after the refresh, which may itself have started the countdown; otherwise its next
    // tick would overwrite the held time.
    stop_timer(m_label_time_remaining, false);
    // Until it has played, the display keeps the time from before the addition.
    show_remaining(remaining() - m_time_adding);

    if (m_animation_time_added) {
        m_animation_time_added->Owner().set_active(true);
        co_await Engine::Wait::seconds(AnimationHelper::play(m_animation_time_added, m_animation_time_added->Clip()));
    }
    if (FlyoffManager::Data())
        show_flyoff_text(Engine::Localization::Format("PHRASE_PLUS_PROFIT", StringHelper::build_timer(seconds_added)),
                         Node(m_label_time_remaining ? &m_label_time_remaining->Owner() : &Owner()), 0);

    // The whole sum is fixed here so that the climb keeps an even pace and takes the same time
    // whatever its size. With 3600 seconds, a fill of 0.25 and a frame of 0.05, each frame
    // releases 720.
    const double start = m_time_adding;
    const double fill = m_fill_duration > 0 ? m_fill_duration : 0.25;
    while (m_time_adding > 0) {
        co_await Engine::Wait::frame();
        m_time_adding -= start * Engine::FrameTime::Delta() / fill;
        // The last step usually overshoots zero, and subtracting a negative rest would show more
        // time than is left.
        show_remaining(remaining() - std::max(m_time_adding, 0.0));
    }
    // The slot must be empty before the refresh, or the countdown would not start again.
    m_coroutine_add_time = {};
    m_time_adding = 0;
    refresh();
}

// A stopped routine never reaches its own ending, so its state is cleared here. A slot left filled
// would keep IsAddingTime true and the countdown off.
void ScreenProfitBoost::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    m_coroutine_add_time = {};
    m_time_adding = 0;
}

}  // namespace Trel
