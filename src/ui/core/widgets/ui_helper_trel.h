#pragma once

#include "engine/async/task.h"
#include "game/economy/advisors/perk.h"

namespace Trel {

class Advisor;
class WidgetIcon;

/// What views do with the game's own pictures. Missing icons are passed over.
class UIHelperTrel {
public:
    using Icons = std::vector<Engine::Ref<WidgetIcon>>;

    /// The icon of the perk's kind; hides the icons when there is none.
    static void set_perk_type_sprite(const Icons& icons, WorldType world_type, PerkType perk_type,
                                     const Perk::Targets& perk_targets);
    static void set_perk_type_sprite(const Icons& icons, const Advisor& advisor);
    /// The icon of what the perk acts on. A cancelled token leaves the icons as they are.
    static Engine::Task<> set_perk_target_sprite_async(Icons icons, WorldType world_type, PerkType perk_type,
                                                       Perk::Targets perk_targets, Engine::CancellationToken token);
};

}  // namespace Trel
