/*
 * Decides when the next lucky event of one kind of world comes and which event it is. Setup
 * chooses the world's save keys and cooldown range first, then subscribes to finished videos and
 * rank progress. The countdown, the count of watched videos and the end of the video window live
 * in SaveSystem, so most getters read the save and not a field. When asked to trigger, the code
 * picks a kind by weight, then a definition of that kind, and either parks the countdown at zero
 * or draws a new one. Main-world unlocks are saved flags, while festival unlocks follow the
 * current rank.
 */
#include "game/events/lucky/lucky_event_world_manager.h"

#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

using Ostrik::ABVariables;

// Saved values are found by these exact strings, so changing one would cut players off from what
// they have stored. The countdown and video keys come in a main and a festival form; the three
// unlock keys do not, because festivals save no unlocks.
constexpr std::string_view KEY_TIME_REMAINING = "LuckyEventManager::TimeRemainingNextEvent";
constexpr std::string_view KEY_TIME_REMAINING_FESTIVAL = "LuckyEventManager::Festival::TimeRemainingNextEvent";
constexpr std::string_view KEY_NUM_VIDEOS = "LuckyEventManager::NumVideos";
constexpr std::string_view KEY_NUM_VIDEOS_FESTIVAL = "LuckyEventManager::Festival::NumVideos";
constexpr std::string_view KEY_TIME_VIDEO_RESET = "LuckyEventManager::TimeVideoReset";
constexpr std::string_view KEY_TIME_VIDEO_RESET_FESTIVAL = "LuckyEventManager::Festival::TimeVideoReset";
constexpr std::string_view KEY_IS_SIMPLE_UNLOCKED = "LuckyEventManager::IsSimpleUnlocked";
constexpr std::string_view KEY_IS_VIDEO_OFFER_UNLOCKED = "LuckyEventManager::IsVideoOfferUnlocked";
constexpr std::string_view KEY_IS_VIDEO_CURRENCY_ADVISOR_UNLOCKED = "LuckyEventManager::IsVideoCurrencyAdvisorUnlocked";

const QuestRequirement UNLOCK_REQUIREMENT_VIDEO_CURRENCY_ADVISOR(8, 1);

// Built on the first call and kept for the rest of the run, so the remote quest value is read then
// and not while static objects are being initialized.
const QuestRequirement& unlock_simple_main() {
    static const QuestRequirement s_unlock_simple_main(*ABVariables::LUCKY_EVENT_MAIN_SIMPLE_UNLOCK_QUEST);
    return s_unlock_simple_main;
}

const QuestRequirement& unlock_video_offer_main() {
    static const QuestRequirement s_unlock_video_offer_main(*ABVariables::LUCKY_EVENT_MAIN_VIDEO_OFFER_UNLOCK_QUEST);
    return s_unlock_video_offer_main;
}

// The result can be null, and select_lucky_event checks for that after picking a kind and again
// after picking a definition.
template <class Definitions>
auto* pick(Definitions& definitions) {
    return WeightedObjectHelper::get_random_weighted_entry(definitions, "LuckyEvent");
}

}  // namespace

// The cached weight is left out because cache_weight works it out at run time.
void LuckyEventTypeWeight::describe(Engine::TypeInfo<LuckyEventTypeWeight>& type) {
    type.field("m_lucky_event_type", &LuckyEventTypeWeight::m_lucky_event_type)
        .field("m_weight", &LuckyEventTypeWeight::m_weight);
}

// Weight() returns what was stored here last, so a change in availability counts only after the
// next call. The test is made against the current world, and a kind without a case, such as
// Invalid, ends with weight 0.
void LuckyEventTypeWeight::cache_weight(std::string_view) {
    const WorldType world = WorldManager::CurrentWorld();
    bool is_available = false;
    switch (m_lucky_event_type) {
        case Trel::LuckyEventType::BestValue: is_available = LuckyEventManager::is_best_value_active(world); break;
        case Trel::LuckyEventType::VideoOffer: is_available = LuckyEventManager::is_video_available(world); break;
        case Trel::LuckyEventType::Simple: is_available = LuckyEventManager::is_simple_unlocked(world); break;
        default: break;
    }
    m_cached_weight = is_available ? m_weight : 0;
}

