/*
 * Carries one pending lucky event at a time from countdown to activation or expiry.
 * schedule_next_event starts countdown_routine for the current world; when the world manager's
 * seconds run out, trigger_lucky_event stores the event and announces it, and activating or
 * expiring it schedules the following one. Listeners for ranks, upgrades, screens, tutorials and
 * world changes cut into that cycle, and setup has to run first to subscribe them. The state is
 * static and shared, with the time of the last update kept in SaveSystem. The product manifest and
 * its atlases load separately, and a finished download tries them again.
 */
#include "game/events/lucky/lucky_event_manager.h"

#include "engine/core/random.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/render/atlas.h"
#include "framework/services/network/network_state_manager.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/async_operation_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_product_manifest.h"
#include "game/events/lucky/lucky_event_reward_manager.h"
#include "game/events/lucky/lucky_event_world_manager.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/lucky/screen_lucky_event_video_offer.h"
#include "ui/map/screen/screen_map.h"

namespace Trel {

/// The game events that move lucky events along.
struct LuckyEventManagerListeners {
    // Failed downloads and other labels are ignored. A finished products download may bring the
    // manifest, the atlases or both; load_available_atlases copes with each case.
    static void on_label_download_complete(const std::string& label, const std::exception_ptr& error) {
        if (!error && label == LuckyEventManager::BUNDLE_ID_PRODUCTS) LuckyEventManager::load_available_atlases();
    }

    // An upgrade in the current world may bring the next event forward by up to
    // EARLY_ACTIVATION_WINDOW: with 8 seconds left the early time is 0 and the event triggers,
    // with 25 left it is 15 and the countdown goes on.
    static void on_business_upgraded(BusinessSlot::UpgradeInfo info) {
        const WorldType world = WorldManager::CurrentWorld();
        if (!info.Slot || info.Slot->WorldType() != world || !LuckyEventManager::is_unlocked(world)) return;
        if (LuckyEventManager::PendingLuckyEvent()) return;
        if (LuckyEventManager::get_seconds_until_next_early_event(world) <= 0) LuckyEventManager::trigger_lucky_event();
    }

    // The old event expires before the world manager hears of the new rank, so listeners are told
    // about it and the next event is scheduled after the manager has reacted. Unlocking comes
    // before the IsUnlocked test because the new rank may be what unlocks the world.
    static void on_player_rank_changed(WorldType world, int, int, const PlayerRankManager::Rewards&) {
        if (world != WorldManager::CurrentWorld()) return;
        LuckyEventManager::expire_pending_event();
        LuckyEventManager::unlock(world);
        auto* manager = LuckyEventManager::get_lucky_event_world_manager(world);
        if (!manager || !manager->IsUnlocked()) return;
        manager->on_player_rank_changed();
        if (LuckyEventManager::PendingLuckyEvent()) return;
        // Lifted when the map shows again.
        LuckyEventManager::pause();
        LuckyEventManager::schedule_next_event(false);
    }

    // Rank progress can unlock lucky events too, but this is tried for the main world alone and
    // stops once both the simple and the video offer kinds are open.
    static void on_player_rank_progress_changed(WorldType world, int) {
        if (world != WorldType::Main || world != WorldManager::CurrentWorld()) return;
        if (!LuckyEventManager::is_simple_unlocked(world) || !LuckyEventManager::is_video_offer_unlocked(world))
            LuckyEventManager::unlock(world);
    }

    // The pause taken when the video offer screen shows is given back when the map shows. A map
    // that shows with no pause outstanding changes nothing, since unpause stops at 0.
    static void on_screen_show(const Engine::Ref<ScreenBase>& screen) {
        if (!screen) return;
        if (dynamic_cast<ScreenLuckyEventVideoOffer*>(screen.get())) LuckyEventManager::pause();
        if (dynamic_cast<ScreenMap*>(screen.get())) LuckyEventManager::unpause();
    }

