#include "game/guidance/register_types.h"

#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"

namespace Trel {

void register_guidance_types() {
    Engine::Types::add<QuestManager>();
    Engine::Types::add<HintManager>();
    Engine::Types::add<LeaderboardManager>();
    Engine::Types::add<TutorialManager, TutorialManagerTrel, TutorialBase>();
}

}  // namespace Trel
