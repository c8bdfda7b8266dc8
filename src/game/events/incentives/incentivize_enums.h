/*
 * Names the places where an offerwall or a rewarded video can be offered and sorts them into
 * kinds; the offerwall and video groups don't overlap, and Invalid is in neither.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

/// Where an offerwall or a rewarded video is offered. The names are the ad placements' aliases.
ENGINE_ENUM(IncentType, Invalid = -1, IronSource = 9181901, Tapjoy = 20011001, Video = 22000000,
            VideoAdvisor = 22010000, VideoBiddingMinigame = 22021300, VideoCrateBonus = 22030200,
            VideoLuckyEvent = 22120500, VideoPack = 22160000, VideoProfitBoost = 22160200);

class IncentivizeEnums {
public:
    static constexpr bool is_offerwall(IncentType kind) {
        return kind == IncentType::IronSource || kind == IncentType::Tapjoy;
    }

    static constexpr bool is_video(IncentType kind) {
        using enum IncentType;
        // Kinds that are free with VIP count as videos through is_free_with_vip, so a new one goes
        // there alone; a video that is not free goes in this list.
        return is_free_with_vip(kind) || kind == Video || kind == VideoBiddingMinigame || kind == VideoCrateBonus ||
               kind == VideoPack;
    }

    static constexpr bool is_free_with_vip(IncentType kind) {
        using enum IncentType;
        return kind == VideoAdvisor || kind == VideoLuckyEvent || kind == VideoProfitBoost;
    }
};

}  // namespace Trel
