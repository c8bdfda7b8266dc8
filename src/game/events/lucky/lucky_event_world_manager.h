#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/runtime/validation_scriptable.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/events/lucky/lucky_event_definitions.h"
#include "game/spine/collections/weighted_object.h"

namespace Trel {

class LuckyEventBase;

/// One row of the table of lucky-event kinds.
class LuckyEventTypeWeight : public IWeightedObject {
public:
    static void describe(Engine::TypeInfo<LuckyEventTypeWeight>& type);

    Trel::LuckyEventType LuckyEventType() const { return m_lucky_event_type; }
    int Weight() const override { return m_cached_weight; }
    /// The asset's weight while the kind is available in the current world, else 0.
    void cache_weight(std::string_view source) override;

private:
    Trel::LuckyEventType m_lucky_event_type = Trel::LuckyEventType::Invalid;
    int m_weight = 0;
    int m_cached_weight = 0;
};

/// The countdown, cooldowns, video window, unlocks and table of kinds of one kind of world: the main world, or all
/// festivals together.
class LuckyEventWorldManager : public Ostrik::ValidationScriptable {
public:
    static constexpr int UNLOCK_RANK_FESTIVAL = 2;
    static constexpr double SECONDS_NEVER = 31536000;

    static void describe(Engine::TypeInfo<LuckyEventWorldManager>& type);

    /// Once.
    void setup(Trel::WorldType world);
    /// Chooses the save keys and the cooldown range, and stamps the definitions with the world.
    void set_world(Trel::WorldType world);
    /// Saves the unlocks that the world's rank has reached; whether either kind is unlocked.
    bool unlock();
    void unlock_video_currency_advisor();
    /// False while nothing is unlocked; draws a countdown when forced or when the old one has run out.
    bool schedule_next_event(bool force_reset_cooldown);
    std::shared_ptr<LuckyEventBase> trigger_lucky_event();
    std::shared_ptr<LuckyEventBase> select_lucky_event();
    /// Restarts the video window.
    void reset();
    void on_player_rank_changed();
    /// A rewarded video was watched.
    void on_incent_complete(IncentType incent_type, int points);
    float get_random_cooldown() const;
    /// None for an offer of nothing, which would let the player watch a video for nothing.
    static std::shared_ptr<LuckyEventBase> create_video_offer(const LuckyEventVideoOfferDefinition* definition);

    Trel::WorldType WorldType() const { return m_world_type; }
    bool IsSetup() const { return m_is_setup; }
    double SecondsUntilNextEvent() const;
    void set_seconds_until_next_event(double seconds);
    int NumVideosWatched() const;
    double TimeVideoReset() const;
    double SecondsUntilVideoReset() const;
    int VideoLimit() const;
    bool IsVideoCacheRequired() const;
    /// Opens a new window when the last has ended.
    bool IsVideoAvailable();
    bool IsSimpleUnlocked() const;
    bool IsVideoOfferUnlocked() const;
    bool IsUnlocked() const { return IsSimpleUnlocked() || IsVideoOfferUnlocked(); }
    bool IsVideoCurrencyAdvisorUnlocked() const;
    float CooldownMin() const { return m_cooldown_min; }
    float CooldownMax() const { return m_cooldown_max; }

    bool BestValueIsActive() const { return m_best_value_is_active; }
    bool BestValueIncludeCommonRarity() const { return m_best_value_include_common_rarity; }
    float CooldownPrestige() const { return m_cooldown_prestige; }
    float VideoCooldown() const { return m_video_cooldown; }
    const std::vector<LuckyEventTypeWeight>& LuckyEventTypeWeights() const { return m_lucky_event_type_weights; }
    const std::vector<LuckyEventSimpleDefinition>& DefinitionsSimple() const { return m_definitions_simple; }
    const std::vector<LuckyEventVideoOfferDefinition>& DefinitionsVideoOffer() const {
        return m_definitions_video_offer;
    }

private:
    bool IsMain() const;
    bool is_festival_rank_unlocked() const;
    void set_num_videos_watched(int count);
    void set_time_video_reset(double time);
    void on_player_rank_progress_changed_listener(Trel::WorldType world, int progress);

    bool m_best_value_is_active = false;
    bool m_best_value_include_common_rarity = false;
    float m_cooldown_min_coefficient = 0.08f;
    float m_cooldown_min_limit = 300;
    float m_cooldown_max_coefficient = 0.16f;
    float m_cooldown_max_limit = 600;
    float m_cooldown_prestige = 60;
    float m_video_cooldown = 21600;
    std::vector<LuckyEventTypeWeight> m_lucky_event_type_weights;
    std::vector<LuckyEventSimpleDefinition> m_definitions_simple;
    std::vector<LuckyEventVideoOfferDefinition> m_definitions_video_offer;

    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    bool m_is_setup = false;
    float m_cooldown_min = 60, m_cooldown_max = 60;
    std::string m_save_key_time_remaining, m_save_key_num_videos, m_save_key_time_video_reset;
};

}  // namespace Trel
