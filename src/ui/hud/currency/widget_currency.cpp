/*
 * Shows amounts of a currency with icon and name, in two forms. WidgetCurrency follows the
 * player's balance through a change listener, or a fixed override, and while flyoffs land it can
 * move to a foreground panel and play impact effects. Its listener is registered under
 * m_currency_type, so that member may change just between removing and adding listeners.
 * WidgetCurrencyDelta shows a given amount instead: its populate overloads lead to one routine
 * that loads the icon and then reveals the widget. WidgetCurrencyDeltaTrel adds the choice of
 * atlas and an event once populating is done.
 */
#include "ui/hud/currency/widget_currency.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/input/box_collider.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/particle_system.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/particle_system_helper.h"

namespace Trel {

using Engine::FrameTime;
using Ostrik::CoroutineHelper;

const std::vector<Engine::Ref<WidgetCurrency>> WidgetCurrency::EMPTY_ARRAY;

void WidgetCurrency::describe(Engine::TypeInfo<WidgetCurrency>& type) {
    type.base<WidgetNumberBase>()
        .field("m_currency_type", &WidgetCurrency::m_currency_type)
        .field("m_flyoff_destination", &WidgetCurrency::m_flyoff_destination)
        .field("m_flyoff_text_origin", &WidgetCurrency::m_flyoff_text_origin)
        .field("m_label_name", &WidgetCurrency::m_label_name)
        .field("m_panel_foreground", &WidgetCurrency::m_panel_foreground)
        .field("m_tween_impact", &WidgetCurrency::m_tween_impact)
        .field("m_widget_icon", &WidgetCurrency::m_widget_icon)
        .field("m_impact_particles", &WidgetCurrency::m_impact_particles)
        .field("m_min_impact_time", &WidgetCurrency::m_min_impact_time)
        .field("m_min_particle_time", &WidgetCurrency::m_min_particle_time)
        .field("m_show_resource_name", &WidgetCurrency::m_show_resource_name);
}

// An override wins over the balance, even when the currency type is not valid. With neither an
// override nor a valid type the amount is 0.
double WidgetCurrency::Amount() const {
    if (m_amount_override) return *m_amount_override;
    return m_currency_type.IsValid() ? CurrencyManager::get_amount(m_currency_type) : 0;
}

bool WidgetCurrency::IsMaxed() const {
    return m_currency_type.IsValid() && CurrencyManager::is_amount_maxed(m_currency_type);
}

void WidgetCurrency::set_is_name_showing(bool is_showing) {
    // The exchange stores the new value and returns the old one, so the text is rebuilt just when
    // the setting really changes.
    if (std::exchange(m_show_resource_name, is_showing) != is_showing) update_immediate();
}

// Derived from the actual parent and not from a flag, so it stays right when something else moves
// the widget.
bool WidgetCurrency::IsPulledToForeground() const {
    return m_panel_foreground && Owner().Parent() == &m_panel_foreground->Owner();
}

std::string WidgetCurrency::build_string(double amount) const {
    const std::string number = WidgetNumberBase::build_string(amount);
    if (!m_show_resource_name) return number;
    return Engine::format("{0} {1}", number, CurrencyManager::get_display_name(m_currency_type, amount));
}

// Life

void WidgetCurrency::on_create() {
    WidgetNumberBase::on_create();
    cache_parent();
}

// Brings the widget back to rest: the icon is requested again, and impact particles and tween are
// stopped, so an effect cut off by an earlier disable does not carry on.
void WidgetCurrency::on_enable() {
    WidgetNumberBase::on_enable();
    if (m_widget_icon) load_icon(nullptr);
    ParticleSystemHelper::stop(m_impact_particles, true);
    for (const auto& particles : m_impact_particles) {
        if (particles) particles->Owner().set_active(false);
    }
    if (m_label_name) m_label_name->set_text(CurrencyManager::get_display_name_plural(m_currency_type));
    if (m_tween_impact) m_tween_impact->stop_at(0);
}

void WidgetCurrency::on_disable() {
    WidgetNumberBase::on_disable();
}

void WidgetCurrency::load_icon(const AtlasRef& atlas) {
    if (!m_widget_icon || !m_currency_type.IsValid()) return;
    // The token comes from the disable source, which ties the load to the current enabled period;
    // on_enable asks for the icon anew.
    const auto token = CancellationSourceDisable().token();
    auto sprite = ThemeManager::get_currency_sprite_async(m_currency_type, ThemeManager::CurrentTheme(), token);
    (void)m_widget_icon->set_sprite_async(std::move(sprite), atlas);
}

void WidgetCurrency::add_listeners() {
    WidgetNumberBase::add_listeners();
    m_currency_change_listener = Currency::CurrencyChange(this, &WidgetCurrency::on_currency_change_listener);
    // The listener is created even without a valid type, but registered just with one.
    // remove_listeners makes the same check, so the two stay balanced.
    if (m_currency_type.IsValid()) Currency::add_currency_change_listener(m_currency_type, m_currency_change_listener);
    SaveSystem::on_save_system_load_finished_event.subscribe(this,
                                                             &WidgetCurrency::on_save_system_load_finished_listener);
}

void WidgetCurrency::remove_listeners() {
    WidgetNumberBase::remove_listeners();
    if (m_currency_type.IsValid() && m_currency_change_listener)
        Currency::remove_currency_change_listener(m_currency_type, m_currency_change_listener);
    SaveSystem::on_save_system_load_finished_event.unsubscribe(this,
                                                               &WidgetCurrency::on_save_system_load_finished_listener);
}

// With an override set, changes of the balance do not touch the display. They show up after
// clear_override_amount, which reads the balance again.
void WidgetCurrency::on_currency_change_listener(Currency&, double, std::string_view) {
    if (!m_amount_override) update_display();
}

// Which currency, and which amount

void WidgetCurrency::change_currency_type(Trel::CurrencyType currency_type, std::optional<double> amount_override,
                                          const AtlasRef& atlas) {
    // For the same currency nothing is rebuilt and the event is not raised. An override that is
    // passed in is applied at once; without one, an existing override stays.
    if (currency_type == m_currency_type) {
        if (amount_override) override_amount(*amount_override, true);
        return;
    }
    // Lets go of work that belongs to the old currency: running routines, among them a waiting
    // pull to the foreground, and the requesters that hold the pause.
    stop_all_coroutines();
    MutexPause().clear();
    // Has to come before the new type is stored. remove_listeners unregisters under
    // m_currency_type, so with the new value in place the listener would stay on the old currency.
    remove_listeners();
    m_currency_type = currency_type;
    // Without an override in the call this clears the one of the old currency, and the widget
    // shows the balance again.
    m_amount_override = amount_override;
    load_icon(atlas);
    for (const auto& particles : m_impact_particles) {
        if (particles) particles->Owner().set_active(false);
    }
    if (m_label_name) m_label_name->set_text(CurrencyManager::get_display_name_plural(m_currency_type));
    if (m_tween_impact) m_tween_impact->stop_at(0);
    // A widget that is inactive in the hierarchy does not subscribe here, so it takes no changes
    // of the new currency from this call.
    if (Owner().IsActiveInHierarchy()) add_listeners();
    restore_parent();
    update_immediate();
    // Raised last, when type, listeners, parent and number are in place, so handlers see the new
    // state. The icon may still be loading.
    on_currency_type_changed_event.raise(this);
}

void WidgetCurrency::override_amount(double amount, bool is_immediate) {
    m_amount_override = amount;
    is_immediate ? update_immediate() : update_display();
}

void WidgetCurrency::clear_override_amount(bool is_immediate) {
    m_amount_override.reset();
    is_immediate ? update_immediate() : update_display();
}

bool WidgetCurrency::is_flyoff_relevant(Trel::CurrencyType currency_type) const {
    return currency_type == m_currency_type && IsActiveAndEnabled();
}

// While flyoffs land

void WidgetCurrency::pause(Node requester, float pull_delay) {
    // The longest delay among the requesters wins: from -1, requests of 0.5 and then 0.2 leave
    // 0.5. It is stored before the base call because toggle_pause reads it.
    m_pull_delay = std::max(m_pull_delay, pull_delay);
    WidgetNumberBase::pause(std::move(requester));
}

void WidgetCurrency::toggle_pause(bool is_locked) {
    // A negative delay means that no pull is pending. pull_to_foreground sets it back to -1 when
    // it runs, so one request does not cause a second pull.
    if (m_pull_delay >= 0) {
        CoroutineHelper::wait_to_call(
            this, [this] { pull_to_foreground(false); }, m_wait_to_pull_to_foreground,
            static_cast<double>(m_pull_delay));
    }
    WidgetNumberBase::toggle_pause(is_locked);
}

void WidgetCurrency::pull_to_foreground(float delay, bool disable_collision) {
    if (!Owner().IsActiveInHierarchy()) return;
    // The argument's type selects the overload: a bool calls the one that moves the widget now, a
    // float the one that schedules. The flag is captured by value because the call happens later.
    const Engine::Action<> pull = [this, disable_collision] { pull_to_foreground(disable_collision); };
    if (delay > 0)
        return CoroutineHelper::wait_to_call(this, pull, m_wait_to_pull_to_foreground, static_cast<double>(delay));
    CoroutineHelper::wait_to_call(this, pull, m_wait_to_pull_to_foreground);
}

void WidgetCurrency::cache_parent() {
    // Runs once, whoever calls first. Later calls must not record the parent again, since by then
    // it could be the foreground panel, and restore_parent would have no way home.
    if (std::exchange(m_is_parent_cached, true)) return;
    m_parent = Owner().Parent();
    m_position_default = Engine::Vec2(Owner().LocalPosition());
}

// Moves the widget under the foreground panel and remembers what restore_parent needs. The pending
// delay and the wait handle are cleared before the early return, so the request counts as dealt
// with even when there is no panel. A second pull has to stop at that return: going on would
// record the position in the panel and the already disabled colliders as the state to restore.
void WidgetCurrency::pull_to_foreground(bool disable_collision) {
    m_pull_delay = -1;
    m_wait_to_pull_to_foreground = {};
    cache_parent();
    if (!m_panel_foreground || IsPulledToForeground()) return;

    // Where it stands now is where it comes back to: a small window's layout may have moved it since it was made.
    m_position_default = Engine::Vec2(Owner().LocalPosition());
    const Node panel = &m_panel_foreground->Owner();
    Owner().set_parent(panel, true);
    Owner().set_layer_recursively(panel->Layer());
    if (!m_widgets) m_widgets = Owner().get_components_in_children<Engine::KitWidget>(true);
    // The colliders are looked up once and kept, with one status entry per collider at the same
    // index. Colliders added to the widget later are not part of this list.
    if (!m_colliders) {
        m_colliders = Owner().get_components_in_children<Engine::BoxCollider>(true);
        m_colliders_status.assign(m_colliders->size(), true);
    }
    for (std::size_t i = 0; i < m_colliders->size(); ++i) {
        const auto& collider = (*m_colliders)[i];
        if (!collider) continue;
        // The state is saved before it is changed. Colliders that are on and off are recorded as
        // true and false; disabling turns both off, and restore_parent brings back on and off, so
        // one that was off before is not switched on by the trip.
        m_colliders_status[i] = collider->IsEnabled();
        if (disable_collision) collider->set_is_enabled(false);
    }
}

// Undoes a pull, and does nothing if the widget had no parent or is already under it. The layer is
// taken from the parent again, because the pull gave the whole subtree the panel's layer.
void WidgetCurrency::restore_parent() {
    cache_parent();
    if (!m_parent || Owner().Parent() == m_parent) return;
    Owner().set_parent(m_parent, false);
    Owner().set_local_position(Engine::Vec3(m_position_default, 0));
    Owner().set_layer_recursively(m_parent->Layer());
    // Null until the first pull that got as far as the panel, in which case there are no states to
    // put back.
    if (!m_colliders) return;
    for (std::size_t i = 0; i < m_colliders->size() && i < m_colliders_status.size(); ++i) {
        if (const auto& collider = (*m_colliders)[i]) collider->set_is_enabled(m_colliders_status[i]);
    }
}

// Impact effects

bool WidgetCurrency::update_effects() {
    // Both updates are called before their results are combined. Writing the calls straight into
    // the || would skip the tween whenever particles are playing.
    const bool particles = update_impact_particles();
    const bool tween = update_impact_tween();
    return particles || tween;
}

// Runs bursts of at least m_min_particle_time, with a negative end time meaning that no burst is
// running. At time 10 with a minimum of 0.5, the objects are switched on and the end is set to
// 10.5; the first call at or after 10.5 switches them off and sets -1, and a later call may begin
// the next burst.
bool WidgetCurrency::update_impact_particles() {
    if (m_impact_particles.empty()) return false;
    const double now = FrameTime::Time();
    if (m_time_end_impact_particles < 0 && !ParticleSystemHelper::is_any_playing(m_impact_particles)) {
        m_time_end_impact_particles = now + m_min_particle_time;
        for (const auto& particles : m_impact_particles) {
            if (particles) particles->Owner().set_active(true);
        }
    } else if (m_time_end_impact_particles >= 0 && now >= m_time_end_impact_particles) {
        m_time_end_impact_particles = -1;
        for (const auto& particles : m_impact_particles) {
            if (particles) particles->Owner().set_active(false);
        }
    }
    return ParticleSystemHelper::is_any_playing(m_impact_particles);
}

bool WidgetCurrency::update_impact_tween() {
    if (!m_tween_impact) return false;
    const double now = FrameTime::Time();
    // The manager's data is tested first, so flyoffs are not asked about before there is any.
    const bool is_landing = FlyoffManager::Data() && FlyoffManager::is_active(m_currency_type, FlyoffDepth::Popup);
    // The end time is set once, at the first landing. With a minimum of 0.3, a landing at 10 sets
    // 10.3: if the flyoffs end at 10.1 the tween still runs until 10.3, and if they last until
    // 10.5 it runs until then.
    if (m_time_end_impact_tween < 0 && is_landing) m_time_end_impact_tween = now + m_min_impact_time;
    if ((m_time_end_impact_tween >= 0 && now < m_time_end_impact_tween) || is_landing) {
        // Started just when it is not running, otherwise each update would begin the motion again.
        if (!m_tween_impact->IsEnabled()) m_tween_impact->play_forward();
    } else if (m_tween_impact->IsEnabled()) {
        m_time_end_impact_tween = -1;
        m_tween_impact->stop_at(0);
    }
    return m_tween_impact->IsEnabled();
}

void WidgetCurrency::on_update_finished() {
    WidgetNumberBase::on_update_finished();
    m_time_end_impact_tween = -1;
    m_time_end_impact_particles = -1;
}

void WidgetCurrency::update_immediate() {
    WidgetNumberBase::update_immediate();
    // Setting both end times to now marks the effects as due, so update_effects takes the branches
    // that end them. With -1 instead, the particles would take the starting branch. The tween
    // still plays on if a flyoff is landing at this moment.
    m_time_end_impact_tween = m_time_end_impact_particles = FrameTime::Time();
    update_effects();
    // Back to the idle value, so the next update can start effects normally.
    m_time_end_impact_tween = m_time_end_impact_particles = -1;
}

void WidgetCurrency::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    if (Labels().empty()) return;
    UIHelper::set_color(Labels(), color_label);
    UIHelper::set_effect_color(Labels(), color_outline);
}

