/*
 * Animates the city's pooled buildings, arrows and crowds. A building and an arrow each keep the
 * handle of one delayed call, which ends a loop or announces the end of a fade, and which is
 * cleared when it fires or when all coroutines are stopped. A crowd instead follows a currency:
 * populate() registers the listener, each change recounts the people shown, and return_to_pool()
 * removes it again.
 */
#include "ui/map/city/world_objects.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "engine/render/renderer.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/foundation/math/random_helper.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/city/crowd_manager.h"

namespace Trel {

using Engine::TypeInfo;
using Ostrik::CoroutineHelper;

void WorldObjectBase::describe(TypeInfo<WorldObjectBase>& type) {
    type.base<ResourceBase>();
}

Engine::Vec3 WorldObjectBase::Position() const {
    return Owner().Position();
}

Engine::Quaternion WorldObjectBase::Rotation() const {
    return Owner().Rotation();
}

// Building

void WorldObjectBuilding::describe(TypeInfo<WorldObjectBuilding>& type) {
    type.base<WorldObjectBase>()
        .field("m_animation", &WorldObjectBuilding::m_animation)
        .field("m_animation_maturation", &WorldObjectBuilding::m_animation_maturation)
        .field("m_animation_purchased", &WorldObjectBuilding::m_animation_purchased);
}

void WorldObjectBuilding::on_create() {
    WorldObjectBase::on_create();
    // Looked up once. If the animation or the clip is missing the state stays null, and
    // play_maturation() then does nothing.
    if (m_animation && m_animation_maturation)
        m_animation_state_maturation = m_animation->state(m_animation_maturation);
}

float WorldObjectBuilding::AnimationPurchasedDuration() const {
    return m_animation_purchased ? m_animation_purchased->Length() : 0;
}

bool WorldObjectBuilding::IsPlayingMaturation() const {
    return m_animation && m_animation_maturation && m_animation->is_playing(m_animation_maturation->Name());
}

float WorldObjectBuilding::play_purchased_animation() {
    return AnimationHelper::play(m_animation, m_animation_purchased);
}

void WorldObjectBuilding::play_maturation() {
    // A stop that is still waiting for the end of its pass is called off first, or it would cut
    // short the loop asked for here.
    stop_coroutine(m_wait_to_stop);
    if (!m_animation || !m_animation_maturation || !m_animation_state_maturation) return;
    // Undoes the clamp that stop_maturation() sets. A clip that is still playing thus loops on
    // without a restart, and only a silent one is queued.
    m_animation_state_maturation->set_wrap_mode(Engine::WrapMode::Loop);
    if (!IsPlayingMaturation()) m_animation->play_queued(m_animation_maturation->Name());
}

void WorldObjectBuilding::stop_maturation(bool instant) {
    if (instant) {
        stop_coroutine(m_wait_to_stop);
        AnimationHelper::stop(m_animation);
        return;
    }
    const auto& state = m_animation_state_maturation;
    // The clamp doubles as the sign that a stop has already been asked for, so a second call does
    // not schedule another wait.
    if (!state || state->WrapMode() == Engine::WrapMode::ClampForever) return;
    const float normalized = state->NormalizedTime();
    // A looping state's normalized time also counts its finished passes. At 3.25 the whole passes
    // are dropped and 0.25 remains; with 3.25 kept, the clamp would hold the last frame at once
    // instead of playing the pass out.
    state->set_normalized_time(normalized - std::floor(normalized));
    state->set_wrap_mode(Engine::WrapMode::ClampForever);
    // Waits for the rest of the pass: a 4-second clip at 0.25 stands at 1 second, which leaves 3.
    CoroutineHelper::wait_to_call(this, {this, &WorldObjectBuilding::on_stop_maturation}, m_wait_to_stop,
                                  state->Length() - state->Time());
}

void WorldObjectBuilding::on_stop_maturation() {
    m_wait_to_stop = {};
    AnimationHelper::stop(m_animation);
}

void WorldObjectBuilding::reset_animation() {
    // A pending stop would otherwise still fire after the reset and halt whatever plays by then.
    stop_coroutine(m_wait_to_stop);
    AnimationHelper::reset(m_animation);
}

bool WorldObjectBuilding::is_active(const Engine::RoutineHandle& handle) const {
    return (handle && handle == m_wait_to_stop) || WorldObjectBase::is_active(handle);
}

void WorldObjectBuilding::on_stop_all_coroutines() {
    WorldObjectBase::on_stop_all_coroutines();
    m_wait_to_stop = {};
}

// Arrow

void WorldObjectTransportArrow::describe(TypeInfo<WorldObjectTransportArrow>& type) {
    type.base<WorldObjectBase>().field("m_tweens_fade_out", &WorldObjectTransportArrow::m_tweens_fade_out);
}

void WorldObjectTransportArrow::on_create() {
    WorldObjectBase::on_create();
    for (const auto& tween : m_tweens_fade_out) {
        if (!tween) continue;
        // The fade works on each renderer's own material instance. Tweens without a renderer are
        // skipped, so this list can be shorter than the tweens and their indexes need not match.
        if (const auto renderer = tween->Owner().get_component<Engine::Renderer>())
            m_materials.push_back(renderer->InstanceMaterial());
    }
}

void WorldObjectTransportArrow::on_enable() {
    WorldObjectBase::on_enable();
    // One that faded before it was pooled comes back whole.
    for (const auto& material : m_materials)
        if (material) material->set_color(Engine::Color::WHITE);
    TweenHelper::reset(m_tweens_fade_out);
    TweenHelper::sample(m_tweens_fade_out, 0);
}

void WorldObjectTransportArrow::on_destroy() {
    WorldObjectBase::on_destroy();
    // The instances belong to their renderers, which go with them.
    m_materials.clear();
}

// Waits as long as the tweens say they take, then raises the event. The arrow does not pool itself
// here; while the wait is pending IsFading() is true.
void WorldObjectTransportArrow::fade_out() {
    const float duration = TweenHelper::play(m_tweens_fade_out, true);
    CoroutineHelper::wait_to_call(this, {this, &WorldObjectTransportArrow::on_fade_complete}, m_wait_for_fade,
                                  duration);
}

void WorldObjectTransportArrow::on_fade_complete() {
    // Cleared before the event, so listeners already see IsFading() as false.
    m_wait_for_fade = {};
    on_transport_arrow_fade_out_event.raise(*this);
}

bool WorldObjectTransportArrow::is_active(const Engine::RoutineHandle& handle) const {
    return (handle && handle == m_wait_for_fade) || WorldObjectBase::is_active(handle);
}

void WorldObjectTransportArrow::on_stop_all_coroutines() {
    WorldObjectBase::on_stop_all_coroutines();
    m_wait_for_fade = {};
}

// Crowd

void WorldObjectCrowd::describe(TypeInfo<WorldObjectCrowd>& type) {
    type.base<WorldObjectBase>()
        .field("m_animation", &WorldObjectCrowd::m_animation)
        .field("m_meshes_people", &WorldObjectCrowd::m_meshes_people);
}

void WorldObjectCrowd::populate(BusinessSlot* data) {
    // The old slot names the currency to stop listening to, so this has to happen before the
    // pointer is replaced. Otherwise the crowd would stay registered for its former slot's
    // currency.
    if (m_business_slot)
        Currency::remove_currency_change_listener(m_business_slot->CurrencyTypePoweredBy(),
                                                  {this, &WorldObjectCrowd::on_currency_change_listener});
    m_business_slot = data;
    // With null the crowd only lets go of its old slot. Which people are shown stays as it was.
    if (!m_business_slot || m_meshes_people.empty()) return;
    Currency::add_currency_change_listener(m_business_slot->CurrencyTypePoweredBy(),
                                           {this, &WorldObjectCrowd::on_currency_change_listener});
    // Shuffled before refresh(), which shows people from the front of the list, so crowds of equal
    // size differ. The order then holds until the next populate(), so a growing crowd keeps the
    // people it has and adds others.
    Ostrik::ListExtensions::shuffle(m_meshes_people);
    refresh();
    if (m_animation && m_animation->Clip()) {
        if (const auto state = m_animation->state(m_animation->Clip())) {
            // A random starting point keeps neighbouring crowds from moving in step.
            state->set_normalized_time(static_cast<float>(Ostrik::RandomHelper::random(0.0, 1.0)));
            m_animation->play();
        }
    }
}

void WorldObjectCrowd::refresh() {
    if (!m_business_slot) return;
    const auto manager = CrowdManager::load_manager();
    // Without a manager the count is 0 and everyone is hidden.
    const int count = manager ? manager->get_crowd_level(m_business_slot->LevelMaxCurrentRank()) : 0;
    // With a count of 3 and five people, indexes 0 to 2 are shown and 3 and 4 hidden. A count
    // above the list's size shows them all.
    for (int index = 0; index < static_cast<int>(m_meshes_people.size()); ++index)
        if (m_meshes_people[index]) m_meshes_people[index]->set_active(index < count);
}

void WorldObjectCrowd::on_currency_change_listener(Currency& /*currency*/, double /*delta*/,
                                                   std::string_view /*source*/) {
    // The change is only a cue: the level is read afresh from the slot, whatever the amount was.
    refresh();
}

void WorldObjectCrowd::return_to_pool(bool send_to_recycling) {
    // Needs the slot to name the currency, so it comes before the pointer is cleared. With the
    // pointer null, a second return removes nothing.
    if (m_business_slot)
        Currency::remove_currency_change_listener(m_business_slot->CurrencyTypePoweredBy(),
                                                  {this, &WorldObjectCrowd::on_currency_change_listener});
    m_business_slot = nullptr;
    WorldObjectBase::return_to_pool(send_to_recycling);
}

}  // namespace Trel
