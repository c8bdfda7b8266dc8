/*
 * Pays an amount of one currency, describes it for display, and merges or totals currencies in
 * reward lists. What is shown and what is paid both go through `CurrencyDelta()`, which applies
 * the multiplier to the base, so the two agree. Of the two static helpers, one merges the entries
 * of a single list and the other also walks down through sub-rewards.
 */
#include "game/economy/rewards/reward_currency.h"

#include "engine/core/text/format.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"

namespace Trel {

// Looks only at the list's own entries, not at their sub-rewards. For example, 5 soft, a crate and
// 3 soft become 8 soft and the crate.
void RewardCurrency::consolidate_currency(RewardList& rewards) {
    const auto currency_at = [&](std::size_t index) {
        // Gives null for another kind of reward and also for an empty slot, so both loops pass
        // over entries that have already been merged.
        return dynamic_cast<const RewardCurrency*>(rewards[index].get());
    };
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto* first = currency_at(i);
        if (!first) continue;
        // The later ones are added from the end of the list back.
        double total = first->Amount();
        // The body runs only for a list with at least one entry, so `size() - 1` cannot wrap, and
        // `j` stops above `i`.
        for (std::size_t j = rewards.size() - 1; j > i; --j) {
            const auto* later = currency_at(j);
            if (!later || later->CurrencyType() != first->CurrencyType()) continue;
            total += later->Amount();
            // The slot is emptied rather than erased, which keeps the indexes of both loops valid
            // until the single erase at the end.
            rewards[j] = nullptr;
        }
        // Replaced even when nothing was merged. `total` already includes the multipliers, because
        // `Amount()` applies them, so the new reward must start without one. The new object is
        // complete before the assignment lets go of the old one, which `first` still points to.
        rewards[i] = std::make_shared<RewardCurrency>(
            first->CurrencyType(), total, first->m_currency_delta_base.CurrencySource(), first->VideoStatus());
    }
    std::erase(rewards, nullptr);
}

// Adds the reward's own amount, if it is of the wanted currency, to that of its sub-rewards at
// every depth. An opened crate holding 5 and 7 of the currency gives 12; a null reward gives 0.
double RewardCurrency::get_currency_delta(const RewardPtr& reward, Trel::CurrencyType currency_type) {
    if (!reward) return 0;
    const auto* currency = dynamic_cast<const RewardCurrency*>(reward.get());
    double total = currency && currency->CurrencyType() == currency_type ? currency->Amount() : 0;
    for (const auto& sub_reward : reward->SubRewards()) total += get_currency_delta(sub_reward, currency_type);
    return total;
}

// A multiplier of 1 or less leaves the base as it is. An invalid base is answered with the invalid
// delta, and the type and amount are then read from that.
CurrencyDelta RewardCurrency::CurrencyDelta() const {
    if (!m_currency_delta_base.IsValid()) return Trel::CurrencyDelta::INVALID;
    return m_multiplier > 1 ? m_currency_delta_base * m_multiplier : m_currency_delta_base;
}

std::string RewardCurrency::Description() const {
    return CurrencyManager::get_description(CurrencyType());
}

std::string RewardCurrency::DisplayName() const {
    return CurrencyManager::build_string(CurrencyDelta());
}

std::string RewardCurrency::DisplayNameShort() const {
    return StringHelper::to_string(Amount(), 2, true, StringSettings::RewardDoubleThreshold());
}

std::string RewardCurrency::IconUnclaimed() const {
    return CurrencyManager::get_sprite_name(CurrencyType());
}

std::string RewardCurrency::IconUnclaimedLarge() const {
    return Trel::CurrencyType::get_sprite_large_name(CurrencyType());
}

Engine::Task<SpriteInfo> RewardCurrency::get_reward_sprite_info_async(Engine::CancellationToken token) const {
    using Type = Trel::CurrencyType;
    const auto type = CurrencyType();
    const auto icon_in = [this](WorldType world) {
        return ThemeManagerTrel::get_sprite_info_icon(world, IconUnclaimed());
    };

    // The first three groups take an icon from a world: that of the lineage, that of the business
    // slot, or the main one for time warps. They finish without waiting on another task.
    if (Type::is_lineage_currency(type)) co_return icon_in(LineageEnums::get_world(Type::get_lineage_type(type)));
    if (const auto slot_id = Type::get_business_slot_id(type); slot_id != BusinessSlotID::Invalid) {
        co_return icon_in(BusinessEnums::get_world_type(slot_id));
    }
    if (Type::is_time_warp_currency(type)) co_return icon_in(WorldType::Main);

    const bool is_festival = type == Type::CURRENCY_FESTIVAL_ADVISOR || type == Type::CURRENCY_FESTIVAL_SOFT;
    const bool is_main =
        type == Type::CURRENCY_ADVISOR || type == Type::CURRENCY_PREMIUM || type == Type::CURRENCY_SOFT;
    // A type that belongs to no known group gets an empty sprite instead of a lookup.
    if (!is_festival && !is_main) co_return SpriteInfo();
    // Main currencies keep the branding theme, while festival currencies follow the current theme.
    const std::string theme = is_main ? ThemeManagerTrel::BrandingTheme() : ThemeManagerTrel::CurrentTheme();
    co_return co_await ThemeManagerTrel::get_currency_sprite_async(type, theme, token);
}

std::string RewardCurrency::to_string() const {
    constexpr std::string_view PREFIX = "Currency";
    std::string_view name = CurrencyType().to_string();
    // A name such as "CurrencySoft" is printed as "Soft"; names without the prefix stay whole.
    if (name.starts_with(PREFIX)) name.remove_prefix(PREFIX.size());
    return Engine::format("Type: {0}, Amount: {1}", name, Amount());
}

bool RewardCurrency::grant(std::string_view /*source*/, const Engine::Args& /*args*/) {
    return pay(CurrencyDelta());
}

}  // namespace Trel