bool WidgetCurrency::is_active(const Engine::RoutineHandle& handle) const {
    // The handle is tested before the comparison, because an empty one would equal the empty
    // member and count as active while no pull is waiting.
    return (handle && handle == m_wait_to_pull_to_foreground) || WidgetNumberBase::is_active(handle);
}

void WidgetCurrency::on_stop_all_coroutines() {
    WidgetNumberBase::on_stop_all_coroutines();
    // The routine behind the handle has been stopped, so keeping it would let is_active report a
    // pull that will not come.
    m_wait_to_pull_to_foreground = {};
}

// A fixed amount

void WidgetCurrencyDelta::describe(Engine::TypeInfo<WidgetCurrencyDelta>& type) {
    type.base<WidgetNumberBase>()
        .field("m_widget_icon", &WidgetCurrencyDelta::m_widget_icon)
        .field("m_flyoff_origin", &WidgetCurrencyDelta::m_flyoff_origin)
        .field("m_show_name", &WidgetCurrencyDelta::m_show_name);
}

std::string WidgetCurrencyDelta::build_string(double amount) const {
    // Written as a negation so that NaN gives an empty text too, as 0.99 does; 1 is the smallest
    // amount shown.
    if (!(amount >= 1)) return {};
    if (!m_show_name) return StringHelper::to_string(amount, Precision(), true, DoubleThreshold());
    return CurrencyManager::build_string(m_currency_delta, 0, 2, true, DoubleThreshold());
}

