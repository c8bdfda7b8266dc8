/*
 * Shows one of several displays according to a button's state, and turns clicks into events. Each
 * refresh works the state out anew from availability, from a cached video and from VIP, and each
 * class adds its own displays after its base has set the others. Clicks pass a hold on taps before
 * an event is raised. The video buttons also refresh themselves every second while active, since
 * what they depend on changes without telling them.
 */
#include "ui/core/widgets/widget_button.h"

#include <algorithm>

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

namespace {

void set_active(const WidgetBase::Node& display, bool is_active) {
    // Displays are optional, so a button may lack the look for a state.
    if (display) display->set_active(is_active);
}

bool is_showing(const WidgetButtonBase::Button& button) {
    return button && button->IsActiveAndEnabled() && button->Owner().IsActiveInHierarchy();
}

}  // namespace

void WidgetButtonBase::describe(Engine::TypeInfo<WidgetButtonBase>& type) {
    type.base<WidgetBase>()
        .field("m_button_default", &WidgetButtonBase::m_button_default)
        .field("m_button_unavailable", &WidgetButtonBase::m_button_unavailable)
        .field("m_display_default", &WidgetButtonBase::m_display_default)
        .field("m_display_unavailable", &WidgetButtonBase::m_display_unavailable)
        .field("m_is_available", &WidgetButtonBase::m_is_available)
        .method("on_click", &WidgetButtonBase::on_click)
        .method("on_unavailable_click", &WidgetButtonBase::on_unavailable_click);
}

void WidgetButtonBase::set_is_available(bool is_available) {
    // An unchanged value costs no refresh, so callers may set it as often as they like.
    if (m_is_available == is_available) return;
    m_is_available = is_available;
    refresh();
}

void WidgetButtonBase::refresh() {
    WidgetBase::refresh();
    set_active(m_display_default, ShouldShowDefault());
    set_active(m_display_unavailable, ShouldShowUnavailable());
}

void WidgetButtonBase::on_click() {
    if (!IsHoldingTaps()) on_click_event.raise(this);
}

void WidgetButtonBase::on_unavailable_click() {
    if (!IsHoldingTaps()) on_unavailable_click_event.raise(this);
}

void WidgetButtonBase::hold_taps(double seconds) {
    // A hold can be lengthened but not cut short: 5 seconds asked at time 100 hold until 105, and
    // 1 second asked at 101 leaves that as it is. Unscaled time lets the hold run out even while
    // the game's time is slowed or stopped.
    m_taps_held_until = std::max(m_taps_held_until, Engine::FrameTime::UnscaledTime() + seconds);
}

bool WidgetButtonBase::IsHoldingTaps() const {
    return Engine::FrameTime::UnscaledTime() < m_taps_held_until;
}

WidgetBase::Node WidgetButtonBase::FlyoffOrigin() const {
    // A button on show comes before a hidden one, and the widget's own object is the last resort,
    // so the answer is never null.
    if (is_showing(m_button_default)) return m_button_default->FlyoffOrigin();
    if (is_showing(m_button_unavailable)) return m_button_unavailable->FlyoffOrigin();
    // A button hidden while its business runs by itself still names where what it makes flies from.
    if (m_button_default) return m_button_default->FlyoffOrigin();
    return &Owner();
}

bool WidgetButtonBase::contains(const Button& button) const {
    // The null test comes first, since a null button would equal a field that is not set.
    return button && (button == m_button_default || button == m_button_unavailable);
}

bool WidgetButtonBase::has_action(std::string_view action) const {
    // With no target, the method's name alone decides.
    return has_action(nullptr, action);
}

bool WidgetButtonBase::has_action(const Engine::Object* target, std::string_view action) const {
    return UIHelper::has_action(m_button_default, action, target) ||
           UIHelper::has_action(m_button_unavailable, action, target);
}

void WidgetButton::describe(Engine::TypeInfo<WidgetButton>& type) {
    type.base<WidgetButtonBase>();
}

