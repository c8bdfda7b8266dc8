#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_definition.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// Owns every balance. For an id that it does not know, each operation quietly does nothing and gives false, 0 or
/// nothing.
class CurrencyManager : public ManagerScriptable<CurrencyManager>, public IRewardableProvider {
public:
    using Text = std::string_view;

    static constexpr Text REWARDABLE_TYPE_CURRENCY = "Currency";

    static void describe(Engine::TypeInfo<CurrencyManager>& type);

    void setup() override;
    void shutdown() override { shutdown(false); }
    /// Destroying deletes the saved balances.
    void shutdown(bool destroy_currencies);

    const std::vector<CurrencyDefinition>& Definitions() const { return m_definitions_currency; }
    std::vector<std::string> RewardableTypes() const override { return {std::string(REWARDABLE_TYPE_CURRENCY)}; }
    std::vector<IRewardable*> Rewardables() override;

    /// Which start amount new and reset balances take: the rank less 1.
    static int AmountStartIndex() { return s_amount_start_index; }
    static void set_amount_start_index(int index) { s_amount_start_index = index; }

    static Currency* get(CurrencyType id);
    static CurrencyDefinition* get_definition(CurrencyType id);
    static bool is_valid(CurrencyType id, Text category = {});

    // Changing a balance. Amounts are never negative.

    static void add_amount(const CurrencyDelta& delta);
    static void add_amount(std::span<const CurrencyDelta> deltas);
    static void add_amount(CurrencyType id, double delta, Text source);

    /// False, with nothing changed, unless the amount is above 0 and held.
    static bool remove_amount(const CurrencyDelta& delta);
    static bool remove_amount(CurrencyType id, double delta, Text source);
    static bool remove_all(CurrencyType id, Text source) { return remove_amount(id, get_amount(id), source); }

    /// To its start amount.
    static bool reset(CurrencyType id, Text source);
    static void set_amount(CurrencyType id, double amount, Text source);

    // Reading a balance

    static double get_amount(CurrencyType id);
    static double get_amount_max(CurrencyType id);
    static double get_amount_start(CurrencyType id);

    /// How many whole times the balance covers the amount.
    static double get_multiple_of_amount(CurrencyType id, double amount);
    static double get_multiple_of_amount(const CurrencyDelta& delta);

    /// Nobody has an amount of 0.
    static bool has_amount(CurrencyType id, double amount) { return amount > 0 && amount <= get_amount(id); }
    static bool has_amount(const CurrencyDelta& delta);
    static bool is_amount_maxed(CurrencyType id);
    static bool is_any_amount_maxed();

    static std::span<const std::string> get_categories(CurrencyType id);
    static bool has_category(CurrencyType id, Text category);
    static bool has_any_category(CurrencyType id, std::span<const Text> categories);

    // Names. They are empty until `localize_strings`.

    static void localize_strings();
    static std::string get_description(CurrencyType id) { return s_descriptions.value_or(id); }
    static std::string get_display_name(CurrencyType id) { return s_display_names.value_or(id); }
    static std::string get_display_name_plural(CurrencyType id) { return s_display_names_plural.value_or(id); }
    static std::string get_display_name(CurrencyType id, double quantity);
    static std::string get_display_name(const CurrencyDelta& delta);
    static void set_display_name(CurrencyType id, Text singular_key, Text plural_key = {});

    static std::string get_sprite_name(CurrencyType id);
    static void set_sprite_name(CurrencyType id, Text sprite_name);

    /// "+1.5 M Coins".
    static std::string build_string(CurrencyType id, double quantity, int sign = 0, int precision = 2,
                                    bool trim_zeros = true, double double_threshold = 0);
    static std::string build_string(const CurrencyDelta& delta, int sign = 0, int precision = 2, bool trim_zeros = true,
                                    double double_threshold = 0);

private:
    static inline Engine::OrderedMap<CurrencyType, std::unique_ptr<Currency>> s_currency;
    static inline Engine::OrderedMap<CurrencyType, std::string> s_descriptions;
    static inline Engine::OrderedMap<CurrencyType, std::string> s_display_names;
    static inline Engine::OrderedMap<CurrencyType, std::string> s_display_names_plural;
    static inline int s_amount_start_index = 0;

    std::vector<CurrencyDefinition> m_definitions_currency;
    std::vector<std::string> m_rewardable_category_include_list;
    std::vector<std::string> m_rewardable_category_exclude_list;
};

}  // namespace Trel