    static void on_tutorial_show(const TutorialBase::Tutorial&) { LuckyEventManager::expire_pending_event(); }

    // The running countdown holds the old world's manager, so it must stop before a new one is
    // scheduled. The pending event is dropped silently: on_lucky_event_expired_event is not raised
    // here.
    static void on_world_changed(WorldType world) {
        LuckyEventManager::stop_countdown();
        LuckyEventManager::s_pending_lucky_event = nullptr;
        auto* manager = LuckyEventManager::get_lucky_event_world_manager(world);
        if (manager && world != WorldType::Main) manager->set_world(world);
        // This works on WorldManager::CurrentWorld(), not on the `world` argument.
        LuckyEventManager::schedule_next_event(false);
    }
};

namespace {

using Listeners = LuckyEventManagerListeners;

// The main world counts as current at all times, any other world only while it is the running
// festival.
bool is_current(WorldType world) {
    return world == WorldType::Main || world == FestivalManager::CurrentFestival();
}

}  // namespace

void LuckyEventWorldManagerMapping::describe(Engine::TypeInfo<LuckyEventWorldManagerMapping>& type) {
    type.field("m_editor_display_name", &LuckyEventWorldManagerMapping::m_editor_display_name)
        .field("m_world_type", &LuckyEventWorldManagerMapping::m_world_type)
        .field("m_manager", &LuckyEventWorldManagerMapping::m_manager);
}

void LuckyEventManager::describe(Engine::TypeInfo<LuckyEventManager>& type) {
    type.base<Ostrik::ValidationBehavior>()
        .field("m_product_manifest_id", &LuckyEventManager::m_product_manifest_id)
        .field("m_rank_up_prevents_lucky_event_rank_limit",
               &LuckyEventManager::m_rank_up_prevents_lucky_event_rank_limit)
        .field("m_world_managers", &LuckyEventManager::m_world_managers);
}

// Set-up

void LuckyEventManager::setup(WorldType world) {
    // Safe to repeat for another world: add_listeners unsubscribes first, the manager list is
    // filled once, and setup_products returns early when the manifest is there or on its way.
    add_listeners();
    if (s_world_managers_set.empty() && Data()) {
        for (const auto& mapping : Data()->m_world_managers) {
            // A manager that serves several worlds is listed once. Listed twice, it would lose the
            // elapsed time twice in each update_times, and its countdown would run at double
            // speed.
            if (mapping.Manager() &&
                std::ranges::find(s_world_managers_set, mapping.Manager()) == s_world_managers_set.end())
                s_world_managers_set.push_back(mapping.Manager());
        }
    }
    LuckyEventRewardManager::setup(world);
    // Reward balance is set up for the world in any case, but the event manager and the unlocks
    // wait until the world is current.
    if (is_current(world)) {
        if (auto* manager = get_lucky_event_world_manager(world)) manager->setup(world);
        unlock(world);
    }
    if (Data()) AssetBundleManager::register_handler(BUNDLE_ID_PRODUCTS, Data());
    setup_products();
}

void LuckyEventManager::add_listeners() {
    // Unsubscribing first keeps a second setup from leaving two subscriptions, which would handle
    // each game event twice.
    remove_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(&Listeners::on_label_download_complete);
    BusinessSlot::on_business_upgraded_event.subscribe(&Listeners::on_business_upgraded);
    PlayerRankManager::on_player_rank_changed_event.subscribe(&Listeners::on_player_rank_changed);
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&Listeners::on_player_rank_progress_changed);
    ScreenBase::on_screen_show_event.subscribe(&Listeners::on_screen_show);
    TutorialBase::on_tutorial_show_event.subscribe(&Listeners::on_tutorial_show);
    WorldManager::on_world_changed_event.subscribe(&Listeners::on_world_changed);
}

