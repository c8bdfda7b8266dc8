#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/events/bidding/bidding_difficulty_definition.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

class BiddingMinigameSettings;

/// A difficulty level with its saved draw weight.
class BiddingDifficulty : public SaveObjectBase, public IWeightedObject {
public:
    static constexpr std::string_view SAVE_KEY_BASE = "BiddingDifficulty::";

    explicit BiddingDifficulty(const BiddingDifficultyDefinition* definition);

    std::string_view SaveKeyBase() const override { return SAVE_KEY_BASE; }

    const BiddingDifficultyDefinition* Definition() const { return m_definition; }
    BiddingDifficultyType DifficultyType() const;
    float TapSpeedModifier() const;
    int DefaultWeight() const;

    /// The saved weight, or the default weight while none is saved.
    int Weight() const override;
    void set_weight(int weight);
    void cache_weight(std::string_view /*source*/) override {}

protected:
    void cache_save_keys(std::string_view save_crumb) override;

private:
    const BiddingDifficultyDefinition* m_definition;
    std::string m_save_key_weight;
};

/// The difficulty levels of the settings, in their order, and the weights that choose the next.
class BiddingDifficultyManager {
public:
    explicit BiddingDifficultyManager(Engine::Ref<BiddingMinigameSettings> settings);

    /// Same length and order as the settings' list; null where an entry has no valid level.
    const std::vector<std::shared_ptr<BiddingDifficulty>>& EpisodeDifficulties() const {
        return m_episode_difficulties;
    }

    std::shared_ptr<BiddingDifficulty> get_difficulty(BiddingDifficultyType kind) const;
    /// Null when no level has weight.
    std::shared_ptr<BiddingDifficulty> get_random_difficulty() const;

    /// After a loss at the prize of that position: the first allowed levels gain the weight deltas.
    void increase_weights(int node) const;
    /// The allowed levels take their default weight, the rest 0.
    void reset_difficulty_weights(int node) const;

private:
    Engine::Ref<BiddingMinigameSettings> m_settings;
    std::vector<std::shared_ptr<BiddingDifficulty>> m_episode_difficulties;
};

}  // namespace Trel