void WidgetButtonAd::describe(Engine::TypeInfo<WidgetButtonAd>& type) {
    type.base<WidgetButton>()
        .field("m_button_no_cache", &WidgetButtonAd::m_button_no_cache)
        .field("m_display_no_cache", &WidgetButtonAd::m_display_no_cache)
        .field("m_incent_type", &WidgetButtonAd::m_incent_type)
        .method("on_no_cache_click", &WidgetButtonAd::on_no_cache_click);
}

bool WidgetButtonAd::is_video_ready(Trel::IncentType incent_type) {
    return IncentivizeManager::is_cached(incent_type);
}

void WidgetButtonAd::refresh() {
    WidgetButtonBase::refresh();
    set_active(m_display_no_cache, ShouldShowNoCache());
    // The delayed call lands here again and so repeats each second. It ends once the widget is
    // inactive, and the refresh on enabling starts it anew.
    if (IsActiveAndEnabled() && Owner().IsActiveInHierarchy()) wait_to_refresh(1);
}

bool WidgetButtonAd::ShouldShowDefault() const {
    return WidgetButtonBase::ShouldShowDefault() && is_video_ready(m_incent_type);
}

bool WidgetButtonAd::ShouldShowNoCache() const {
    // This is what remains when neither of the others applies, such as an available button without
    // a video.
    return !ShouldShowUnavailable() && !ShouldShowDefault();
}

void WidgetButtonAd::on_no_cache_click() {
    if (IsHoldingTaps()) return;
    // The text needs the manager's data, but the event is raised without it too.
    if (FlyoffManager::Data()) FlyoffManager::show_flyoff_video_not_ready();
    on_loading_click_event.raise(this);
}

void WidgetButtonAdVIP::describe(Engine::TypeInfo<WidgetButtonAdVIP>& type) {
    type.base<WidgetButtonAd>()
        .field("m_button_vip", &WidgetButtonAdVIP::m_button_vip)
        .field("m_display_vip", &WidgetButtonAdVIP::m_display_vip)
        .field("m_display_vip_unavailable", &WidgetButtonAdVIP::m_display_vip_unavailable)
        .field("m_display_active_fx", &WidgetButtonAdVIP::m_display_active_fx)
        .method("on_vip_click", &WidgetButtonAdVIP::on_vip_click);
}

bool WidgetButtonAdVIP::IsFree() const {
    // Both must hold: the incentive's type allows it, and VIP is running now.
    return IncentivizeEnums::is_free_with_vip(m_incent_type) && VIPManager::IsActive();
}

bool WidgetButtonAdVIP::ShouldShowDefault() const {
    return !ShouldShowVIP() && WidgetButtonAd::ShouldShowDefault();
}

bool WidgetButtonAdVIP::ShouldShowUnavailable() const {
    // An unavailable button with the VIP look for that state doesn't show the plain one as well.
    return !m_is_available && !ShouldShowVIPUnavailable();
}

bool WidgetButtonAdVIP::ShouldShowNoCache() const {
    return !ShouldShowVIP() && !ShouldShowVIPUnavailable() && !ShouldShowUnavailable() && !ShouldShowDefault();
}

void WidgetButtonAdVIP::refresh() {
    // The repeat set up in the base comes back to this override, so VIP displays and effects also
    // follow within about a second.
    WidgetButtonAd::refresh();
    set_active(m_display_vip, ShouldShowVIP());
    set_active(m_display_vip_unavailable, ShouldShowVIPUnavailable());
    const bool is_recent = VIPManager::WasActivatedRecently();
    for (const Node& effect : m_display_active_fx) set_active(effect, is_recent);
}

void WidgetButtonAdVIP::on_vip_click() {
    // VIP is asked again at the click, since the display may be up to a second old. The click then
    // goes on as an ordinary one, with the same hold and the same event.
    if (VIPManager::IsActive()) on_click();
}

}  // namespace Trel
