/*
 * Declares the app-wide lucky event manager and the mapping from worlds to the managers that do
 * the per-world work. Most queries take a world, look up its manager and fall back to a neutral
 * value if there is none, while scheduling and triggering act on the current world. The configured
 * fields belong to the singleton's data; the running state is static and shared by all callers.
 * Code outside follows an event through the three public notifications or by asking for the
 * pending one.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/event.h"
#include "game/content/downloads/asset_bundle_handler.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/currencies/currency_type.h"
#include "game/events/lucky/lucky_event_enums.h"
#include "game/spine/managers/manager_singleton.h"

namespace Engine {
class Atlas;
}

namespace Trel {

class LuckyEventBase;
class LuckyEventProductManifest;
class LuckyEventSimpleDefinition;
class LuckyEventVideoOfferDefinition;
class LuckyEventWorldManager;

/// Which world manager serves which world.
class LuckyEventWorldManagerMapping {
public:
    static void describe(Engine::TypeInfo<LuckyEventWorldManagerMapping>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    const Engine::Ref<LuckyEventWorldManager>& Manager() const { return m_manager; }

private:
    std::string m_editor_display_name;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    Engine::Ref<LuckyEventWorldManager> m_manager;
};

/// The one pending lucky event of the app: its countdown, trigger, activation and expiry, the unlocks, and the product
/// art of the video offers and pitches.
class LuckyEventManager : public ManagerSingleton<LuckyEventManager>, public IAssetBundleHandler {
public:
    // Seconds between two looks at the countdown, and so roughly how late an event can be.
    static constexpr float POLL_RATE = 0.5f;
    // Seconds before the end of the countdown in which a business upgrade already triggers the
    // event.
    static constexpr double EARLY_ACTIVATION_WINDOW = 10.0;
    // Serves both to register the bundle handler and to recognise the finished download, so the
    // two cannot drift apart.
    static constexpr std::string_view BUNDLE_ID_PRODUCTS = "lucky_event_products";

    using Event = std::shared_ptr<LuckyEventBase>;

    static inline Engine::Event<Event> on_lucky_event_available_event;
    static inline Engine::Event<Event> on_lucky_event_activated_event;
    // Raised by expire_pending_event alone. An event dropped by a world change or by reset_world
    // goes without notice, so listeners should not count on one ending for each available event.
    static inline Engine::Event<Event> on_lucky_event_expired_event;

    static void describe(Engine::TypeInfo<LuckyEventManager>& type);

    static void setup(Trel::WorldType world);
    /// Brings the countdowns up to date, then triggers or schedules.
    static void refresh();
    static void reset_world(Trel::WorldType world);

    // Null if no event was pending. On return the next one has already been scheduled where the
    // world manager allows it.
    static Event activate_pending_event();
    static void expire_pending_event();
    // Each call needs its own unpause; the countdown stands still until the count is back at 0.
    static void pause();
    static void unpause();
    static bool IsPaused();

    static const Event& PendingLuckyEvent() { return s_pending_lucky_event; }
    static Trel::LuckyEventType PendingLuckyEventType();
    /// Taken once by the next choice in its world.
    static const Event& DebugLuckyEvent() { return s_debug_lucky_event; }
    static void set_debug_lucky_event(Event event) { s_debug_lucky_event = std::move(event); }
    static bool AreProductsAvailable();

    // Borrowed pointer, null for a world without a mapping; do not delete it.
    static LuckyEventWorldManager* get_lucky_event_world_manager(Trel::WorldType world);
    static bool is_unlocked(Trel::WorldType world);
    static bool is_simple_unlocked(Trel::WorldType world);
    static bool is_video_offer_unlocked(Trel::WorldType world);
    static bool is_video_currency_advisor_unlocked(Trel::WorldType world);
    static bool is_best_value_active(Trel::WorldType world);
    static bool is_best_value_include_common_rarity(Trel::WorldType world);
    static bool is_video_available(Trel::WorldType world);
    static bool is_video_cache_required(Trel::WorldType world);
    static int get_video_limit(Trel::WorldType world);
    static int get_num_videos_watched(Trel::WorldType world);
    static double get_seconds_until_next_event(Trel::WorldType world);
    static double get_seconds_until_next_early_event(Trel::WorldType world);
    static double get_seconds_until_video_reset(Trel::WorldType world);
    static double get_cooldown_min(Trel::WorldType world);
    static double get_cooldown_max(Trel::WorldType world);
    static std::vector<LuckyEventSimpleDefinition> get_definitions_simple(Trel::WorldType world);
    static std::vector<LuckyEventVideoOfferDefinition> get_definitions_video_offer(Trel::WorldType world);

    // Products

    static int get_random_product_index();
    static std::string get_random_product_sprite_name(int index);
    static std::string get_random_product_sprite_name(std::string_view index);
    static Engine::Ref<Engine::Atlas> get_product_atlas(std::string_view sprite_name);
    static std::string get_random_vorsk_phrase(int index);
    /// The video offer's text.
    static std::string get_description(Trel::WorldType world, CurrencyType currency, double amount);

    bool is_ready_to_download(std::string_view) override { return true; }

    // Discards the pending event without notice, so use expire_pending_event where listeners must
    // hear of it.
    static void schedule_next_event(bool force_reset_cooldown);
    static void trigger_lucky_event();
    static void unlock(Trel::WorldType world);

    // The countdown's handle is static, so it is checked here in addition to the base class. The
    // test for an empty routine keeps it from matching an empty s_routine_handle.
    bool is_active(const Slot& routine) const override {
        return (routine && routine == s_routine_handle) || ManagerSingleton::is_active(routine);
    }
    // Forgets the handle along with the stopped routines, so that it does not point to a countdown
    // that is gone.
    void on_stop_all_coroutines() override { s_routine_handle = {}; }

private:
    friend struct LuckyEventManagerListeners;

    static void add_listeners();
    static void remove_listeners();
    static void update_times();
    static void stop_countdown();
    static Engine::Routine countdown_routine();
    static void setup_products();
    static void load_available_atlases();

    // First rank at which a waiting prestige no longer holds back events in the main world.
    int m_rank_up_prevents_lucky_event_rank_limit = 6;
    ResourceID m_product_manifest_id;
    std::vector<LuckyEventWorldManagerMapping> m_world_managers;

    // Empty while no countdown runs; the routine clears it itself just before it ends.
    static inline Slot s_routine_handle;
    static inline int s_pause_counter = 0;
    // Each manager once, for taking off elapsed time; s_world_managers_dict may hold the same
    // manager under several worlds and serves lookups.
    static inline std::vector<Engine::Ref<LuckyEventWorldManager>> s_world_managers_set;
    static inline std::map<Trel::WorldType, Engine::Ref<LuckyEventWorldManager>> s_world_managers_dict;
    static inline Engine::Ref<LuckyEventProductManifest> s_product_manifest;
    // Parallel to the manifest's AtlasIDs; a slot without a valid handle has not started loading.
    static inline std::vector<Engine::LoadHandle<Engine::Atlas>> s_product_atlases;
    // Guards the gap between starting the manifest load and its callback, when s_product_manifest
    // is still empty.
    static inline bool s_is_loading_manifest = false;
    static inline Event s_pending_lucky_event;
    static inline Event s_debug_lucky_event;
};

}  // namespace Trel
