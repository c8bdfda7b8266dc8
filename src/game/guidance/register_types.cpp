#include "game/guidance/register_types.h"

#include "game/guidance/quests/quest_manager.h"

namespace Trel {

void register_guidance_types() {
    Engine::Types::add<QuestManager>();
}

}  // namespace Trel