// These are the values that come from the asset. The world, the save keys and the two cooldown
// ends are not listed, since set_world fills them in.
void LuckyEventWorldManager::describe(Engine::TypeInfo<LuckyEventWorldManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_best_value_is_active", &LuckyEventWorldManager::m_best_value_is_active)
        .field("m_best_value_include_common_rarity", &LuckyEventWorldManager::m_best_value_include_common_rarity)
        .field("m_cooldown_min_coefficient", &LuckyEventWorldManager::m_cooldown_min_coefficient)
        .field("m_cooldown_min_limit", &LuckyEventWorldManager::m_cooldown_min_limit)
        .field("m_cooldown_max_coefficient", &LuckyEventWorldManager::m_cooldown_max_coefficient)
        .field("m_cooldown_max_limit", &LuckyEventWorldManager::m_cooldown_max_limit)
        .field("m_cooldown_prestige", &LuckyEventWorldManager::m_cooldown_prestige)
        .field("m_video_cooldown", &LuckyEventWorldManager::m_video_cooldown)
        .field("m_lucky_event_type_weights", &LuckyEventWorldManager::m_lucky_event_type_weights)
        .field("m_definitions_simple", &LuckyEventWorldManager::m_definitions_simple)
        .field("m_definitions_video_offer", &LuckyEventWorldManager::m_definitions_video_offer);
}

// Set-up

void LuckyEventWorldManager::setup(Trel::WorldType world) {
    // A second call does nothing, even with a different world.
    if (m_is_setup) return;
    set_world(world);
    // Removing the handler first keeps it from being subscribed twice, which would count one
    // watched video as two.
    IncentivizeManager::on_incent_complete_event.unsubscribe(this, &LuckyEventWorldManager::on_incent_complete);
    IncentivizeManager::on_incent_complete_event.subscribe(this, &LuckyEventWorldManager::on_incent_complete);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(
        this, &LuckyEventWorldManager::on_player_rank_progress_changed_listener);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(
        this, &LuckyEventWorldManager::on_player_rank_progress_changed_listener);
    // Needs the world stamped by set_world above, and catches a rank that was reached before the
    // listener was in place.
    unlock_video_currency_advisor();
    m_is_setup = true;
}

// Does not depend on m_is_setup, and must run before the countdown or video values are used,
// because it picks the keys they are saved under.
void LuckyEventWorldManager::set_world(Trel::WorldType world) {
    m_world_type = world;
    const bool is_main = IsMain();
    m_save_key_time_remaining = is_main ? KEY_TIME_REMAINING : KEY_TIME_REMAINING_FESTIVAL;
    m_save_key_num_videos = is_main ? KEY_NUM_VIDEOS : KEY_NUM_VIDEOS_FESTIVAL;
    m_save_key_time_video_reset = is_main ? KEY_TIME_VIDEO_RESET : KEY_TIME_VIDEO_RESET_FESTIVAL;
    for (auto& definition : m_definitions_simple) definition.set_world_type(world);
    for (auto& definition : m_definitions_video_offer) definition.set_world_type(world);

    // A remote range of fewer than two entries keeps the 60 s of both ends.
    m_cooldown_min = m_cooldown_max = 60;
    const auto& range =
        (is_main ? ABVariables::LUCKY_EVENT_MAIN_COOLDOWN_RANGE : ABVariables::LUCKY_EVENT_FESTIVAL_COOLDOWN_RANGE)
            ->Value();
    if (range.size() < 2) return;
    // The two ends may arrive in either order: 120 and 45 give a minimum of 45 and a maximum of
    // 120. Entries after the second are ignored.
    m_cooldown_min = std::min(range[0], range[1]);
    m_cooldown_max = std::max(range[0], range[1]);
}

// An Invalid world also gives false and would pass for a festival, which is why the unlock getters
// test for Invalid first.
bool LuckyEventWorldManager::IsMain() const {
    return m_world_type == Trel::WorldType::Main;
}

// Unlocks

bool LuckyEventWorldManager::is_festival_rank_unlocked() const {
    // Without the world's rank manager the festival counts as locked, and the error is logged on
    // each such call.
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    if (!ranks) {
        Ostrik::DebugManager::log_error("LuckyEventWorldManager",
                                        fmt::format("PlayerRankManager has not been initialized for {}", m_world_type));
        return false;
    }
    return ranks->Rank() >= UNLOCK_RANK_FESTIVAL;
}

// In the main world the answer is a saved flag that stays true once unlock() has set it. In a
// festival it is worked out from the present rank, so it can turn false again when the rank drops
// below UNLOCK_RANK_FESTIVAL.
bool LuckyEventWorldManager::IsSimpleUnlocked() const {
    if (m_world_type == Trel::WorldType::Invalid) return false;
    return IsMain() ? SaveSystem::get_bool(KEY_IS_SIMPLE_UNLOCKED) : is_festival_rank_unlocked();
}

bool LuckyEventWorldManager::IsVideoOfferUnlocked() const {
    if (m_world_type == Trel::WorldType::Invalid) return false;
    return IsMain() ? SaveSystem::get_bool(KEY_IS_VIDEO_OFFER_UNLOCKED) : is_festival_rank_unlocked();
}

