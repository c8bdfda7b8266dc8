#pragma once

#include "game/events/bidding/bidding_enums.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// One difficulty level: its weight after a reset, and how far the leading investor taps above the player.
class BiddingDifficultyDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<BiddingDifficultyDefinition>& type);

    BiddingDifficultyType DifficultyType() const { return m_difficulty; }
    int DefaultWeight() const { return m_default_weight; }
    /// In the player's standard deviations; below 0 the pitch is easier.
    float TapSpeedModifier() const { return m_tap_speed_modifier; }

private:
    BiddingDifficultyType m_difficulty = BiddingDifficultyType::Invalid;
    int m_default_weight = 10;
    float m_tap_speed_modifier = 0;
};

}  // namespace Trel
