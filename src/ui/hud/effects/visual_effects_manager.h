#pragma once

#include "engine/async/task.h"
#include "game/content/resources/visual_effect_id.h"
#include "game/spine/managers/manager_singleton.h"
#include "ui/hud/effects/visual_effect.h"

namespace Trel {

/// Spawns effects, and pools each when it is over. Those without a parent, and those at rest, lie under its object.
/// A duration above 0 replaces the effect's own. A spawn need not be awaited.
class VisualEffectsManager : public ManagerSingleton<VisualEffectsManager> {
public:
    using Node = Engine::Ref<Engine::SceneObject>;
    using Effect = Engine::Ref<VisualEffect>;
    using Token = Engine::CancellationToken;

    static void setup();
    static void shutdown();

    /// Null for a missing parent or a null id. Without a token, `pool_all_visual_effects` cancels it.
    static Engine::Task<Effect> spawn_async(const VisualEffectID& visual_effect_id, const Node& parent,
                                            float duration_override = 0, Token cancel_token = {});
    static Engine::Task<Effect> spawn_async(const VisualEffectID& visual_effect_id, Engine::Vec3 position,
                                            float duration_override = 0, Token cancel_token = {});

    static void return_to_pool(const Effect& visual_effect);
    /// Moves it under the manager's object, where effects at rest lie.
    static void reset_parent(const Effect& visual_effect);
    static void pool_all_visual_effects();

    bool is_active(const Engine::RoutineHandle& handle) const override {
        return handle && handle == s_wait_to_reset_parent;
    }

protected:
    void on_destroy() override;

private:
    static Engine::Task<Effect> spawn_internal_async(VisualEffectID id, Node parent, Engine::Vec3 position,
                                                     float duration_override, Token cancel_token);
    static void reset_parents();

    static inline std::vector<Effect> s_spawned_visual_effects;
    /// They move only in the next frame, because one may be over in the midst of its parent's deactivation.
    static inline std::vector<Effect> s_pending_visual_effects;
    static inline Slot s_wait_to_reset_parent;
    static inline Engine::CancellationSource CancellationSourcePoolAll;
};

}  // namespace Trel