Engine::Task<> WidgetCurrencyDelta::populate_async(const RewardCurrency& reward_currency) {
    return populate_async(reward_currency.CurrencyDelta());
}

// The delta is taken by value, so the coroutine owns it and does not depend on the caller's object
// after a suspension. An invalid currency hides the widget and ends there; a later call with a
// valid one shows it again.
Engine::Task<> WidgetCurrencyDelta::populate_async(CurrencyDelta currency_delta) {
    m_currency_delta = std::move(currency_delta);
    if (!m_currency_delta.CurrencyType().IsValid()) {
        Owner().set_active(false);
        co_return;
    }
    // The destroy source is used, not the disable source, because the widget may be hidden while
    // its icon loads and is switched on at the end of the routine.
    co_await population_routine(CancellationSourceDestroy().token());
}

Engine::Task<> WidgetCurrencyDelta::populate_async(Trel::CurrencyType currency_type) {
    const auto& zero = CurrencyDelta::ZERO();
    const auto found = zero.find(currency_type);
    // A type without an entry gets a default-built delta, which then passes through the same
    // validity check as the others.
    return populate_async(found != zero.end() ? found->second : CurrencyDelta());
}

Engine::Task<> WidgetCurrencyDelta::populate_async(Trel::CurrencyType currency_type, double amount,
                                                   std::string source) {
    return populate_async(CurrencyDelta(currency_type, amount, source));
}

