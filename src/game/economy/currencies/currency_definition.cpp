/*
 * Holds the authored data of a currency and connects it to localized text and to the reward
 * system. The texts are stored as keys and looked up on each call, so they follow the current
 * language. For rewards, get_reward_data() turns an amount into text, and create_reward() builds a
 * currency reward from such data.
 */
#include "game/economy/currencies/currency_definition.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/rewardable_provider_manager.h"

namespace Trel {

using Engine::Localization;

void CurrencyDefinition::describe(Engine::TypeInfo<CurrencyDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_currency_type", &CurrencyDefinition::m_currency_type)
        .field("m_categories", &CurrencyDefinition::m_categories)
        .field("m_amount_start", &CurrencyDefinition::m_amount_start)
        .field("m_amount_max", &CurrencyDefinition::m_amount_max)
        .field("m_description_key", &CurrencyDefinition::m_description_key)
        .field("m_display_name_key", &CurrencyDefinition::m_display_name_key)
        .field("m_display_name_plural_key", &CurrencyDefinition::m_display_name_plural_key)
        .field("m_sprite_name", &CurrencyDefinition::m_sprite_name);
}

CurrencyDefinition::CurrencyDefinition(Trel::CurrencyType id, std::vector<std::string> categories,
                                       std::vector<double> amount_start, double amount_max)
    : m_currency_type(id),
      m_categories(std::move(categories)),
      m_amount_start(std::move(amount_start)),
      m_amount_max(amount_max) {
    // A row built in code takes its unique id from the currency type.
    m_unique_id = id.to_string();
}

std::string CurrencyDefinition::Description() const {
    // A missing description is allowed: an empty key gives empty text without a lookup. The
    // display names below are looked up without this test.
    return m_description_key.empty() ? "" : Localization::Get(m_description_key);
}

std::string CurrencyDefinition::DisplayName() const {
    return Localization::Get(m_display_name_key);
}

std::string CurrencyDefinition::DisplayNamePlural() const {
    return Localization::Get(m_display_name_plural_key);
}

bool CurrencyDefinition::has_category(std::string_view label) const {
    // An empty label matches nothing, even if the row lists one. The comparison is exact, so case
    // matters.
    return !label.empty() && std::ranges::find(m_categories, label) != m_categories.end();
}

void CurrencyDefinition::set_display_name(std::string_view singular_key, std::string_view plural_key) {
    m_display_name_key = singular_key;
    // Written on each call, so changing only the singular key also replaces an earlier plural key.
    m_display_name_plural_key = plural_key.empty() ? singular_key : plural_key;
}

RewardPtr CurrencyDefinition::create_reward(const std::vector<std::string>& data, std::string_view source) {
    // The row gives the currency, the data gives the amount, and the source is passed on for the
    // reward.
    return std::make_shared<RewardCurrency>(m_currency_type, RewardableProviderManager::get_reward_amount(data),
                                            source);
}

std::optional<std::string> CurrencyDefinition::get_reward_data(double value) const {
    // An amount above the currency's maximum has no reward data: with a maximum of 500, 501 gives
    // nullopt.
    if (!RewardableProviderManager::is_positive_whole(value) || value > m_amount_max) return std::nullopt;
    return RewardableProviderManager::build_reward_amount_string(value);
}

}  // namespace Trel