// Festivals have this from the start, with no rank condition.
bool LuckyEventWorldManager::IsVideoCurrencyAdvisorUnlocked() const {
    if (m_world_type == Trel::WorldType::Invalid) return false;
    return !IsMain() || SaveSystem::get_bool(KEY_IS_VIDEO_CURRENCY_ADVISOR_UNLOCKED);
}

// The flags are only ever set to true here, so a requirement that no longer holds takes nothing
// back. False also comes back while the world has no rank manager, whatever has been saved.
bool LuckyEventWorldManager::unlock() {
    if (!PlayerRankManager::get_world_specific(m_world_type)) return false;
    if (!IsMain()) return is_festival_rank_unlocked();
    if (unlock_video_offer_main().is_above(m_world_type)) SaveSystem::set_bool(KEY_IS_VIDEO_OFFER_UNLOCKED, true);
    if (unlock_simple_main().is_above(m_world_type)) SaveSystem::set_bool(KEY_IS_SIMPLE_UNLOCKED, true);
    return IsUnlocked();
}

// Runs on each change of rank progress in this world, so the early return spares the requirement
// check and the write once the flag is saved.
void LuckyEventWorldManager::unlock_video_currency_advisor() {
    if (!IsMain() || IsVideoCurrencyAdvisorUnlocked()) return;
    if (UNLOCK_REQUIREMENT_VIDEO_CURRENCY_ADVISOR.is_above(m_world_type))
        SaveSystem::set_bool(KEY_IS_VIDEO_CURRENCY_ADVISOR_UNLOCKED, true);
}

void LuckyEventWorldManager::on_player_rank_progress_changed_listener(Trel::WorldType world, int) {
    if (world == m_world_type) unlock_video_currency_advisor();
}

// Replaces whatever was left of the countdown, longer or shorter, with the fixed prestige
// cooldown.
void LuckyEventWorldManager::on_player_rank_changed() {
    if (!IsUnlocked()) return;
    set_seconds_until_next_event(m_cooldown_prestige);
}

// The countdown

double LuckyEventWorldManager::SecondsUntilNextEvent() const {
    // The same far-off value stands for "not ready" and for "nothing saved yet". It is above zero,
    // so schedule_next_event(false) draws nothing until a countdown has been written; the first
    // one has to be forced.
    if (m_world_type == Trel::WorldType::Invalid || !m_is_setup) return SECONDS_NEVER;
    return SaveSystem::get_double(m_save_key_time_remaining, SECONDS_NEVER);
}

void LuckyEventWorldManager::set_seconds_until_next_event(double seconds) {
    if (m_world_type == Trel::WorldType::Invalid || !m_is_setup) return;
    SaveSystem::set_double(m_save_key_time_remaining, std::max(seconds, 0.0));
}