// Must mirror add_listeners: a handler added there but not here would pile up with each setup.
void LuckyEventManager::remove_listeners() {
    AssetBundleManager::on_label_download_complete_event.unsubscribe(&Listeners::on_label_download_complete);
    BusinessSlot::on_business_upgraded_event.unsubscribe(&Listeners::on_business_upgraded);
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(&Listeners::on_player_rank_changed);
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&Listeners::on_player_rank_progress_changed);
    ScreenBase::on_screen_show_event.unsubscribe(&Listeners::on_screen_show);
    TutorialBase::on_tutorial_show_event.unsubscribe(&Listeners::on_tutorial_show);
    WorldManager::on_world_changed_event.unsubscribe(&Listeners::on_world_changed);
}

// Drops a pending event of the reset world without raising the expired event, and schedules
// nothing; a pending event of another world stays.
void LuckyEventManager::reset_world(WorldType world) {
    if (!is_current(world)) return;
    if (auto* manager = get_lucky_event_world_manager(world)) manager->reset();
    if (s_pending_lucky_event && s_pending_lucky_event->WorldType() == world) s_pending_lucky_event = nullptr;
}

// Returns null for the invalid world, before the data is there, and for a world without a mapping,
// so callers check the result. The map is built on first use; if two mappings name the same world,
// the later one wins. The pointer is borrowed from the map, which keeps the reference.
LuckyEventWorldManager* LuckyEventManager::get_lucky_event_world_manager(WorldType world) {
    if (world == WorldType::Invalid || !Data()) return nullptr;
    if (s_world_managers_dict.empty()) {
        for (const auto& mapping : Data()->m_world_managers)
            s_world_managers_dict[mapping.WorldType()] = mapping.Manager();
    }
    const auto found = s_world_managers_dict.find(world);
    return found == s_world_managers_dict.end() ? nullptr : found->second.get();
}

// The countdown

void LuckyEventManager::update_times() {
    // Elapsed time is measured from the saved timestamp, so it also covers a gap between sessions.
    // With no saved value the default is `now`, which makes the first elapsed time 0.
    const double now = TimeManager::CurrentTime();
    if (!IsPaused()) {
        const double elapsed = now - SaveSystem::get_double("LuckyEventManager::LastUpdateTime", now);
        // Every listed manager moves on, not just the one of the current world, so the countdowns
        // of other worlds keep running.
        for (const auto& manager : s_world_managers_set) {
            if (manager) manager->set_seconds_until_next_event(manager->SecondsUntilNextEvent() - elapsed);
        }
    }
    // The timestamp moves even while paused. Otherwise the first update after a pause would take
    // off the whole paused stretch at once.
    SaveSystem::set_double("LuckyEventManager::LastUpdateTime", now);
}

void LuckyEventManager::refresh() {
    // The countdown must be current before it is tested, or an event that came due since the last
    // update would be missed.
    update_times();
    auto* manager = get_lucky_event_world_manager(WorldManager::CurrentWorld());
    if (manager && manager->SecondsUntilNextEvent() == 0) {
        trigger_lucky_event();
    } else {
        schedule_next_event(false);
    }
}

// Clears the pending event first, even if the manager then declines to schedule, so a caller that
// still needs the event must hold its own copy. `force_reset_cooldown` is passed on to the world
// manager; unlock sets it when something new has opened.
void LuckyEventManager::schedule_next_event(bool force_reset_cooldown) {
    s_pending_lucky_event = nullptr;
    auto* manager = get_lucky_event_world_manager(WorldManager::CurrentWorld());
    if (!manager || !manager->schedule_next_event(force_reset_cooldown)) return;
    // Stopping the old routine first leaves a single countdown running under s_routine_handle.
    stop_countdown();
    if (Data()) start_coroutine(countdown_routine(), s_routine_handle);
}

void LuckyEventManager::stop_countdown() {
    stop_coroutine(s_routine_handle);
}

