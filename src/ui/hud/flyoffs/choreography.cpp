#include "ui/hud/flyoffs/choreography.h"

#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using namespace Engine;

void Choreography::Options::copy(const Options& other) {
    if (&other == this) return;
    std::vector<Options> sub_options = other.SubOptions.empty() ? SubOptions : other.SubOptions;
    *this = other;
    SubOptions = std::move(sub_options);
}

void Choreography::describe(TypeInfo<Choreography>& type) {
    type.base<Component>()
        .field("m_on_bezier_play_sound", &Choreography::m_on_bezier_play_sound)
        .field("m_on_bezier_finish_sound", &Choreography::m_on_bezier_finish_sound)
        .field("m_bezier", &Choreography::m_bezier)
        .field("m_label", &Choreography::m_label)
        .field("m_icon", &Choreography::m_icon)
        .field("m_widget_attach", &Choreography::m_widget_attach)
        .field("m_show_delay", &Choreography::m_show_delay)
        .field("m_hide_target_after_land", &Choreography::m_hide_target_after_land)
        .field("m_tweens_show", &Choreography::m_tweens_show)
        .field("m_tweens_path", &Choreography::m_tweens_path)
        .field("m_tweens_land", &Choreography::m_tweens_land)
        .field("m_sub_choreography", &Choreography::m_sub_choreography)
        .field("m_min_scale", &Choreography::m_min_scale)
        .field("m_max_scale", &Choreography::m_max_scale)
        .field("m_random_rotation", &Choreography::m_random_rotation);
}

bool Choreography::IsPlaying() const {
    return m_is_playing ||
           std::ranges::any_of(m_sub_choreography, [](const auto& child) { return child && child->IsPlaying(); });
}

void Choreography::play(const Options& options) {
    m_is_playing = true;
    Owner().set_active(true);
    reset_to_begining(options);
    Ostrik::CoroutineHelper::start_coroutine(this, show_routine(), m_wait);
}

void Choreography::play(const Trel::BezierPath::Options& bezier_options) {
    m_options.reset();
    m_options.BezierOptions = bezier_options;
    play(m_options);
}

void Choreography::play(Action<> on_bezier_finished_listener) {
    m_options.reset();
    m_options.BezierOptions.OnFinishedEvent.subscribe(std::move(on_bezier_finished_listener));
    play(m_options);
}

void Choreography::reset_to_begining() {
    m_options.reset();
    reset_to_begining(m_options);
}

void Choreography::reset_to_begining(const Options& options) {
    m_options.copy(options);
    show_contents();
    for (const Tweens* tweens : {&m_tweens_land, &m_tweens_path, &m_tweens_show}) TweenHelper::reset(*tweens);
    BezierPath().reset_to_beginning(m_options.BezierOptions);
    if (ShowDelay() > 0) BezierPath().Target()->set_active(false);
    randomize_target();
}

void Choreography::show_contents() {
    if (m_label) {
        if (!m_options.Text.empty()) UIHelper::set_value(m_label, m_options.Text);
        m_label->set_alpha(m_options.Text.empty() ? 0 : 1);
    }
    if (m_icon && !m_options.SpriteName.empty()) {
        m_icon->set_sprite(m_options.SpriteName, m_options.Atlas);
        m_icon->set_alpha(1);
    }
    if (m_widget_attach && !m_options.WidgetID.IsNull())
        ResourceManager::attach_resource_async(m_options.WidgetID, m_widget_attach);
}

void Choreography::randomize_target() {
    SceneObject& target = *BezierPath().Target();
    m_roll = Random::Global().range(0.0f, 1.0f) * m_random_rotation;
    if (m_random_rotation != 0) target.set_local_euler_angles({0, 0, m_roll});
    if (m_min_scale != 1 && m_max_scale != 1)
        target.set_local_scale(Vec3(Random::Global().range(m_min_scale, m_max_scale)));
}

