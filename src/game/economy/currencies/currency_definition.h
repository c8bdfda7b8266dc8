/*
 * Describes a currency as a data row that can also be given as a reward. Currency objects keep a
 * pointer to their row and read the limits, categories and texts through it, so a row must stay in
 * place while its currency is alive. The setters change what those currencies show from then on.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// The authored row of one currency.
class CurrencyDefinition : public DefinitionBase, public IRewardable {
public:
    // The same ceiling as for a delta. Two such amounts add up to more than a double can hold, so
    // sums near it need care.
    static constexpr double MAX_VALUE = CurrencyDelta::AMOUNT_MAX;

    static void describe(Engine::TypeInfo<CurrencyDefinition>& type);

    CurrencyDefinition() = default;
    // Display keys and the sprite name stay empty until the setters below are called.
    CurrencyDefinition(Trel::CurrencyType id, std::vector<std::string> categories, std::vector<double> amount_start,
                       double amount_max = MAX_VALUE);

    Trel::CurrencyType CurrencyType() const { return m_currency_type; }
    double AmountMax() const { return m_amount_max; }
    /// One for each rank; the last holds for all later ones.
    const std::vector<double>& AmountStart() const { return m_amount_start; }
    const std::string& SpriteName() const { return m_sprite_name; }

    std::string Description() const;
    std::string DisplayName() const override;
    std::string DisplayNamePlural() const;

    // Gives a reference, which lets Currency::Categories() return a span over the row's own list.
    const std::vector<std::string>& CategoryList() const { return m_categories; }
    bool has_category(std::string_view label) const;

    /// Without a plural key the singular one serves for both.
    void set_display_name(std::string_view singular_key, std::string_view plural_key = {});
    void set_sprite_name(std::string_view sprite_name) { m_sprite_name = sprite_name; }
    void set_description_key(std::string_view key) { m_description_key = key; }

    const std::string& UniqueID() const override { return m_unique_id; }
    // Returns a copy, so a span must not be taken from this result; use CategoryList() for that.
    std::vector<std::string> Categories() const override { return m_categories; }
    std::shared_ptr<RewardBase> create_reward(const std::vector<std::string>& data, std::string_view source) override;
    std::optional<std::string> get_reward_data(double value) const override;

    // These three forward to DefinitionBase by name, so a currency sorts as a definition does.
    int SortOrder() const override { return DefinitionBase::SortOrder(); }
    int sort_int(SortType sort_type) const override { return DefinitionBase::sort_int(sort_type); }
    std::string sort_string(SortType sort_type) const override { return DefinitionBase::sort_string(sort_type); }

private:
    Trel::CurrencyType m_currency_type;
    std::vector<std::string> m_categories;
    // Currency::AmountStart() treats an empty list as a start amount of 0.
    std::vector<double> m_amount_start;
    // A maximum of 0 takes the currency out of play: CurrencyManager::get() then gives null for
    // it.
    double m_amount_max = MAX_VALUE;
    std::string m_description_key;
    std::string m_display_name_key;
    std::string m_display_name_plural_key;
    std::string m_sprite_name;
};

}  // namespace Trel
