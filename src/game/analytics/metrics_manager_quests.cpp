/*
 * Reports the life of a quest as mission events: started, progress, completed or abandoned, with
 * get_quest_data supplying the same identifying fields to all four. It also tracks quest hints,
 * tutorial steps and the end of a video, and drives several onboarding funnel steps through
 * QVVelmo. Removal is the delicate case, because it temporarily changes the global festivalID
 * while the event is sent and must put the former state back.
 */
#include <cmath>
#include <limits>

#include "engine/core/text/format.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/analytics/metrics_manager.h"
#include "game/analytics/qv_velmo.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/video/video_controller.h"

namespace Trel {
namespace {

using Engine::ValueMap;

constexpr std::string_view TUTORIAL_INTRO_FIRST = "TutorialIntro_00";
// Subtracted from the numeric world type to get the festival number, so a world type of 60000012
// is reported as festival 12.
constexpr int FESTIVAL_NUMBER_BASE = 60000000;

}  // namespace

void MetricsManager::get_quest_data(const Quest* quest, ValueMap& data) {
    if (!quest) return;
    const auto type = Engine::enum_name(quest->QuestType());
    data["missionName"] = quest->EditorDisplayName();
    // The prefix keeps festival quests apart from main quests of the same type.
    data["missionType"] = quest->WorldType() == WorldType::Main ? type : "Festival" + type;
    // Pads to five digits, so 7 becomes "00007"; longer numbers are not cut. The hint and crate
    // events send the plain number instead, so the two forms need converting before they are
    // compared.
    data["missionID"] = fmt::format("{:05}", quest->QuestNumber());
}

void MetricsManager::on_quest_activated_listener(std::shared_ptr<Quest> quest, int) {
    if (!quest) return;
    auto& data = get_event_data_dict();
    get_quest_data(quest.get(), data);
    track_event(Ostrik::MetricEventData("missionStarted", data));
}

void MetricsManager::on_quest_progress_listener(std::shared_ptr<Quest> quest, double previous_progress) {
    if (!quest || quest->WorldType() != WorldType::Main) return;
    // Progress is reported from the limit's rank onward and only while is_below still holds for
    // the main world, which bounds the volume of this frequent signal at both ends.
    if (MainRank() < QUEST_LIMIT_QUEST_PROGRESS_MADE.Rank()) return;
    if (!QUEST_LIMIT_QUEST_PROGRESS_MADE.is_below(WorldType::Main)) return;
    const double target = quest->TargetAmount();
    const double current = quest->Progress() / target;
    const double previous = previous_progress / target;
    // A completed quest skips the threshold test and is always reported.
    if (!quest->IsComplete()) {
        // A threshold counts when progress moves past it, not when it lands on it. With a target
        // of 200 and a threshold of 0.5, going from 90 to 110 counts (0.45 to 0.55). Going from 90
        // to 100 does not, but the next step up from 100 does, so a threshold is not counted twice
        // on a steady climb.
        const bool crossed = std::ranges::any_of(
            QUEST_PROGRESS_THRESHOLDS, [&](double threshold) { return previous <= threshold && threshold < current; });
        if (!crossed) return;
    }
    auto& data = get_event_data_dict();
    get_quest_data(quest.get(), data);
    data["missionProgress"] = static_cast<float>(current);
    track_event(Ostrik::MetricEventData("missionProgress", data));
}

void MetricsManager::on_quest_claimed_listener(std::shared_ptr<Quest> quest) {
    if (!quest) return;
    auto& data = get_event_data_dict();
    get_quest_data(quest.get(), data);
    data["actionDelay"] = static_cast<float>(TimeManager::CurrentTime() - quest->ActivationTime());
    // For this type, progress is the amount of currency held at claim time divided by the target.
    // Other types send no missionProgress on completion.
    if (quest->QuestType() == QuestType::SaveBusiness) {
        const auto progress =
            static_cast<float>(CurrencyManager::get_amount(quest->ObjectiveCurrencyType()) / quest->TargetAmount());
        // The ratio becomes infinite when a positive amount meets a zero target, or when it
        // exceeds the float range. JSON has no number for infinity, so null is sent and the quest
        // is logged.
        if (std::isinf(progress)) {
            Ostrik::DebugManager::log_error(
                "MetricsManager: on_quest_claimed_listener: Infinity mission progress value for mission: " +
                quest->EditorDisplayName() +
                " with target amount: " + Engine::format(Engine::Culture::Invariant(), "{0}", quest->TargetAmount()));
            data["missionProgress"] = nullptr;
        } else {
            data["missionProgress"] = progress;
        }
    }
    track_event(Ostrik::MetricEventData("missionCompleted", data));
    // Claiming quests 1, 2 and 3 marks funnel steps 8, 9 and 10.
    switch (quest->QuestNumber()) {
        case 1: QVVelmo::track_ftue(8); break;
        case 2: QVVelmo::track_ftue(9); break;
        case 3: QVVelmo::track_ftue(10); break;
        default: break;
    }
}

void MetricsManager::on_quest_removed_listener(std::shared_ptr<Quest> quest, int, std::string_view source) {
    // A claimed quest is already reported as completed by on_quest_claimed_listener, so counting
    // its removal would make it abandoned as well. Festival patch removals are also left out.
    if (!quest || source == "Claim" || source == "FestivalPatch") return;
    auto& data = get_event_data_dict();
    get_quest_data(quest.get(), data);
    data["terminationReason"] = std::string(source);
    Ostrik::MetricEventData event("missionAbandoned", data);

    const auto* global = Ostrik::Metrics::Instance().GlobalEventData();
    // Keeps a value of its own rather than the pointer into the global data, because the entry is
    // overwritten below before it is restored.
    std::optional<Engine::Value> festival_before;
    if (global && global->contains("festivalID")) festival_before = global->value_or("festivalID");
    // The event should carry the festival the quest belongs to, which may differ from the one
    // currently set. Main world quests leave the global value as it is.
    if (quest->WorldType() != WorldType::Main) {
        Ostrik::Metrics::add_global_event_data("festivalID",
                                               static_cast<int>(quest->WorldType()) - FESTIVAL_NUMBER_BASE);
    }
    // Must stay between the override above and the restore below; otherwise the event would go out
    // with the wrong festival.
    track_event(std::move(event));
    // Puts the former ID back, or removes the key if there was none, so that later events do not
    // inherit this quest's festival.
    if (festival_before) {
        Ostrik::Metrics::add_global_event_data("festivalID", *festival_before);
    } else {
        Ostrik::Metrics::remove_global_event_data("festivalID");
    }
}

void MetricsManager::on_quest_hint_click_listener(std::shared_ptr<Quest> quest) {
    if (!quest) return;
    // The dialog type follows the world on screen, not the world of the quest.
    track_ui_interaction("QuestInfoPopup", "helpRequested",
                         WorldManager::IsCurrentWorldMain() ? "Dialog" : "FestivalDialog", "showMe",
                         std::to_string(quest->QuestNumber()));
}

void MetricsManager::on_tutorial_show_listener(Engine::Ref<TutorialBase> tutorial) {
    if (!tutorial) return;
    auto& data = get_event_data_dict();
    data["ftueAction"] = "displayed";
    data["ftueSystem"] = tutorial->ChainName();
    data["ftueStep"] = tutorial->ClassName();
    // Makes the step number start at one: index 0 in the chain is reported as step 1.
    data["ftueStepID"] = tutorial->IndexInChain() + 1;
    data["actionDelay"] = static_cast<float>(tutorial->SecondsShown());
    track_event(Ostrik::MetricEventData("ftueInteraction", data));
}

void MetricsManager::on_video_complete_listener(Engine::Ref<VideoController>) {
    // The controller is ignored, so any video that completes before the first intro tutorial is
    // done marks step 2.
    if (!TutorialManager::is_complete(TUTORIAL_INTRO_FIRST)) QVVelmo::track_ftue(2);
}

}  // namespace Trel