Routine Choreography::show_routine() {
    co_await Ostrik::CoroutineHelper::get_yield(ShowDelay());
    on_show();
    for (std::size_t index = 0; index < m_sub_choreography.size(); ++index) {
        if (!m_sub_choreography[index]) continue;
        m_sub_choreography[index]->play(index < m_options.SubOptions.size() ? m_options.SubOptions[index] : Options());
    }
    if (const float duration = TweenHelper::play(m_tweens_show); duration > 0) co_await Wait::seconds(duration);
    play_path();
}

void Choreography::on_show() {
    BezierPath().Target()->set_active(true);
}

void Choreography::play_path() {
    SoundManager::play_sound(m_on_bezier_play_sound);
    m_options.BezierOptions.OnFinishedEvent.subscribe(this, &Choreography::on_bezier_finished);
    BezierPath().play(m_options.BezierOptions);
    TweenHelper::play(m_tweens_path);
    if (m_random_rotation != 0)
        UIHelper::begin_rotation(BezierPath().Target(), BezierPath().Duration(), {0, 0, m_roll}, Vec3(0));
}

void Choreography::on_bezier_finished() {
    SoundManager::play_sound(m_on_bezier_finish_sound);
    if (const float duration = TweenHelper::play(m_tweens_land); duration > 0) {
        Ostrik::CoroutineHelper::start_coroutine(this, land_routine(duration), m_wait);
    } else {
        on_finished();
    }
}

Routine Choreography::land_routine(float duration) {
    co_await Wait::seconds(duration);
    if (m_hide_target_after_land || m_options.HideTargetAfterLand) BezierPath().Target()->set_active(false);
    on_finished();
}

bool Choreography::on_finished() {
    m_is_playing = false;
    if (IsPlaying()) return false;
    if (m_options.DestroyOnFinish) Owner().destroy();
    m_options.reset();
    on_finished_event.raise(this);
    return true;
}

void Choreography::skip() {
    // Still counting as playing, it does not finish a first time with its last child.
    for (const auto& child : std::vector(m_sub_choreography)) {
        if (child) child->skip();
    }
    stop_coroutine(m_wait);
    for (const Tweens* tweens : {&m_tweens_show, &m_tweens_path, &m_tweens_land}) TweenHelper::stop(*tweens);
    BezierPath().clear_event({this, &Choreography::on_bezier_finished});
    BezierPath().skip();
    on_finished();
}

float Choreography::calculate_duration() const {
    return ShowDelay() + TweenHelper::get_duration(m_tweens_show) + BezierPath().Duration() +
           TweenHelper::get_duration(m_tweens_land);
}

bool Choreography::contains(const Ref<KitTweener>& tween) const {
    return std::ranges::count(m_tweens_show, tween) + std::ranges::count(m_tweens_path, tween) +
               std::ranges::count(m_tweens_land, tween) >
           0;
}

void Choreography::on_enable() {
    ResourceBase::on_enable();
    add_listeners();
}

void Choreography::on_disable() {
    ResourceBase::on_disable();
    remove_listeners();
}

void Choreography::on_destroy() {
    ResourceBase::on_destroy();
    remove_listeners();
    on_destroy_event.raise(this);
}

void Choreography::add_listeners() {
    remove_listeners();
    // Hundreds may fly at once, and only a parent has a use for these.
    if (m_sub_choreography.empty()) return;
    on_finished_event.subscribe(this, &Choreography::on_finished_listener);
    on_destroy_event.subscribe(this, &Choreography::on_destroy_listener);
}

void Choreography::remove_listeners() {
    on_finished_event.unsubscribe(this, &Choreography::on_finished_listener);
    on_destroy_event.unsubscribe(this, &Choreography::on_destroy_listener);
}

void Choreography::on_finished_listener(const Ref<Choreography>& finished) {
    if (!m_is_playing && Owner().IsActiveInHierarchy() && std::ranges::count(m_sub_choreography, finished) > 0)
        on_finished();
}

void Choreography::on_destroy_listener(const Ref<Choreography>& destroyed) {
    std::erase(m_sub_choreography, destroyed);
}

}  // namespace Trel
