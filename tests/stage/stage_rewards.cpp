#include "stage/stage_rewards.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_rank.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/rewards/screen_rewards.h"

namespace Testing {
namespace {

using namespace Engine;

/// A crate that holds, besides what it rolls, these cards: for a summary with more advisors than the game's crates give
/// at the first ranks.
class CrateWithCards : public Trel::RewardCrate {
public:
    CrateWithCards(Trel::CrateBase* crate, std::vector<std::pair<Trel::Advisor*, double>> cards)
        : RewardCrate(crate), m_cards(std::move(cards)) {}

protected:
    bool grant(std::string_view source, const Args& args) override {
        if (!RewardCrate::grant(source, args)) return false;
        for (const auto& [advisor, amount] : m_cards) {
            const auto reward = std::make_shared<Trel::RewardAdvisor>(advisor, amount, source);
            reward->claim_reward(source);
            m_sub_rewards.push_back(reward);
        }
        return true;
    }

private:
    std::vector<std::pair<Trel::Advisor*, double>> m_cards;
};

/// Boots the game as a player starts it, and once the HUD is up hands out rewards as the features do, each once the
/// reveal of the one before has closed: "crate:ID" claims that crate of the main world as a quest's crate info popup
/// would, "crate:ID:video" as it would after a watched video, and "crate:ID:video:ADVISOR*N+ADVISOR*N" (or without
/// "video") with those cards of those advisors in it as well; "rank:FROM:TO" a rank-up's prize, claimed as the rank-up
/// claims it, "cards:ADVISOR" three cards of that advisor, "crates:A+B" those crates in one container,
/// "currencies:ID:AMOUNT+ID:AMOUNT" those currencies in one container, as a day's prize hands them over, and
/// "warp:HOURS" uses a time warp of that many hours.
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

    static std::vector<std::string> split(const std::string& text, char separator) {
        std::vector<std::string> words;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(separator, start), text.size());
            words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    static void grant(const std::string& entry) {
        using namespace Trel;
        const auto colon = entry.find(':');
        const std::string kind = entry.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        if (kind == "crate") {
            const std::vector<std::string> words = split(value, ':');
            CrateBase* crate = CrateManager::get_world_specific(WorldType::Main)->get_crate(words[0]);
            if (!crate) return Console::error("StageRewards: no crate " + words[0]);
            const bool is_video = words.size() > 1 && words[1] == "video";
            std::vector<std::pair<Advisor*, double>> cards;
            if (words.size() > (is_video ? 2u : 1u)) {
                for (const std::string& part : split(words.back(), '+')) {
                    const auto star = part.find('*');
                    Advisor* advisor =
                        AdvisorManager::get_world_specific(WorldType::Main)->get_advisor(part.substr(0, star));
                    if (!advisor || star == std::string::npos)
                        return Console::error("StageRewards: no advisor's cards in " + part);
                    cards.emplace_back(advisor, std::stod(part.substr(star + 1)));
                }
            }
            const auto reward = std::make_shared<CrateWithCards>(crate, std::move(cards));
            reward->claim_reward("Quest", is_video ? Args{IncentRewardStatus::Succeeded} : Args{});
            ScreenManager::show<ScreenRewards>(
                {std::static_pointer_cast<RewardBase>(reward), UISource::PopupCrateInfoQuestClaim});
        } else if (kind == "rank") {
            const auto split = value.find(':');
            const int from = std::stoi(value.substr(0, split));
            const int to = std::stoi(value.substr(split + 1));
            const auto reward = std::make_shared<RewardRank>(WorldType::Main, from, to);
            reward->claim_reward("Stage");
            ScreenManager::show<ScreenRewards>({RewardList{reward}});
        } else if (kind == "crates") {
            // As the auto-claim popup hands over the crates that a time warp opened.
            RewardList crates;
            for (std::size_t start = 0; start < value.size();) {
                const std::size_t end = std::min(value.find('+', start), value.size());
                CrateBase* crate =
                    CrateManager::get_world_specific(WorldType::Main)->get_crate(value.substr(start, end - start));
                if (crate) crates.push_back(std::make_shared<RewardCrate>(crate));
                start = end + 1;
            }
            const auto container = std::make_shared<RewardProgressContainer>(crates);
            container->claim_reward("Stage");
            ScreenManager::show<ScreenRewards>({std::static_pointer_cast<RewardBase>(container)});
        } else if (kind == "currencies") {
            RewardList currencies;
            for (std::size_t start = 0; start < value.size();) {
                const std::size_t end = std::min(value.find('+', start), value.size());
                const std::string item = value.substr(start, end - start);
                const auto split = item.find(':');
                if (split == std::string::npos) return Console::error("StageRewards: no amount in " + item);
                currencies.push_back(std::make_shared<RewardCurrency>(CurrencyType(item.substr(0, split)),
                                                                      std::stod(item.substr(split + 1)), "Stage"));
                start = end + 1;
            }
            const auto container = std::make_shared<RewardProgressContainer>(currencies);
            container->claim_reward("Stage");
            ScreenManager::show<ScreenRewards>({std::static_pointer_cast<RewardBase>(container)});
        } else if (kind == "cards") {
            Advisor* advisor = AdvisorManager::get_world_specific(WorldType::Main)->get_advisor(value);
            if (!advisor) return Console::error("StageRewards: no advisor " + value);
            const auto reward = std::make_shared<RewardAdvisor>(advisor, 3, "Stage");
            reward->claim_reward("Stage");
            ScreenManager::show<ScreenRewards>({std::static_pointer_cast<RewardBase>(reward)});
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
