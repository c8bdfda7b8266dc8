#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

ENGINE_ENUM(RewardType, Invalid = -1, Advisor = 10422, Crate = 31801, Currency = 32118, Rank = 180114,
            RankWithAdvisors = 182301, TimeWarp = 200913);

/// How the rewarded video that goes with a grant turned out.
ENGINE_ENUM(IncentRewardStatus, Invalid = -1, Failed = 0, Succeeded = 1, Consolation = 2);

constexpr bool is_video_bonus_applied(IncentRewardStatus status) {
    return status == IncentRewardStatus::Succeeded || status == IncentRewardStatus::Consolation;
}

}  // namespace Trel
