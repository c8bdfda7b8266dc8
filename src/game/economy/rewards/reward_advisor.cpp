/*
 * Pays out advisor cards, which are kept as an amount of the advisor's duplicates currency.
 * RewardAdvisor knows its advisor from the start and builds the CurrencyDelta in its constructor;
 * RewardAdvisorRarity only draws an advisor in grant() and builds the delta there. Both end in
 * RewardBase::pay, whose result decides whether claim_reward marks the reward as claimed. The
 * texts and icons are built on demand from the advisor, rarity and amount.
 */
#include "game/economy/rewards/reward_advisor.h"

#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_delta.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/currencies/currency_manager.h"

namespace Trel {

using Engine::Localization;
using Ostrik::DebugManager;

namespace {

std::string describe_perk(const Advisor* advisor) {
    // Null for a rarity reward that has not been claimed yet, or a RewardAdvisor built without an
    // advisor.
    return advisor ? Perk::get_description(*advisor, false) : "";
}

std::string describe_cards(const Advisor* advisor, double amount) {
    return Engine::format("Type: {0}, Amount: {1}", advisor ? advisor->AdvisorID() : "", amount);
}

}  // namespace

// A null advisor is accepted here: the delta gets the INVALID currency type in place of a read
// through the null pointer.
RewardAdvisor::RewardAdvisor(Trel::Advisor* advisor, double amount, std::string_view source,
                             IncentRewardStatus video_status)
    : m_advisor(advisor),
      m_currency_delta(advisor ? advisor->AdvisorDuplicatesCurrencyType() : CurrencyType::INVALID, amount, source),
      m_video_status(video_status) {}

// The video status keeps its default, Invalid.
RewardAdvisor::RewardAdvisor(const AdvisorDelta& delta)
    : RewardAdvisor(delta.Advisor(), delta.Amount(), delta.Source()) {}

std::string RewardAdvisor::Description() const {
    return describe_perk(m_advisor);
}

std::string RewardAdvisor::DisplayName() const {
    return Localization::Format("LABEL_X_ADVISORS", Amount());
}

std::string RewardAdvisor::DisplayNameShort() const {
    return Localization::Format("LABEL_TIMES_MULTIPLIER", Amount());
}

std::string RewardAdvisor::IconUnclaimed() const {
    return AdvisorEnums::get_sprite_name(AdvisorRarityType::Common);
}

std::string RewardAdvisor::IconUnclaimedLarge() const {
    return m_advisor ? AdvisorEnums::get_sprite_large_name(m_advisor->RarityType()) : "";
}

// Nothing is awaited, so the token is not needed.
Engine::Task<SpriteInfo> RewardAdvisor::get_reward_sprite_info_async(Engine::CancellationToken /*token*/) const {
    co_return ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, IconUnclaimedLarge());
}

std::string RewardAdvisor::to_string() const {
    return describe_cards(m_advisor, Amount());
}

bool RewardAdvisor::grant(std::string_view /*source*/, const Engine::Args& /*args*/) {
    return pay(m_currency_delta);
}

std::string RewardAdvisorRarity::Description() const {
    return describe_perk(m_advisor);
}

std::string RewardAdvisorRarity::DisplayName() const {
    return Localization::Format("LABEL_X_ADVISORS_RARITY", Amount(),
                                AdvisorEnums::get_rarity_display_name(m_world_type, m_rarity_type));
}

std::string RewardAdvisorRarity::DisplayNameShort() const {
    return TrelColors::format_color(m_world_type, m_rarity_type,
                                    Localization::Format("LABEL_TIMES_MULTIPLIER", Amount()));
}

std::string RewardAdvisorRarity::IconUnclaimed() const {
    return AdvisorEnums::get_sprite_name(m_rarity_type);
}

std::string RewardAdvisorRarity::IconUnclaimedLarge() const {
    return AdvisorEnums::get_sprite_large_name(m_rarity_type);
}

Engine::Task<SpriteInfo> RewardAdvisorRarity::get_reward_sprite_info_async(Engine::CancellationToken /*token*/) const {
    co_return ThemeManagerTrel::get_sprite_info_icon(Trel::WorldType::Main, IconUnclaimed());
}

std::string RewardAdvisorRarity::to_string() const {
    return describe_cards(m_advisor, Amount());
}

// The drawn advisor is kept in m_advisor, so that Description() and to_string() can name it after
// the claim. When the world has no advisor manager or the draw gives none, false leaves the reward
// unclaimed, and a later claim draws again.
bool RewardAdvisorRarity::grant(std::string_view source, const Engine::Args& /*args*/) {
    if (const auto& advisors = AdvisorManager::get_world_specific(m_world_type)) {
        m_advisor = CrateBase::roll_for_advisor(advisors->get_advisors(m_rarity_type), GACHA_SOURCE);
    }
    if (!m_advisor) {
        DebugManager::log_error("RewardAdvisorRarity",
                                fmt::format("{} has no {} advisor", m_world_type, m_rarity_type));
        return false;
    }
    // The draw goes under GACHA_SOURCE, the payment under the claim's own source, or "Reward" when
    // that is empty.
    return pay({m_advisor->AdvisorDuplicatesCurrencyType(), Amount(), source_or_fallback(source)});
}

void RewardAdvisorRarity::report_already_claimed() const {
    DebugManager::log_error("RewardAdvisorRarity", ERROR_ALREADY_CLAIMED);
}

}  // namespace Trel
