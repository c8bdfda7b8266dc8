/*
 * Takes effects from the resource pool, places and starts them, and puts them back once their
 * completion event arrives. The state is static: one list holds the effects in use, the other
 * those already pooled that still have to move back under the manager's object. setup must come
 * before the first spawn, or finished effects are not returned.
 */
#include "ui/hud/effects/visual_effects_manager.h"

#include "game/content/resources/resource_manager.h"

namespace Trel {

using namespace Engine;

void VisualEffectsManager::setup() {
    // Removing the listener first keeps it at one subscription when setup runs again.
    VisualEffect::on_visual_effect_complete_event.unsubscribe(&return_to_pool);
    VisualEffect::on_visual_effect_complete_event.subscribe(&return_to_pool);
}

void VisualEffectsManager::shutdown() {
    VisualEffect::on_visual_effect_complete_event.unsubscribe(&return_to_pool);
    pool_all_visual_effects();
}

void VisualEffectsManager::on_destroy() {
    ManagerSingleton::on_destroy();
    VisualEffect::on_visual_effect_complete_event.unsubscribe(&return_to_pool);
    std::exchange(CancellationSourcePoolAll, {}).cancel();
}

Task<VisualEffectsManager::Effect> VisualEffectsManager::spawn_async(const VisualEffectID& visual_effect_id,
                                                                     const Node& parent, float duration_override,
                                                                     Token cancel_token) {
    if (!parent) return {};
    // The position is read now, not after loading, so a parent that moves in the meantime does not
    // shift the point of the spawn.
    return spawn_internal_async(visual_effect_id, parent, parent->Position(), duration_override,
                                std::move(cancel_token));
}

Task<VisualEffectsManager::Effect> VisualEffectsManager::spawn_async(const VisualEffectID& visual_effect_id,
                                                                     Vec3 position, float duration_override,
                                                                     Token cancel_token) {
    return spawn_internal_async(visual_effect_id, SceneObject(), position, duration_override, std::move(cancel_token));
}

Task<VisualEffectsManager::Effect> VisualEffectsManager::spawn_internal_async(VisualEffectID id, Node parent,
                                                                              Vec3 position, float duration_override,
                                                                              Token cancel_token) {
    if (id.IsNull()) co_return nullptr;
    // A caller's own token replaces the shared one, so pooling all effects does not cancel that
    // caller's pending load.
    if (cancel_token == Token()) cancel_token = CancellationSourcePoolAll.token();
    const Effect effect = co_await ResourceManager::create_async<VisualEffect>(id, parent);
    // The effect is not listed yet, so it goes back directly, and before the throw, which would
    // otherwise leave it outside the pool.
    if (effect && cancel_token.is_cancelled()) effect->return_to_pool();
    cancel_token.throw_if_cancelled();
    if (!effect) co_return nullptr;

    // A reused effect may still be waiting for its move from the last use. Left in the list, it
    // would be pulled away from its new parent.
    std::erase(s_pending_visual_effects, effect);
    if (parent) effect->Owner().set_layer_recursively(parent->Layer());
    effect->Owner().set_position(position);
    effect->Owner().set_active(true);
    // Listed first: under an inactive parent it is over inside the call.
    s_spawned_visual_effects.push_back(effect);
    if (effect->on_spawned(duration_override)) co_return effect;

    std::erase(s_spawned_visual_effects, effect);
    effect->return_to_pool();
    ResourceManager::unload(id);
    co_return nullptr;
}

void VisualEffectsManager::return_to_pool(const Effect& visual_effect) {
    // The argument may refer to an element of the list that is erased from below; the copy keeps
    // the effect reachable.
    const Effect effect = visual_effect;
    if (!effect) return;
    effect->Owner().set_active(false);
    // Deactivating a playing effect completes it, and the event can run this method again inside
    // the line above. That inner call has then done the pooling, and without this check the outer
    // one would take the effect for an orphan and destroy it.
    if (ResourceManager::is_in_pool(effect)) return;
    if (std::erase(s_spawned_visual_effects, effect) == 0) {
        Ostrik::DebugManager::log_error("VisualEffectsManager",
                                        "Orphan Visual Effect trying to be pooled : " + effect->Name());
        return effect->Owner().destroy();
    }

    ResourceManager::return_to_pool(effect, false);
    if (effect->Owner().Parent() == SceneObject() || !SceneObject()->IsActiveInHierarchy()) return;
    s_pending_visual_effects.push_back(effect);
    // One wait serves all effects that queue up before it fires.
    if (!s_wait_to_reset_parent) wait_to_call(&reset_parents, s_wait_to_reset_parent);
}

void VisualEffectsManager::reset_parents() {
    // The list is emptied before the loop, so effects queued meanwhile land in a fresh one.
    for (const Effect& effect : std::exchange(s_pending_visual_effects, {})) reset_parent(effect);
}

void VisualEffectsManager::reset_parent(const Effect& visual_effect) {
    if (visual_effect) visual_effect->Owner().set_parent(SceneObject(), false);
}

void VisualEffectsManager::pool_all_visual_effects() {
    // The source is swapped before the old one is cancelled, so spawns that begin from here on get
    // a token that is not cancelled.
    std::exchange(CancellationSourcePoolAll, {}).cancel();
    // Loops over a copy, because return_to_pool erases from the list.
    for (const Effect& effect : std::vector(s_spawned_visual_effects)) return_to_pool(effect);
    s_spawned_visual_effects.clear();
}

}  // namespace Trel
