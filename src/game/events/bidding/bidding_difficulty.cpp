/*
 * Keeps a saved draw weight for each difficulty level and shifts those weights as the player wins
 * or loses. The manager wraps the entries of the settings in BiddingDifficulty objects, and
 * get_random_difficulty draws among them by weight. reset_difficulty_weights sets the starting
 * odds for a prize position, and increase_weights then builds on the saved values.
 */
#include "game/events/bidding/bidding_difficulty.h"

#include "game/events/bidding/bidding_minigame_settings.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

BiddingDifficulty::BiddingDifficulty(const BiddingDifficultyDefinition* definition) : m_definition(definition) {
    // Called in this constructor's body, where virtual calls already reach this class's
    // SaveKeyBase and cache_save_keys.
    assign_definition(definition);
}

void BiddingDifficulty::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    m_save_key_weight = SaveKeyPrefix() + "Weight";
}

BiddingDifficultyType BiddingDifficulty::DifficultyType() const {
    return m_definition ? m_definition->DifficultyType() : BiddingDifficultyType::Invalid;
}

float BiddingDifficulty::TapSpeedModifier() const {
    return m_definition ? m_definition->TapSpeedModifier() : 0;
}

int BiddingDifficulty::DefaultWeight() const {
    return m_definition ? m_definition->DefaultWeight() : 0;
}

int BiddingDifficulty::Weight() const {
    return SaveSystem::get_int(m_save_key_weight, DefaultWeight());
}

void BiddingDifficulty::set_weight(int weight) {
    SaveSystem::set_int(m_save_key_weight, weight);
}

BiddingDifficultyManager::BiddingDifficultyManager(Engine::Ref<BiddingMinigameSettings> settings)
    : m_settings(std::move(settings)) {
    if (!m_settings) return;
    for (const auto& definition : m_settings->DifficultyModifiers()) {
        const bool valid = definition.DifficultyType() != BiddingDifficultyType::Invalid;
        // Each level points at its entry in the settings' list, so that list must outlive the
        // levels and must not be reallocated. The null keeps positions equal to those in the
        // settings.
        m_episode_difficulties.push_back(valid ? std::make_shared<BiddingDifficulty>(&definition) : nullptr);
    }
}

std::shared_ptr<BiddingDifficulty> BiddingDifficultyManager::get_difficulty(BiddingDifficultyType kind) const {
    for (const auto& difficulty : m_episode_difficulties) {
        // Looking for Invalid finds nothing, as such entries are stored as null. Of two entries
        // with the same level, the first is returned.
        if (difficulty && difficulty->DifficultyType() == kind) return difficulty;
    }
    return nullptr;
}

std::shared_ptr<BiddingDifficulty> BiddingDifficultyManager::get_random_difficulty() const {
    // The helper works on a copy, so the order of the manager's own list cannot change.
    auto levels = m_episode_difficulties;
    return WeightedObjectHelper::get_random_object(levels, "BiddingDifficulty");
}

void BiddingDifficultyManager::increase_weights(int node) const {
    if (!m_settings) return;
    const BiddingDifficultyFlags allowed = m_settings->get_valid_difficulties(node);
    const auto& deltas = m_settings->DifficultyWeightDeltas();
    std::size_t delta = 0;
    for (const auto& difficulty : m_episode_difficulties) {
        if (delta >= deltas.size()) return;
        if (!difficulty || !BiddingEnums::contains(allowed, difficulty->DifficultyType())) continue;
        // The delta index moves only for an allowed level. With Easy and Hard allowed and deltas 5
        // and 3, the first of them in the list gains 5 and the second 3, whatever stands between
        // them.
        difficulty->set_weight(difficulty->Weight() + deltas[delta++]);
    }
}

void BiddingDifficultyManager::reset_difficulty_weights(int node) const {
    if (!m_settings) return;
    const BiddingDifficultyFlags allowed = m_settings->get_valid_difficulties(node);
    for (const auto& difficulty : m_episode_difficulties) {
        if (!difficulty) continue;
        const bool in = BiddingEnums::contains(allowed, difficulty->DifficultyType());
        // The 0 has to be written out: a level with no saved weight would fall back to its default
        // and could be drawn.
        difficulty->set_weight(in ? difficulty->DefaultWeight() : 0);
    }
}

}  // namespace Trel