// Waits grow with the length of the session. With ends of 60 and 60 and the default coefficients,
// 1000 seconds of play give 60 + 80 = 140 and 60 + 160 = 220, and the wait is drawn between them.
// The limits take over at 3000 seconds for the low end (300) and 3375 seconds for the high end
// (600).
float LuckyEventWorldManager::get_random_cooldown() const {
    const double session = std::floor(TimeManager::SecondsCurrentSession());
    const double seconds = std::clamp(session, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    const float low =
        std::min(m_cooldown_min + m_cooldown_min_coefficient * static_cast<float>(seconds), m_cooldown_min_limit);
    const float high =
        std::min(m_cooldown_max + m_cooldown_max_coefficient * static_cast<float>(seconds), m_cooldown_max_limit);
    return Engine::Random::Global().range(low, high);
}

bool LuckyEventWorldManager::schedule_next_event(bool force_reset_cooldown) {
    if (!IsUnlocked()) return false;
    // Without force a running countdown is kept, so repeated calls do not push the event further
    // away.
    if (force_reset_cooldown || SecondsUntilNextEvent() <= 0) set_seconds_until_next_event(get_random_cooldown());
    return true;
}

std::shared_ptr<LuckyEventBase> LuckyEventWorldManager::trigger_lucky_event() {
    if (!IsUnlocked()) return nullptr;
    const auto& pending = LuckyEventManager::PendingLuckyEvent();
    // An event of this world is already waiting, so null is returned and the countdown is left
    // alone.
    if (pending && pending->WorldType() == m_world_type) return nullptr;
    auto event = select_lucky_event();
    if (event) {
        // Held at zero while the event is out; the next schedule_next_event then sees a countdown
        // that has run out and draws a new one.
        set_seconds_until_next_event(0);
    } else {
        // Nothing could be offered, so a countdown that has run out starts again and the next try
        // comes after a normal wait.
        schedule_next_event(false);
    }
    return event;
}

// The order matters: a pending event of this world wins, then a debug event, then the weighted
// draw.
std::shared_ptr<LuckyEventBase> LuckyEventWorldManager::select_lucky_event() {
    const auto& pending = LuckyEventManager::PendingLuckyEvent();
    if (pending && pending->WorldType() == m_world_type) return pending;
    if (const auto debug = LuckyEventManager::DebugLuckyEvent();
        debug && debug->LuckyEventType() != Trel::LuckyEventType::Invalid && debug->WorldType() == m_world_type) {
        // Clearing it makes the debug event work once. The local copy keeps the event alive after
        // the manager has let go of it.
        LuckyEventManager::set_debug_lucky_event(nullptr);
        return debug;
    }

    // The kind is drawn before its definition, and a kind that leads to nothing is not replaced by
    // another: the result is null and trigger_lucky_event falls back to the cooldown.
    const auto* kind = pick(m_lucky_event_type_weights);
    if (!kind) return nullptr;
    switch (kind->LuckyEventType()) {
        case Trel::LuckyEventType::Simple: {
            const auto* definition = pick(m_definitions_simple);
            return definition ? std::make_shared<LuckyEventSimple>(definition) : nullptr;
        }
        case Trel::LuckyEventType::VideoOffer: {
            const auto* definition = pick(m_definitions_video_offer);
            return definition ? create_video_offer(definition) : nullptr;
        }
        case Trel::LuckyEventType::BestValue:
            if (!AdvisorManager::get_advisor_lucky_event_best_value(m_best_value_include_common_rarity)) return nullptr;
            return std::make_shared<LuckyEventBestValue>(WorldManager::CurrentWorld());
        default: return nullptr;
    }
}

std::shared_ptr<LuckyEventBase> LuckyEventWorldManager::create_video_offer(
    const LuckyEventVideoOfferDefinition* definition) {
    auto offer = std::make_shared<LuckyEventVideoOffer>(definition);
    return offer->Reward() ? offer : nullptr;
}

// The video window

int LuckyEventWorldManager::NumVideosWatched() const {
    // Before setup the save key may not have been chosen yet.
    if (m_world_type == Trel::WorldType::Invalid || !m_is_setup) return 0;
    return SaveSystem::get_int(m_save_key_num_videos);
}

void LuckyEventWorldManager::set_num_videos_watched(int count) {
    if (m_world_type == Trel::WorldType::Invalid || !m_is_setup) return;
    SaveSystem::set_int(m_save_key_num_videos, count);
}

// A point in time on the clock of TimeManager::CurrentTime, not a duration.
double LuckyEventWorldManager::TimeVideoReset() const {
    if (m_world_type == Trel::WorldType::Invalid) return 0;
    return SaveSystem::get_double(m_save_key_time_video_reset);
}

void LuckyEventWorldManager::set_time_video_reset(double time) {
    if (m_world_type != Trel::WorldType::Invalid) SaveSystem::set_double(m_save_key_time_video_reset, time);
}

double LuckyEventWorldManager::SecondsUntilVideoReset() const {
    return std::max(TimeVideoReset() - TimeManager::CurrentTime(), 0.0);
}

int LuckyEventWorldManager::VideoLimit() const {
    return (IsMain() ? ABVariables::LUCKY_EVENT_MAIN_VIDEO_OFFER_VIDEO_LIMIT
                     : ABVariables::LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_VIDEO_LIMIT)
        ->Value();
}

bool LuckyEventWorldManager::IsVideoCacheRequired() const {
    return (IsMain() ? ABVariables::LUCKY_EVENT_MAIN_VIDEO_OFFER_REQUIRE_CACHE
                     : ABVariables::LUCKY_EVENT_FESTIVAL_VIDEO_OFFER_REQUIRE_CACHE)
        ->Value();
}

// Asking can write to the save: the first question after the window's end clears the count and
// opens a new window from that moment. At time 100000 with the default cooldown the new end is
// 121600. With a limit of 3, counts 0 to 2 allow a video and 3 does not; a limit of 0 allows none.
bool LuckyEventWorldManager::IsVideoAvailable() {
    const double now = TimeManager::CurrentTime();
    if (TimeVideoReset() < now) {
        set_num_videos_watched(0);
        set_time_video_reset(now + m_video_cooldown);
    }
    return NumVideosWatched() < VideoLimit();
}

// Ends the window now instead of opening one; IsVideoAvailable does that as soon as the clock has
// moved past this time.
void LuckyEventWorldManager::reset() {
    set_num_videos_watched(0);
    set_time_video_reset(TimeManager::CurrentTime());
}

void LuckyEventWorldManager::on_incent_complete(IncentType incent_type, int points) {
    if (points <= 0 || incent_type != IncentType::VideoLuckyEvent) return;
    // Each manager that has been set up hears the same event, so only the one whose world is
    // current counts the video.
    if (m_world_type != WorldManager::CurrentWorld()) return;
    set_num_videos_watched(NumVideosWatched() + 1);
}

}  // namespace Trel