// Polls the world manager picked at the start, so it has to be stopped when the world changes.
// While IsPaused holds, update_times takes nothing off and the loop simply keeps polling. The
// event can come up to about one poll late: with 1.2 seconds left, the loop ends after the third
// wait, at 1.5.
Engine::Routine LuckyEventManager::countdown_routine() {
    auto* manager = get_lucky_event_world_manager(WorldManager::CurrentWorld());
    if (!manager) {
        s_routine_handle = {};
        co_return;
    }
    while (manager->SecondsUntilNextEvent() > 0) {
        co_await Engine::Wait::seconds(POLL_RATE);
        update_times();
    }
    // Cleared before triggering, because trigger_lucky_event ends in paths that call
    // stop_countdown, which would otherwise stop the very routine that is running.
    s_routine_handle = {};
    if (!s_pending_lucky_event) trigger_lucky_event();
}

// Ends in one of three ways: an event becomes pending, a new countdown is scheduled, or, when a
// rank-up is waiting, nothing happens.
void LuckyEventManager::trigger_lucky_event() {
    const WorldType world = WorldManager::CurrentWorld();
    if (world == WorldType::Main && Data()) {
        const auto& ranks = PlayerRankManager::get_world_specific(world);
        // In the main world, low ranks get no event while they can prestige: with the limit at 6,
        // rank 5 is held back and rank 6 is not. Nothing is scheduled here; the rank change itself
        // does that through on_player_rank_changed.
        if (ranks && ranks->Rank() < Data()->m_rank_up_prevents_lucky_event_rank_limit && ranks->CanPrestige()) return;
    }
    // During a tutorial the event is put off to another countdown instead of being shown.
    if (TutorialManager::is_any_active()) return schedule_next_event(false);

    auto* manager = get_lucky_event_world_manager(world);
    auto event = manager ? manager->trigger_lucky_event() : nullptr;
    if (!event) return schedule_next_event(false);
    // An upgrade can trigger the event before the countdown is over, so the routine may still be
    // running at this point.
    stop_countdown();
    // Stored before the event is raised, so that listeners who ask for PendingLuckyEvent find it.
    s_pending_lucky_event = event;
    MainState::vibrate();
    on_lucky_event_available_event.raise(event);
}

// Returns the activated event, or null if none was pending. The local copy keeps the event alive,
// since schedule_next_event clears the shared pointer; listeners are told last, once the next
// countdown has been dealt with.
LuckyEventManager::Event LuckyEventManager::activate_pending_event() {
    if (!s_pending_lucky_event) return nullptr;
    auto event = s_pending_lucky_event;
    event->activate();
    s_pending_lucky_event = nullptr;
    schedule_next_event(false);
    on_lucky_event_activated_event.raise(event);
    return event;
}

// Does nothing without a pending event, so handlers may call it freely. The event is moved out
// before scheduling and then handed to the listeners, for whom it is no longer the pending one.
void LuckyEventManager::expire_pending_event() {
    if (!s_pending_lucky_event) return;
    auto event = std::exchange(s_pending_lucky_event, nullptr);
    schedule_next_event(false);
    on_lucky_event_expired_event.raise(event);
}

// Pauses are counted, so two of them need two calls to unpause.
void LuckyEventManager::pause() {
    ++s_pause_counter;
}

void LuckyEventManager::unpause() {
    // The floor at 0 matters because the map calls this each time it shows: at -1, the next pause
    // would only bring the counter back to 0 and have no effect.
    s_pause_counter = std::max(s_pause_counter - 1, 0);
}

// Besides the counter, a showing incentive, a loading screen or an active popup holds the
// countdown, and these need no matching unpause.
bool LuckyEventManager::IsPaused() {
    if (s_pause_counter > 0) return true;
    if (UIManager::IsIncentShowing()) return true;
    if (UIManager::Data() && UIManager::IsLoading()) return true;
    return PopupManager::is_any_active(false);
}

LuckyEventType LuckyEventManager::PendingLuckyEventType() {
    return s_pending_lucky_event ? s_pending_lucky_event->LuckyEventType() : LuckyEventType::Invalid;
}

