/*
 * Extends the analytics base with static listeners for game events and with builders that turn
 * rewards, prices, currencies and views into value maps. The base drives it through virtual calls:
 * setup_listeners() reaches add_listeners(), and later setup() reaches on_setup() and then
 * setup_global_data(). The maps from the builders fit the parameters of the base's track
 * functions, which assemble an event and either queue or send it. Listeners and builders are
 * static and need no instance; the one piece of changing state declared here is the batch event
 * for business upgrades.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/args.h"
#include "framework/analytics/metric_batch_event.h"
#include "framework/services/device/qv_device_permissions.h"
#include "game/analytics/metrics_manager_base.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/worlds/world_type.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/screens/screen_base.h"

namespace Ostrik {
// An incomplete type is enough to declare a function that returns it by value. Code that calls or
// defines on_request_status_listener() needs the full type.
struct StatusAnswer;
}

namespace Trel {

class BiddingPitch;
class CrateBase;
class Currency;
class LuckyEventBase;
class PlayerSegmentDefinition;
class ProductBase;
class ProductPrice;
class Quest;
class RewardBase;
class RewardFestival;
class Trade;
class TutorialBase;
class UIBase;
class VideoController;
struct IncentRequest;
struct ProductReceipt;
// A scoped enum declared without an underlying type uses int, so it can be passed by value from
// here on. The full definition has to keep int, or the two declarations conflict.
enum class IncentType;
enum class LineageType;
enum class ProfitBoostSource;

/// The game's analytics mapping: listens to the features' events and turns each into the analytics events that
/// tell what the player did, with the balances, levels and festival that travel with every event.
class MetricsManager : public MetricsManagerBase {
public:
    using Items = std::optional<Engine::ValueList>;

    static constexpr int RANK_LIMIT_BUSINESS_UNLOCKED = 8;
    static constexpr int RANK_LIMIT_LINEAGE_SWITCHED = 7;
    static constexpr int RANK_LIMIT_RANK_UP_AVAILABLE = 8;
    static constexpr QuestRequirement QUEST_LIMIT_QUEST_PROGRESS_MADE{4, 2};
    // Sorted from high to low, so a scan from the front that stops at the first threshold not
    // above the progress finds the highest one reached: 0.6 passes over 1.0 and 0.75 and stops at
    // 0.5. The closing 0.0 gives any progress from zero up a match. A new value must keep this
    // order.
    static constexpr double QUEST_PROGRESS_THRESHOLDS[] = {1.0, 0.75, 0.5, 0.25, 0.1, 0.0};
    // The map comes back as a const reference, so look keys up with find() or at(); operator[]
    // does not compile on it.
    static const std::map<int, std::string>& CPE_RANK_EVENTS();
    static const std::map<AdvisorRarityType, std::string>& ADVISOR_RARITY_ITEM_TYPES();
    static const std::map<AdvisorRarityType, std::string>& ADVISOR_RARITY_ITEM_TYPES_FESTIVAL();

    static void describe(Engine::TypeInfo<MetricsManager>& type);

    /// The batch of business upgrades; it exists as soon as the listeners do.
    static Ostrik::MetricBatchEvent* BatchBusinessUpgrade() { return s_batch_business_upgrade.get(); }

    // Products that transactions, item actions and rewards carry

    static std::string get_virtual_currency_type(const CurrencyType& currency);
    // The entry is returned by value, so it stays intact when track_local_transaction() clears the
    // shared scratch dictionary before reading the products.
    static Engine::ValueMap build_virtual_currency_entry(const CurrencyType& currency, double amount);
    static Engine::ValueMap build_virtual_currency_entry(const CurrencyDelta& delta);
    static Engine::ValueMap build_advisor_entry(const Advisor& advisor, double amount);
    static Engine::ValueMap build_crate_entry(const CrateBase& crate, double amount);
    static Engine::ValueMap build_item_entry(const std::string& item_type, const std::string& item_name, int amount);
    // Results go into the two reference parameters. Items is an optional list, so "no list" and
    // "an empty list" are different states, and a list has to exist before anything is appended to
    // it.
    static void build_reward_entry(const RewardBase* reward, Items& items, Items& currencies);
    static Engine::ValueMap build_sub_rewards_data(const RewardBase& reward, const std::string* reward_name);
    static Engine::ValueMap build_reward_data(const RewardBase& reward, const std::string* reward_name);
    static Engine::ValueMap build_products(const std::string* reward_name, const Items& items, const Items& currencies);
    // The base takes prices as a pointer to a map, so a caller has to turn an empty optional into
    // a null pointer; track_local_transaction() then leaves "productsSpent" out.
    static std::optional<Engine::ValueMap> build_price_data(const ProductPrice* price);
    // A result passed to track_local_transaction(), the fallback included, must have an entry in
    // TRANSACTION_TYPE(), because the name is looked up there with at().
    static Trel::TransactionType get_transaction_type(const ProductPrice* price, Trel::TransactionType fallback);
    static std::string get_advisor_item_type(const Advisor& advisor);

    static int MainRank();
    // The base's UI track functions need a real string for the type, so test the optional before
    // dereferencing it.
    static std::optional<std::string> get_ui_type(const UIBase* view);
    static Ostrik::StatusAnswer on_request_status_listener();

protected:
    // The base version calls remove_listeners() virtually. Calling it from here belongs before the
    // registrations; afterwards it would take them off again.
    void add_listeners() override;
    // Keep this in step with add_listeners(): a listener registered there but not removed here
    // survives the removal pass and could be registered twice. It must also cope with nothing
    // being registered yet.
    void remove_listeners() override;
    // get_game_info() calls this virtually, so the base's own lines appear only if this override
    // calls the base version.
    void build_game_info(StringBuilder& builder) override;
    // Runs while events are still held back: one tracked from here joins the end of the queue.
    void on_setup() override;
    // Runs after tracking is switched on but before the queue is released, so held-back events go
    // out with the global data in place. An event tracked from here would overtake them.
    void setup_global_data() override;

private:
    static void create_batch();
    static void add_global_data_world();
    static void add_global_data_level(WorldType world);
    static void add_global_data_progress(WorldType world);
    static void set_floored_global(const std::string& key, double amount);

    // Global data
    static void on_currency_advisor_changed_listener(Currency& currency, double delta, std::string_view source);
    // The source is a view into the caller's text. Copy it into a string before it goes into an
    // event, since the event may wait in the queue longer than that text lives.
    static void on_currency_festival_advisor_changed_listener(Currency& currency, double delta,
                                                              std::string_view source);
    static void on_currency_premium_changed_listener(Currency& currency, double delta, std::string_view source);
    static void on_world_change_start_listener(WorldType world);

    // Economy and progression
    static void on_advisor_upgrade_listener(Advisor::UpgradeInfo info);
    static void on_business_milestone_claimed_listener(BusinessSlot& slot, int index, double amount);
    static void on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle cycle, bool first);
    static void on_business_unlocked_listener(BusinessSlot& slot);
    // UpgradeInfo is nested in BusinessSlot, and a nested type cannot be declared ahead from
    // outside its class. That is why the slot's header is included instead of a forward
    // declaration.
    static void on_business_upgraded_listener(BusinessSlot::UpgradeInfo info);
    static void on_lineage_unlocked_listener(WorldType world, LineageType lineage);
    static void on_player_rank_changed_listener(WorldType world, int old_rank, int new_rank,
                                                std::vector<std::shared_ptr<RewardBase>> rewards);
    static void on_player_rank_progress_changed_listener(WorldType world, int progress);
    static void on_profit_boost_activated_listener(WorldType world, double seconds, ProfitBoostSource source);
    static void on_lineage_type_changed_listener(LineageType previous, LineageType current);
    static void on_welcome_to_lineage_finished_listener(std::string error);
    static void on_trade_level_changed_listener(Trade& trade, int old_level, int new_level);
    static void on_leaderboard_show_started_listener();

    // Quests and tutorials
    static void on_quest_activated_listener(std::shared_ptr<Quest> quest, int slot);
    static void on_quest_removed_listener(std::shared_ptr<Quest> quest, int slot, std::string_view source);
    static void on_quest_claimed_listener(std::shared_ptr<Quest> quest);
    static void on_quest_progress_listener(std::shared_ptr<Quest> quest, double previous_progress);
    static void on_quest_hint_click_listener(std::shared_ptr<Quest> quest);
    static void on_tutorial_show_listener(Engine::Ref<TutorialBase> tutorial);
    static void on_video_complete_listener(Engine::Ref<VideoController> video);
    // Writes into the caller's map rather than returning one, which lets the quest's fields join
    // an event that is already being built.
    static void get_quest_data(const Quest* quest, Engine::ValueMap& data);

    // Shop, crates and incentives
    static void on_product_purchased_listener(std::shared_ptr<ProductBase> product, std::shared_ptr<RewardBase> reward,
                                              ProductReceipt receipt);
    static void on_reward_claimed_listener(std::shared_ptr<RewardBase> reward, std::string_view source,
                                           Engine::Args args);
    static void on_points_applied_listener(IncentType type, int points);
    static void on_ui_incent_redirect_listener(const IncentRequest& request);
    static std::string get_shop_show_source();

    // Festivals, lucky events and the minigame
    static void on_festival_rewards_claimed_listener(std::shared_ptr<RewardFestival> reward);
    static void on_lucky_event_available_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    static void on_lucky_event_activated_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    static void on_lucky_event_claimed_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    static void get_pitch_data(const BiddingPitch* pitch, Engine::ValueMap& data);
    static int claimed_pitch_rewards();
    static void on_pitch_started_listener(std::shared_ptr<BiddingPitch> pitch);
    static void on_pitch_reward_claimed_listener(std::shared_ptr<BiddingPitch> pitch, int count,
                                                 std::shared_ptr<RewardBase> reward);

    // Views, settings and player metrics
    static void on_popup_show_listener(PopupBase::Popup popup);
    static void on_popup_dismiss_start_listener(PopupBase::Popup popup);
    static void on_screen_show_listener(ScreenBase::Screen screen);
    static void on_popup_rate_us_rate_listener();
    static void on_main_notifications_changed_listener(bool on);
    static void on_main_vibration_changed_listener(bool on);
    static void on_volume_music_changed_listener();
    static void on_volume_sfx_changed_listener();
    static void on_language_selected_listener(std::string language);
    static void on_segment_changed_listener(const PlayerSegmentDefinition* previous,
                                            const PlayerSegmentDefinition* current);
    static void on_permission_state_changed_listener(Ostrik::DevicePermissionState old_state,
                                                     Ostrik::DevicePermissionState new_state);
    static void on_show_finished_listener(bool shown, std::string button);
    // An empty optional can be handed to track_ui_displayed() as a null pointer, which sends no
    // event. If the map has no "uiName", the base fills in the name of the view's owner.
    static std::optional<Engine::ValueMap> get_popup_data(const PopupBase& popup);
    static std::optional<Engine::ValueMap> get_popup_dismiss_data(const PopupBase& popup);
    static std::optional<Engine::ValueMap> get_featured_offer_data(const PopupBase& popup);
    static std::optional<Engine::ValueMap> get_screen_data(const ScreenBase& screen);

    // Owns the batch event. BatchBusinessUpgrade() hands out a plain pointer that is null until
    // the event is created and must not be deleted or kept beyond a reset of this member.
    static inline std::unique_ptr<Ostrik::MetricBatchEvent> s_batch_business_upgrade;
};

}  // namespace Trel
