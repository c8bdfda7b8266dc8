#include "stage/stage_rewards.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_rank.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/rewards/screen_rewards.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game as a player starts it, and once the HUD is up hands out rewards as the features do, each once the
/// reveal of the one before has closed: "crate:ID" claims that crate of the main world as a quest's crate info popup
/// would, "rank:FROM:TO" a rank-up's prize, claimed as the rank-up claims it, and "warp:HOURS" uses a time warp of that
/// many hours.
class StageRewards : public Component {
public:
    static void describe(TypeInfo<StageRewards>& type) {
        type.base<Component>().field("rewards", &StageRewards::m_rewards).field("delay", &StageRewards::m_delay);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(grant_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine grant_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        for (const std::string& entry : m_rewards) {
            co_await Wait::seconds(m_delay);
            grant(entry);
            co_await Wait::seconds(1);
            while (ScreenManager::is_active<ScreenRewards>() || ScreenManager::is_any_transitioning())
                co_await Wait::frame();
        }
    }

    static void grant(const std::string& entry) {
        using namespace Trel;
        const auto colon = entry.find(':');
        const std::string kind = entry.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        if (kind == "crate") {
            CrateBase* crate = CrateManager::get_world_specific(WorldType::Main)->get_crate(value);
            if (!crate) return Console::error("StageRewards: no crate " + value);
            const auto reward = std::make_shared<RewardCrate>(crate);
            reward->claim_reward("Quest");
            ScreenManager::show<ScreenRewards>(
                {std::static_pointer_cast<RewardBase>(reward), UISource::PopupCrateInfoQuestClaim});
        } else if (kind == "rank") {
            const auto split = value.find(':');
            const int from = std::stoi(value.substr(0, split));
            const int to = std::stoi(value.substr(split + 1));
            const auto reward = std::make_shared<RewardRank>(WorldType::Main, from, to);
            reward->claim_reward("Stage");
            ScreenManager::show<ScreenRewards>({RewardList{reward}});
        } else if (kind == "warp") {
            TimeWarp::time_warp(WorldType::Main, std::stod(value) * 3600, nullptr);
        } else {
            Console::error("StageRewards: unknown reward " + entry);
        }
    }

    std::vector<std::string> m_rewards;
    float m_delay = 1;
};

}  // namespace

void register_stage_reward_types() {
    Types::add<StageRewards>();
}

}  // namespace Testing