Engine::Task<> WidgetCurrencyDelta::population_routine(Engine::CancellationToken token) {
    bool is_sprite_set = false;
    if (m_widget_icon) {
        const SpriteInfo sprite = co_await ThemeManager::get_currency_sprite_async(m_currency_delta.CurrencyType(),
                                                                                   ThemeManager::CurrentTheme(), token);
        // Checked before a member is touched, since the widget may have been destroyed during the
        // wait. The token is a parameter of the coroutine and can be read even then.
        if (token.is_cancelled()) co_return;
        // A sprite that brings its own atlas keeps it; get_atlas is the fallback.
        const AtlasRef atlas = sprite.Atlas ? sprite.Atlas : get_atlas();
        is_sprite_set = m_widget_icon->set_sprite(sprite.SpriteName, atlas);
    }
    Owner().set_active(true);
    // An icon whose sprite could not be set is hidden, while the amount is still shown.
    if (m_widget_icon) m_widget_icon->Owner().set_active(is_sprite_set);
    for (const Label& label : Labels()) {
        if (label) label->Owner().set_active(true);
    }
    if (!Labels().empty()) update_immediate();
}

// Renews the number but not the icon, so it suits a new amount of the same currency; another
// currency needs populate_async.
void WidgetCurrencyDelta::update_currency_delta(const CurrencyDelta& currency_delta) {
    m_currency_delta = currency_delta;
    update_display();
}

