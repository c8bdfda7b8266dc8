#pragma once

#include <string>

#include "engine/core/named_enum.h"

namespace Engine {
struct FieldInput;
}

namespace Trel {

/// Where a pitch stands. Saved as its number.
ENGINE_ENUM(BiddingPitchState, Invalid = -1, Pending = 0, Playing = 1, PlayerLost = 2, PlayerWon = 3, Starting = 4);

/// What the end of a pitch pays: a consolation after a loss, the next prize of the day after a win.
ENGINE_ENUM(BiddingRewardType, Invalid = -1, Consolation = 0, Victory = 1);

/// How hard the investors bid, easiest first.
ENGINE_ENUM(BiddingDifficultyType, Invalid = -1, SuperEasy = 0, VeryEasy = 1, Easy = 2, Hard = 3, VeryHard = 4,
            SuperHard = 5);

/// A set of difficulty levels. Content writes it as names joined by '|', such as "Easy|Hard", or "None".
class BiddingDifficultyFlags {
public:
    static constexpr int None = 0;
    static constexpr int SuperEasy = 1;
    static constexpr int VeryEasy = 2;
    static constexpr int Easy = 4;
    static constexpr int Hard = 8;
    static constexpr int VeryHard = 16;
    static constexpr int SuperHard = 32;

    constexpr BiddingDifficultyFlags() = default;
    constexpr explicit BiddingDifficultyFlags(int bits) : m_bits(bits) {}

    constexpr int Bits() const { return m_bits; }
    constexpr bool IsNone() const { return m_bits == None; }

    constexpr BiddingDifficultyFlags operator|(BiddingDifficultyFlags other) const {
        return BiddingDifficultyFlags(m_bits | other.m_bits);
    }
    constexpr bool operator==(const BiddingDifficultyFlags&) const = default;

    void read_field(const Engine::FieldInput& input);
    std::string to_string() const;

private:
    int m_bits = None;
};

class BiddingEnums {
public:
    /// None for Invalid.
    static BiddingDifficultyFlags to_flag(BiddingDifficultyType kind);
    /// False for Invalid.
    static bool contains(BiddingDifficultyFlags flags, BiddingDifficultyType kind);
    /// The level's localized label; empty for what is no level.
    static std::string get_display_name(BiddingDifficultyType kind);
    /// PlayerLost pays a consolation, PlayerWon a victory; every other state nothing.
    static BiddingRewardType get_reward_type(BiddingPitchState state);
};

}  // namespace Trel
