#include "game/guidance/tutorials/tutorial_base.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void TutorialBase::describe(Engine::TypeInfo<TutorialBase>& type) {
    type.base<UIBase>()
        .field("m_backdrop_type", &TutorialBase::m_backdrop_type)
        .field("m_disable_ui", &TutorialBase::m_disable_ui)
        .field("m_dismisses_on_tap", &TutorialBase::m_dismisses_on_tap)
        .field("m_duck_music", &TutorialBase::m_duck_music)
        .field("m_use_step_delay", &TutorialBase::m_use_step_delay)
        .field("m_display_text_step", &TutorialBase::m_display_text_step)
        .field("m_label_text_step", &TutorialBase::m_label_text_step)
        .field("m_localization_keys", &TutorialBase::m_localization_keys)
        .method("on_step_click", &TutorialBase::on_step_click)
        .method("on_text_step_click", &TutorialBase::on_text_step_click);
}

std::string TutorialBase::ChainName() const {
    return TutorialManager::get_chain_name(ClassName());
}

int TutorialBase::IndexInChain() const {
    return TutorialManager::get_index_in_chain(ClassName());
}

float TutorialBase::TutorialStepDelay() const {
    return TutorialManager::TutorialStepDelay();
}

bool TutorialBase::is_active(const Slot& routine) const {
    return UIBase::is_active(routine) || (routine && routine == m_wait_step_delay);
}

void TutorialBase::on_stop_all_coroutines() {
    UIBase::on_stop_all_coroutines();
    if (m_wait_step_delay) on_wait_to_enable_input();
}

// Showing

void TutorialBase::on_show_start() {
    UIBase::on_show_start();
    FlyoffManager::tuck_under_views();
    UIManager::tuck_tap_effects_under_views();
    keep_texts_from_under(true);
    if (m_duck_music) SoundManager::duck_music();
    if (m_use_step_delay && TutorialStepDelay() > 0) {
        start_step_delay();
    } else if (m_disable_ui) {
        UIManager::toggle_ui_input(&Owner(), false);
    }
    UIManager::enable_backdrop(this, m_backdrop_type, false);
    set_text_step();
}

void TutorialBase::start_step_delay() {
    CoroutineHelper::wait_to_call(this, {this, &TutorialBase::on_wait_to_enable_input}, m_wait_step_delay,
                                  static_cast<double>(TutorialStepDelay()));
    disable_input(this, m_wait_step_delay);
    UIManager::toggle_ui_input(&Owner(), false);
}

void TutorialBase::on_wait_to_enable_input() {
    enable_input(this, m_wait_step_delay);
    if (!m_disable_ui) UIManager::toggle_ui_input(&Owner(), true);
    m_wait_step_delay = {};
}

void TutorialBase::on_show_complete() {
    UIBase::on_show_complete();
    on_tutorial_show_event.raise(this);
}

void TutorialBase::set_text_step() {
    for (int i = 0; i < static_cast<int>(m_display_text_step.size()); ++i) {
        if (const Node& display = m_display_text_step[i]) display->set_active(i == m_index_text_step);
    }
    if (m_index_text_step < 0 || m_index_text_step >= static_cast<int>(m_localization_keys.size())) return;
    const std::string& key = m_localization_keys[m_index_text_step];
    if (!key.empty()) UIHelper::set_loc(m_label_text_step, key);
}

void TutorialBase::on_step_click() {
    on_tutorial_click_event.raise(this);
}

void TutorialBase::on_text_step_click() {
    on_tutorial_click_event.raise(this);
    if (m_index_text_step + 1 >= static_cast<int>(m_localization_keys.size())) return dismiss(Source::Invalid);
    ++m_index_text_step;
    set_text_step();
    if (m_use_step_delay && TutorialStepDelay() > 0) start_step_delay();
}

// Input

void TutorialBase::add_listeners() {
    UIBase::add_listeners();
    Engine::KitTouches::on_press_event.subscribe(this, &TutorialBase::on_touch_listener);
}

void TutorialBase::remove_listeners() {
    UIBase::remove_listeners();
    Engine::KitTouches::on_press_event.unsubscribe(this, &TutorialBase::on_touch_listener);
}

void TutorialBase::on_touch_listener(const Node&, bool) {
    // A tap on what covers it is not meant for one that is out of sight.
    if (m_dismisses_on_tap && !IsInputDisabled() && !IsTombstoned()) dismiss(Source::Invalid);
}

bool TutorialBase::navigate_backwards() {
    return m_dismisses_on_tap && UIBase::navigate_backwards();
}

// Leaving

void TutorialBase::on_dismiss_start() {
    UIBase::on_dismiss_start();
    remove_listeners();
    keep_texts_from_under(false);
    if (m_disable_ui) UIManager::toggle_ui_input(&Owner(), true);
    if (m_duck_music) SoundManager::lift_music();
    UIManager::disable_backdrop(this, m_backdrop_type);
}

void TutorialBase::on_dismiss_complete() {
    UIBase::on_dismiss_complete();
    on_tutorial_dismiss_event.raise(this);
    // Inactive now, it cannot wait by itself.
    const Node owner = &Owner();
    if (!UIManager::Data()) return owner->destroy();
    UIManager::ui_wait_to_call(
        [owner] {
            if (owner) owner->destroy();
        },
        m_wait_to_destroy, DESTROY_DELAY);
}

void TutorialBase::on_tombstone() {
    // It stays up, only out of sight, and so goes on hearing what ends or advances it; hidden, it holds nothing back.
    // Its show is not repeated when it comes back: only what it draws is.
    TweenHelper::skip(m_tweens_show);
    set_drawn(false);
    keep_texts_from_under(false);
    hold_ui(false);
    if (m_duck_music) SoundManager::lift_music();
    UIManager::disable_backdrop(this, m_backdrop_type);
}

void TutorialBase::on_resurrect_in_place() {
    set_drawn(true);
    keep_texts_from_under(true);
    TweenHelper::play(m_tweens_show);
    hold_ui(true);
    if (m_duck_music) SoundManager::duck_music();
    UIManager::enable_backdrop(this, m_backdrop_type, false);
}

void TutorialBase::hold_ui(bool is_held) {
    if (m_disable_ui || m_wait_step_delay) UIManager::toggle_ui_input(&Owner(), !is_held);
}

void TutorialBase::keep_texts_from_under(bool is_kept) {
    // Its card, and the arrows at what it points at, stand over the amounts that rise on the map: they keep from under
    // all of them. An arrow bobs by about a quarter of its size. A ring is only a thin line round what it points at,
    // from and beside which amounts rise, such as what a trade's upgrade adds to the income that a ring shows: they may
    // cross it.
    constexpr float ARROW_BOB = 0.25f;
    const auto keep = [&](std::string_view path, float reach, bool is_hollow = false) {
        const Node part = Owner().find_child(path);
        if (!part) return;
        if (is_kept) {
            FlyoffVertical::keep_from_under(part, reach, is_hollow);
        } else {
            FlyoffVertical::forget(part);
        }
    };
    keep("Box", 0);
    for (const std::string& interaction : {std::string("Interaction"), std::string("Interaction0"),
                                           std::string("Interaction1"), std::string("Interaction2")}) {
        keep(interaction + "/Arrow", ARROW_BOB);
    }
}

void TutorialBase::set_drawn(bool is_drawn) {
    if (const auto panel = Owner().get_component<Engine::KitPanel>()) panel->set_alpha(is_drawn ? 1.0f : 0.0f);
}

void TutorialBase::on_destroy() {
    UIManager::toggle_ui_input(&Owner(), true);
    UIBase::on_destroy();
}

}  // namespace Trel
