/*
 * Carries the outcome of one rewarded video as plain values; whoever fills it keeps the amount and
 * the error message in agreement.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Ostrik {

/// What a rewarded video paid, or why it did not.
struct RewardInfo {
    RewardInfo() = default;
    // The strings are taken by value and moved in, so temporaries are not copied.
    RewardInfo(std::string provider_name, std::string placement_alias, std::string placement_id,
               std::int32_t reward_amount, std::string error_message)
        : m_provider_name(std::move(provider_name)),
          m_placement_alias(std::move(placement_alias)),
          m_placement_id(std::move(placement_id)),
          m_reward_amount(reward_amount),
          m_error_message(std::move(error_message)) {}

    std::string m_provider_name;
    std::string m_placement_alias;
    std::string m_placement_id;
    std::int32_t m_reward_amount = 0;
    std::string m_error_message;
};

}  // namespace Ostrik
