/*
 * Adds the quest, rank-up, old-city and leaderboard types to the engine's registry, as one step of
 * register_ui_types.
 */
#include "ui/progression/register_types.h"

#include "ui/progression/leaderboard/widget_leaderboard.h"
#include "ui/progression/quests/widget_quest.h"
#include "ui/progression/quests/widget_quest_hud.h"
#include "ui/progression/rankup/old_city_businesses.h"
#include "ui/progression/rankup/popup_rank_up.h"
#include "ui/progression/rankup/screen_prestige.h"
#include "ui/progression/rankup/widget_rank_progress.h"
#include "ui/progression/rankup/widget_welcome_to_lineage.h"

namespace Trel {

void register_progression_view_types() {
    Engine::Types::add<WidgetQuest, WidgetQuestTimeWarp, WidgetQuestHUD, WidgetQuestTimeWarpHUD>();
    // RankUpSequence is absent because it has only static members and no describe. A new widget or
    // screen with a describe must be listed by hand.
    Engine::Types::add<WidgetRankProgress, PopupRankUp, ScreenPrestige00, ScreenPrestige01, WidgetWelcomeToLineage>();
    Engine::Types::add<OldCityBusinesses>();
    Engine::Types::add<WidgetLeaderboardEntry, WidgetLeaderboard>();
}

}  // namespace Trel