// Unlocks

void LuckyEventManager::unlock(WorldType world) {
    if (is_simple_unlocked(world) && is_video_offer_unlocked(world)) return;
    auto* manager = get_lucky_event_world_manager(world);
    if (manager && manager->unlock() && world == WorldManager::CurrentWorld()) schedule_next_event(true);
}

bool LuckyEventManager::is_unlocked(WorldType world) {
    return is_simple_unlocked(world) || is_video_offer_unlocked(world);
}

bool LuckyEventManager::is_simple_unlocked(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->IsSimpleUnlocked();
}

bool LuckyEventManager::is_video_offer_unlocked(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->IsVideoOfferUnlocked();
}

bool LuckyEventManager::is_video_currency_advisor_unlocked(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->IsVideoCurrencyAdvisorUnlocked();
}

bool LuckyEventManager::is_best_value_active(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->BestValueIsActive();
}

bool LuckyEventManager::is_best_value_include_common_rarity(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->BestValueIncludeCommonRarity();
}

// Needs the product manifest and a connection as well as the manager's own consent. A cached video
// is demanded only where the world manager asks for one.
bool LuckyEventManager::is_video_available(WorldType world) {
    auto* manager = get_lucky_event_world_manager(world);
    if (!manager || !AreProductsAvailable() || !Ostrik::NetworkStateManager::isConnected()) return false;
    if (manager->IsVideoCacheRequired() && !IncentivizeManager::is_cached(IncentType::VideoLuckyEvent)) return false;
    return manager->IsVideoOfferUnlocked() && manager->IsVideoAvailable();
}

bool LuckyEventManager::is_video_cache_required(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager && manager->IsVideoCacheRequired();
}

// 0 for a world without a manager, which reads the same as a limit of none.
int LuckyEventManager::get_video_limit(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->VideoLimit() : 0;
}

int LuckyEventManager::get_num_videos_watched(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->NumVideosWatched() : 0;
}

// Never negative, though the manager's own value may have dropped below 0 between polls. A world
// without a manager answers SECONDS_NEVER.
double LuckyEventManager::get_seconds_until_next_event(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? std::max(manager->SecondsUntilNextEvent(), 0.0) : LuckyEventWorldManager::SECONDS_NEVER;
}

double LuckyEventManager::get_seconds_until_next_early_event(WorldType world) {
    // Without this test the activation window would be taken off SECONDS_NEVER, and callers could
    // no longer compare the result with it.
    if (!get_lucky_event_world_manager(world)) return LuckyEventWorldManager::SECONDS_NEVER;
    return std::max(get_seconds_until_next_event(world) - EARLY_ACTIVATION_WINDOW, 0.0);
}

double LuckyEventManager::get_seconds_until_video_reset(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->SecondsUntilVideoReset() : LuckyEventWorldManager::SECONDS_NEVER;
}

double LuckyEventManager::get_cooldown_min(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->CooldownMin() : 0;
}

double LuckyEventManager::get_cooldown_max(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->CooldownMax() : 0;
}

// Returns a copy, empty for a world without a manager, so callers can loop over it without a
// check.
std::vector<LuckyEventSimpleDefinition> LuckyEventManager::get_definitions_simple(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->DefinitionsSimple() : std::vector<LuckyEventSimpleDefinition>();
}

std::vector<LuckyEventVideoOfferDefinition> LuckyEventManager::get_definitions_video_offer(WorldType world) {
    const auto* manager = get_lucky_event_world_manager(world);
    return manager ? manager->DefinitionsVideoOffer() : std::vector<LuckyEventVideoOfferDefinition>();
}

// Products

bool LuckyEventManager::AreProductsAvailable() {
    return static_cast<bool>(s_product_manifest);
}

