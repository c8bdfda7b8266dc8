#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/args.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/advisors/perk_type.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/spine/managers/manager_singleton.h"
#include "ui/hints/widget_hint.h"

namespace Trel {

class Advisor;
class LuckyEventBase;
struct IncentRequest;
class BusinessSlot;
class PopupBase;
class Quest;
class RewardBase;
class ScreenBase;
class TutorialBase;
struct BusinessMaturationCycle;

/// Points the idle player at the next useful action with one arrow. Only an early-game aid: nothing of it is saved,
/// and the automatic check stops for the run once the rank passes its limits. The scene's instance carries the tuning.
class HintManager : public ManagerSingleton<HintManager> {
public:
    using ShowData = WidgetHint::ShowData;
    using Hint = WidgetHint::Hint;

    static constexpr float HEARTBEAT_INTERVAL = 0.1f;
    /// Seconds after a popup's or screen's show or dismissal during which nothing is picked.
    static constexpr float UI_BUFFER = 0.75f;
    static const std::map<PerkType, int>& SORT_ORDER_ADVISOR_UPGRADE();

    static void describe(Engine::TypeInfo<HintManager>& type);

    /// Once at game start, after the UI manager's.
    static void setup();

    static bool IsEnabled() { return s_is_enabled; }
    static void set_is_enabled(bool is_enabled) { s_is_enabled = is_enabled; }

    /// Shows a hint of that kind with the first slot, lineage and advisor found in `args`, or picks one for
    /// `Invalid`. A kind asked for does not show while a guided step points at something.
    static void show_hint(HintType hint_type, const Engine::Args& args = {});
    static bool is_active(const std::vector<HintType>& hint_types);
    static void dismiss_active();
    /// Restarts the idle timers.
    static void reset_cooldown();
    /// Null for kinds without an arrow.
    static ResourceID get_widget_id(HintType hint_type, const ShowData& show_data);

    /// The picker: fills the record, or leaves its kind Invalid.
    static void get_hint_show_data(ShowData& data);

    static Advisor* get_advisor_upgrade_target(AdvisorRarityType rarity);
    static void sort_advisor_upgrade(std::vector<Advisor*>& advisors);
    static int compare_advisor_upgrade(const Advisor* a, const Advisor* b);
    static int compare_advisor_upgrade_perk_type(const Advisor* a, const Advisor* b);

    static bool try_get_business_produce(ShowData& data);
    static bool try_get_lucky_event(ShowData& data);
    static bool try_get_lineage_intro(ShowData& data);
    static bool try_get_quest_claim(ShowData& data);
    static bool try_get_rank_up(ShowData& data);
    static bool try_get_trade_available(ShowData& data);
    static bool try_get_business_unlock(ShowData& data);
    static bool try_get_advisor_upgrade_rare(ShowData& data);
    static bool try_get_advisor_upgrade_common(ShowData& data);
    static bool try_get_quest_collect_currency_advisor(ShowData& data);
    static bool try_get_business_00_produce(ShowData& data);
    static bool try_get_quest_save_business(ShowData& data);
    static bool try_get_quest_collect_currency_lineage(ShowData& data);
    static bool try_get_business(ShowData& data);
    static bool try_get_dismiss_ui(ShowData& data);

    /// The kind recorded by the last `show_hint`; Invalid when it asked for a pick.
    static HintType ForcedHintType() { return s_forced_hint_type; }
    /// The hint being created or shown, once loaded.
    static Hint CurrentHint();
    static bool IsHeartbeatRunning() { return static_cast<bool>(s_heartbeat); }
    static const CooldownBase& CooldownConstant() { return s_cooldown_constant; }
    static const CooldownBase& CooldownVariable() { return s_cooldown_variable; }
    static const CooldownBase& CooldownDismiss() { return s_cooldown_dismiss; }

    bool is_active(const Slot& routine) const override { return routine && routine == s_heartbeat; }

protected:
    void on_create() override;

private:
    using Rewards = std::vector<std::shared_ptr<RewardBase>>;

    static void add_listeners();
    static void remove_listeners();
    static Engine::Routine heartbeat_routine();
    static bool is_heartbeat_quiet();
    static int rank();
    static int heartbeat_rank_limit();
    /// Whether the current hint is loaded and of this kind.
    static bool is_current(HintType hint_type);
    static void dismiss_and_reset();
    static void create_hint(const ShowData& data);

    static void on_business_unlocked_listener(BusinessSlot& slot);
    static void on_business_upgraded_listener(const BusinessSlot::UpgradeInfo& info);
    static void on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle cycle, bool is_first);
    static void on_lucky_event_available_listener(const std::shared_ptr<LuckyEventBase>& event);
    static void on_player_rank_changed_listener(WorldType world, int previous, int rank, const Rewards& rewards);
    static void on_popup_dismiss_listener(const Engine::Ref<PopupBase>& popup);
    static void on_popup_show_listener(const Engine::Ref<PopupBase>& popup);
    static void on_quest_claimed_listener(const std::shared_ptr<Quest>& quest);
    static void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_num_upgradable_trades_changed_listener(WorldType world, int previous, int count);
    static void on_tutorial_dismiss_listener(const Engine::Ref<TutorialBase>& tutorial);
    static void on_tutorial_show_listener(const Engine::Ref<TutorialBase>& tutorial);
    static void on_press_listener(const Engine::Ref<Engine::SceneObject>& object, bool is_pressed);
    static void on_incent_redirect_listener(const IncentRequest& request);
    static void on_widget_hint_dismiss_listener(const Hint& hint);
    static void on_lineage_clicked_listener(LineageType lineage);

    static inline bool s_is_enabled = true;
    static inline CooldownVolatile s_cooldown_constant, s_cooldown_variable, s_cooldown_dismiss;
    static inline Slot s_heartbeat;
    static inline Engine::LoadHandle<WidgetHint> s_current_hint;
    static inline HintType s_forced_hint_type = HintType::Invalid;
    static inline Engine::Args s_forced_hint_args;

    Engine::Ref<Engine::SceneObject> m_hints_root;
    int m_max_advisor_upgrade_common = 5;
    int m_max_advisor_upgrade_rare = 5;
    int m_max_business_00_produce = 5;
    int m_max_lineage_intro_hint_rank = 5;
    int m_max_lucky_event_hint_rank = 5;
    int m_max_prestige_hint_rank = 5;
    int m_max_quest_collect_currency_advisor = 5;
    int m_max_quest_collect_currency_lineage = 5;
    int m_max_quest_save_business = 5;
    int m_max_trade_available_hint_rank = 5;
    float m_min_inactivity_time = 0.5f;
    float m_rank_1_inactivity_time = 0.5f;
    float m_rank_2_inactivity_time = 2;
    float m_rank_3_inactivity_time = 5;
    ResourceID m_widget_hint_down_id;
    ResourceID m_widget_hint_left_id;
    ResourceID m_widget_hint_right_id;
    ResourceID m_widget_hint_up_id;
};

}  // namespace Trel