// Returns 0 when there is nothing to show: no requester, an invalid delta or no flyoff data. The
// flyoffs start at m_flyoff_origin, or at the widget itself if that is not set.
float WidgetCurrencyDelta::show_flyoffs(const Node& requester, float delay) {
    if (!requester || !m_currency_delta.IsValid() || !FlyoffManager::Data()) return 0;
    const Node start = m_flyoff_origin ? m_flyoff_origin : Node(&Owner());
    return FlyoffManager::show_flyoffs(requester, m_currency_delta, delay, start, false);
}

// The game's form

void WidgetCurrencyDeltaTrel::describe(Engine::TypeInfo<WidgetCurrencyDeltaTrel>& type) {
    type.base<WidgetCurrencyDelta>();
}

// Supplies the fallback atlas for population_routine. The festival advisor currency has its sprite
// in the common festival atlas; for others the atlas is found by the sprite's name.
WidgetCurrencyDelta::AtlasRef WidgetCurrencyDeltaTrel::get_atlas() const {
    if (CurrencyType().to_string() == Trel::CurrencyType::CURRENCY_FESTIVAL_ADVISOR)
        return ThemeManagerTrel::AtlasFestivalCommon();
    return ThemeManagerTrel::try_get_current_ui_atlas(CurrencyManager::get_sprite_name(CurrencyType()));
}

Engine::Task<> WidgetCurrencyDeltaTrel::populate_async(CurrencyDelta currency_delta) {
    // Taken before the wait, so it stands for the enabled period in which the call began. If it is
    // cancelled meanwhile, the event is not raised, and as a local it can be checked even if the
    // widget is gone.
    const auto token = CancellationSourceDisable().token();
    co_await WidgetCurrencyDelta::populate_async(std::move(currency_delta));
    if (token.is_cancelled()) co_return;
    on_currency_type_changed_event.raise(this);
}

void WidgetCurrencyDeltaTrel::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    UIHelper::set_color(Labels(), color_label);
    UIHelper::set_effect_color(Labels(), color_outline);
}

}  // namespace Trel
