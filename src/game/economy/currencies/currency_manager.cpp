/*
 * Keeps a table from currency type to live Currency objects and routes the game's reads and
 * changes through it. setup() fills the table from the authored rows and has to run first. Lookups
 * of one currency's amount, categories or sprite go through get(), and the getters turn its null
 * into 0, false or an empty value. Adding and removing end in Currency::change_amount(), which
 * saves and raises the events. Display texts are cached apart by localize_strings(), and the rows
 * themselves are offered as rewards by Rewardables().
 */
#include "game/economy/currencies/currency_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

using Ostrik::DebugManager;

void CurrencyManager::describe(Engine::TypeInfo<CurrencyManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_definitions_currency", &CurrencyManager::m_definitions_currency)
        .field("m_rewardable_category_include_list", &CurrencyManager::m_rewardable_category_include_list)
        .field("m_rewardable_category_exclude_list", &CurrencyManager::m_rewardable_category_exclude_list);
}

void CurrencyManager::setup() {
    ManagerScriptable::setup();
    // Drops the entries of an earlier setup, so currencies that no longer have a row do not
    // linger.
    CurrencyDelta::ZERO().clear();
    for (const auto& definition : m_definitions_currency) {
        // The currency keeps this pointer into m_definitions_currency, so that vector must not
        // grow or be reordered while currencies exist.
        auto currency = std::make_unique<Currency>(&definition);
        const CurrencyType id = definition.CurrencyType();
        // A row without a valid type gets no table entry and no zero delta, so no lookup can reach
        // it.
        if (!id.IsValid()) {
            currency->destroy();
            continue;
        }
        // With an amount of 0 and no source this delta is not valid, so add_amount() would refuse
        // it; it serves for display.
        CurrencyDelta::ZERO()[id] = {id, 0, {}};
        // If two rows share a type, the later one replaces the earlier one in the table.
        s_currency[id] = std::move(currency);
    }
    RewardableProviderManager::register_provider(this);
}

void CurrencyManager::shutdown(bool destroy_currencies) {
    CurrencyDelta::ZERO().clear();
    // The flag decides only whether destroy() is called. The objects are freed by the clear()
    // below either way, so pointers from get() end here.
    if (destroy_currencies) {
        for (const auto& [id, currency] : s_currency) currency->destroy();
    }
    s_currency.clear();
    // Comes last, after the currencies that point into this manager's rows are gone.
    ManagerScriptable::shutdown();
}

std::vector<IRewardable*> CurrencyManager::Rewardables() {
    const auto& included = m_rewardable_category_include_list;
    std::vector<IRewardable*> rewardables;
    for (auto& definition : m_definitions_currency) {
        const auto is_carried = [&](const std::string& label) { return definition.has_category(label); };
        // An empty include list lets every row through to the next test.
        if (!included.empty() && std::ranges::none_of(included, is_carried)) continue;
        // Exclusion wins: with "premium" included and "event" excluded, a row that carries both is
        // left out.
        if (std::ranges::none_of(m_rewardable_category_exclude_list, is_carried)) rewardables.push_back(&definition);
    }
    return rewardables;
}

Currency* CurrencyManager::get(CurrencyType id) {
    const auto* currency = s_currency.get(id);
    // A currency whose maximum is not positive is treated as unknown: it reads as 0, and amounts
    // added to it are ignored.
    return currency && (*currency)->AmountMax() > 0 ? currency->get() : nullptr;
}

// Searches the rows and not the table, so unlike get() it also finds a currency with a maximum of
// 0.
CurrencyDefinition* CurrencyManager::get_definition(CurrencyType id) {
    if (!Data()) return nullptr;
    auto& definitions = Data()->m_definitions_currency;
    const auto found = std::ranges::find(definitions, id, &CurrencyDefinition::CurrencyType);
    return found == definitions.end() ? nullptr : &*found;
}

bool CurrencyManager::is_valid(CurrencyType id, Text category) {
    // Without a category it is enough that the currency is in play; with one, it must carry that
    // category too.
    return category.empty() ? get(id) != nullptr : has_category(id, category);
}

void CurrencyManager::add_amount(const CurrencyDelta& delta) {
    if (!delta.IsValid()) return DebugManager::log_error("CurrencyManager: Cannot add invalid currency_delta");
    add_amount(delta.CurrencyType(), delta.Amount(), delta.CurrencySource());
}

void CurrencyManager::add_amount(std::span<const CurrencyDelta> deltas) {
    // An invalid entry is logged and skipped, and the rest are still added.
    for (const auto& delta : deltas) add_amount(delta);
}

void CurrencyManager::add_amount(CurrencyType id, double delta, Text source) {
    if (delta < 0)
        return DebugManager::log_error("CurrencyManager: Add delta is negative. Use remove_amount() instead");
    // An unknown currency is ignored without a log. A delta of 0 gets this far, but
    // change_amount() does nothing with it.
    if (auto* currency = get(id)) currency->change_amount(delta, source);
}

bool CurrencyManager::remove_amount(const CurrencyDelta& delta) {
    // An invalid delta fails without a log, unlike in add_amount().
    return delta.IsValid() && remove_amount(delta.CurrencyType(), delta.Amount(), delta.CurrencySource());
}

bool CurrencyManager::remove_amount(CurrencyType id, double delta, Text source) {
    if (delta < 0) DebugManager::log_error("CurrencyManager: Remove delta is negative. Use add_amount() instead");
    // Comes before the change, so a refused removal saves nothing and raises no event. The next
    // line dereferences get(id) unchecked and relies on this test to fail for a currency that is
    // not found.
    if (!has_amount(id, delta)) return false;
    get(id)->change_amount(-delta, source);
    return true;
}