// Loads the manifest at most once at a time, and only from disk. If it is not there yet, the
// download listener comes back here through load_available_atlases.
void LuckyEventManager::setup_products() {
    if (s_product_manifest || s_is_loading_manifest || !Data()) return;
    const ResourceID& id = Data()->m_product_manifest_id;
    if (id.IsNull() || !ResourceManager::is_available_on_disk(id)) return;
    // Set before the load starts, so that the callback's reset comes last however soon it runs.
    s_is_loading_manifest = true;
    ResourceManager::load_async<LuckyEventProductManifest>(id).when_done([](const auto& handle) {
        // Reset before the result is checked, so a failed load can be tried again by a later call.
        s_is_loading_manifest = false;
        if (!AsyncOperationHelper::has_result(handle)) return;
        s_product_manifest = handle.Result();
        load_available_atlases();
    });
}

void LuckyEventManager::load_available_atlases() {
    // The manifest comes with the products' label: one that was not on disk at set-up is loaded once it arrives.
    if (!s_product_manifest) return setup_products();
    const auto& ids = s_product_manifest->AtlasIDs();
    // Slot and atlas id share an index. Resizing to the same length keeps the handles already
    // there, which lets this run again after each download.
    s_product_atlases.resize(ids.size());
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // Skips slots that already have a handle and atlases not yet on disk; the latter are
        // picked up by a later call.
        if (!s_product_atlases[index].IsValid() && ResourceManager::is_available_on_disk(ids[index]))
            s_product_atlases[index] = ResourceManager::load_async<Engine::Atlas>(ids[index]);
    }
}

// Searches the finished atlases in manifest order and returns the first that has the sprite, or
// null if none does or loading is still under way.
Engine::Ref<Engine::Atlas> LuckyEventManager::get_product_atlas(std::string_view sprite_name) {
    if (!s_product_manifest) return nullptr;
    for (const auto& handle : s_product_atlases) {
        if (AsyncOperationHelper::has_result(handle) && handle.Result()->has_sprite(sprite_name))
            return handle.Result();
    }
    return nullptr;
}

// -1 stands for no manifest, so check for it before building a sprite name.
int LuckyEventManager::get_random_product_index() {
    if (!s_product_manifest) return -1;
    return Engine::Random::Global().range(0, s_product_manifest->ProductCount());
}

// Pads the index to three digits: 7 becomes "007" and the sprite "IconProductLuckyEvent007".
std::string LuckyEventManager::get_random_product_sprite_name(int index) {
    return get_random_product_sprite_name(fmt::format("{:03}", index));
}

std::string LuckyEventManager::get_random_product_sprite_name(std::string_view index) {
    return fmt::format("IconProductLuckyEvent{}", index);
}

std::string LuckyEventManager::get_random_vorsk_phrase(int index) {
    return Engine::Localization::Get(fmt::format("PHRASE_LEP_{:03}", index));
}

std::string LuckyEventManager::get_description(WorldType world, CurrencyType currency, double amount) {
    const std::string name = CurrencyManager::get_display_name(currency, amount);
    const std::string festival = FestivalManager::get_display_name(world);
    // All lineage currencies share one token, so they share one phrase too; the player sees the
    // difference through the currency name put into the text.
    const std::string token = CurrencyType::is_lineage_currency(currency)
                                  ? std::string("CURRENCY_LINEAGE")
                                  : StringHelper::pascal_to_snake(currency.to_string(), true, false);
    const std::string place = world == WorldType::Main ? "MAIN" : "FESTIVAL";
    // The key joins token and place: with VIP active, a lineage currency in the main world gives
    // PHRASE_LUCKY_EVENT_VIP_CURRENCY_LINEAGE_MAIN.
    const std::string key = VIPManager::IsActive() ? fmt::format("PHRASE_LUCKY_EVENT_VIP_{}_{}", token, place)
                                                   : fmt::format("PHRASE_LUCY_EVENT_VIDEO_OFFER_{}_{}", token, place);
    return Engine::Localization::Format(key, name, festival);
}

}  // namespace Trel
