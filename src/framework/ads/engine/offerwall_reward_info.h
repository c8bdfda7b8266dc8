#pragma once

#include <cstdint>
#include <string>

namespace Ostrik {

/// One offerwall reward, as the server left it for the player in a user packet.
struct OfferwallRewardInfo {
    OfferwallRewardInfo() = default;
    OfferwallRewardInfo(std::string provider_name, std::string reward_id, std::string reward_type,
                        std::int32_t reward_amount)
        : m_provider_name(std::move(provider_name)),
          m_reward_id(std::move(reward_id)),
          m_reward_type(std::move(reward_type)),
          m_reward_amount(reward_amount) {}

    bool is_valid() const {
        return !m_provider_name.empty() && !m_reward_id.empty() && !m_reward_type.empty() && m_reward_amount > 0;
    }

    std::string m_provider_name;
    /// The packet id; the key of the reward everywhere.
    std::string m_reward_id;
    std::string m_reward_type;
    std::int32_t m_reward_amount = 0;
};

}  // namespace Ostrik