bool CurrencyManager::reset(CurrencyType id, Text source) {
    auto* currency = get(id);
    if (currency) currency->reset(source);
    // True when the currency was found, even if it was at its start amount already and nothing
    // changed.
    return currency;
}

void CurrencyManager::set_amount(CurrencyType id, double amount, Text source) {
    remove_all(id, source);
    // Listeners get the full new amount from this step and not the difference: setting 80 raises a
    // change of 80, whatever was held before.
    add_amount(id, amount, source);
}

double CurrencyManager::get_amount(CurrencyType id) {
    const auto* currency = get(id);
    return currency ? currency->Amount() : 0;
}

double CurrencyManager::get_amount_max(CurrencyType id) {
    const auto* currency = get(id);
    return currency ? currency->AmountMax() : 0;
}

double CurrencyManager::get_amount_start(CurrencyType id) {
    const auto* currency = get(id);
    return currency ? currency->AmountStart() : 0;
}

double CurrencyManager::get_multiple_of_amount(CurrencyType id, double amount) {
    // With 250 held and an amount of 100 this gives 2. An unknown currency counts as 0 held, so it
    // gives 0.
    return Currency::count_multiples(get_amount(id), amount);
}

double CurrencyManager::get_multiple_of_amount(const CurrencyDelta& delta) {
    return delta.IsValid() ? get_multiple_of_amount(delta.CurrencyType(), delta.Amount()) : 0;
}

bool CurrencyManager::has_amount(const CurrencyDelta& delta) {
    // A delta of 0 is not valid, so this is false for it even when the currency exists.
    return delta.IsValid() && has_amount(delta.CurrencyType(), delta.Amount());
}

bool CurrencyManager::is_amount_maxed(CurrencyType id) {
    const auto* currency = get(id);
    return currency && currency->IsMaxed();
}

bool CurrencyManager::is_any_amount_maxed() {
    // A currency without a maximum is not in play, so it is full of nothing.
    return std::ranges::any_of(s_currency, [](const auto& entry) {
        // The table is walked directly, past the filter in get(), so the maximum has to be tested
        // here; otherwise a balance of 0 against a maximum of 0 would count as full.
        const auto& currency = *entry.second;
        return currency.AmountMax() > 0 && currency.IsMaxed();
    });
}

std::span<const std::string> CurrencyManager::get_categories(CurrencyType id) {
    const auto* currency = get(id);
    // The span looks into the row's own list, so it must not outlive the row.
    return currency ? currency->Categories() : std::span<const std::string>();
}

bool CurrencyManager::has_category(CurrencyType id, Text category) {
    const auto* currency = get(id);
    return currency && currency->has_category(category);
}

bool CurrencyManager::has_any_category(CurrencyType id, std::span<const Text> categories) {
    // An empty list of categories gives false.
    return std::ranges::any_of(categories, [id](Text category) { return has_category(id, category); });
}

// Has to run after setup() has filled the table, and again when the language changes, because the
// cached texts do not update themselves.
void CurrencyManager::localize_strings() {
    s_descriptions.clear();
    s_display_names.clear();
    s_display_names_plural.clear();
    for (const auto& [id, currency] : s_currency) {
        s_descriptions[id] = currency->Description();
        s_display_names[id] = currency->DisplayName();
        s_display_names_plural[id] = currency->DisplayNamePlural();
    }
}

std::string CurrencyManager::get_display_name(CurrencyType id, double quantity) {
    // Both 1 and -1 take the singular; 0, 0.5 and 2 take the plural.
    return std::abs(quantity) == 1 ? get_display_name(id) : get_display_name_plural(id);
}

std::string CurrencyManager::get_display_name(const CurrencyDelta& delta) {
    return delta.IsValid() ? get_display_name(delta.CurrencyType(), delta.Amount()) : "";
}

void CurrencyManager::set_display_name(CurrencyType id, Text singular_key, Text plural_key) {
    auto* definition = get_definition(id);
    if (!definition) return;
    definition->set_display_name(singular_key, plural_key);
    // The row now has new keys, but the caches still hold the old texts, so both are refreshed
    // here for this one currency.
    s_display_names[id] = definition->DisplayName();
    s_display_names_plural[id] = definition->DisplayNamePlural();
}

std::string CurrencyManager::get_sprite_name(CurrencyType id) {
    const auto* currency = get(id);
    return currency ? currency->SpriteName() : "";
}

void CurrencyManager::set_sprite_name(CurrencyType id, Text sprite_name) {
    // No cache to refresh here: the currency reads the sprite name from its row on each call.
    if (auto* definition = get_definition(id)) definition->set_sprite_name(sprite_name);
}

std::string CurrencyManager::build_string(CurrencyType id, double quantity, int sign, int precision, bool trim_zeros,
                                          double double_threshold) {
    if (!id.IsValid()) return {};
    // The name is chosen from the quantity as given, not from its rounded text: 1.01 takes the
    // plural even if the precision shows it as 1.
    return StringHelper::build_string(quantity, sign, {}, precision, trim_zeros, double_threshold) + ' ' +
           get_display_name(id, quantity);
}

std::string CurrencyManager::build_string(const CurrencyDelta& delta, int sign, int precision, bool trim_zeros,
                                          double double_threshold) {
    // Validity is not tested, so a delta of 0, such as an entry of CurrencyDelta::ZERO(), still
    // gives a text. Only an invalid currency type gives an empty one.
    return build_string(delta.CurrencyType(), delta.Amount(), sign, precision, trim_zeros, double_threshold);
}

}  // namespace Trel
