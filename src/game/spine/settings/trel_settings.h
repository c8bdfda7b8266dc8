/*
 * Offers the game's tuning values through static getters backed by one shared settings object. The
 * inline getters read private fields of the object that Data() returns, directly or by way of
 * another getter. They do not test it for null, so the settings have to be loaded before the first
 * call. The initialisers beside the fields supply a value wherever nothing else has set one.
 * Lookups that take an argument, and the ready-made waits, are declared here without a body.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/async/wait.h"
#include "game/economy/rewards/reward_definition.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/managers/manager_scriptable.h"
#include "game/spine/settings/ftue_settings.h"

namespace Trel {

/// The gift that comes with one version of the app.
struct WhatsNewSettings {
    static void describe(Engine::TypeInfo<WhatsNewSettings>& type);

    std::string editor_display_name;
    // A number and not text, so 1.1 and 1.10 are the same version. The match in
    // get_whats_new_reward is exact: an entry for 1.25 does not serve 1.26, and a version worked
    // out by float arithmetic can miss its entry by a rounding step.
    float app_version = 0;
    RewardDefinition reward;
};

/// The tuning that designers set by hand rather than through remote configuration. Times are in seconds.
class TrelSettings : public ManagerScriptable<TrelSettings> {
public:
    // Being a member lets it name the private fields below, which code outside the class cannot
    // do.
    static void describe(Engine::TypeInfo<TrelSettings>& type);

    // Ranks and quests

    static int RankMax() { return Data()->m_rank_max; }
    // A reference into the shared settings object, not a copy, so it must not be kept beyond that
    // object's life. The field has no initialiser, so the list is empty until data fills it; check
    // the size before indexing by rank.
    static const std::vector<int>& QuestSlotsPerRank() { return Data()->m_quest_slots_per_rank; }
    static int UnlockRankLineageTabs() { return Data()->m_unlock_rank_lineage_tabs; }
    static int UnlockRankBusinessUnlockDecline() { return Data()->m_unlock_rank_business_unlock_decline; }
    // Returned by value, so a caller may keep or change its copy without touching the settings.
    static QuestRequirement TimeWarpTutorialQuest() { return Data()->m_time_warp_tutorial_quest; }
    static QuestRequirement UnlockQuestPurchaseTypeButton() { return Data()->m_unlock_quest_purchase_type_button; }
    // Taken from the tutorial's quest instead of a field of its own, so the rank and the quest
    // cannot drift apart when the quest is retuned.
    static int TimeWarpTutorialRank() { return TimeWarpTutorialQuest().Rank(); }
    /// Festivals have crits from the start.
    static int get_unlock_rank_business_crits(WorldType world);

    // First steps and transports

    static const std::string& AdvisorFtuePitch() { return Data()->m_advisor_ftue_pitch; }
    static QuestRequirement AutomatedTruckAmountTextQuestLimit() {
        return Data()->m_automated_truck_amount_text_quest_limit;
    }
    static QuestRequirement ManualTruckAmountTextQuestLimit() { return Data()->m_manual_truck_amount_text_quest_limit; }
    static int ManualTruckFlyoffRankLimit() { return Data()->m_manual_truck_flyoff_rank_limit; }
    static int OutputTutorialManualDeliveries() { return Data()->m_output_tutorial_manual_deliveries; }
    static float OutputTutorialVideoLoops() { return Data()->m_output_tutorial_video_loops; }
    static int TransportArrowManualDeliveries() { return Data()->m_transport_arrow_manual_deliveries; }
    /// Null where the choice is left to chance.
    static const BusinessChoice* get_scripted_business_choice(BusinessSlotID slot);

    // Holding a buy button

    static float BusinessUpgradeInitialDelay() { return Data()->m_business_upgrade_initial_delay; }
    static float BusinessUpgradeDelay() { return Data()->m_business_upgrade_delay; }
    static float BusinessUpgradeConstantDelay() { return Data()->m_business_upgrade_constant_delay; }
    static float BusinessUpgradeMaxTime() { return Data()->m_business_upgrade_max_time; }
    static double BusinessUpgradeSpeedMin() { return Data()->m_business_upgrade_speed_min; }
    static double BusinessUpgradeSpeedMax() { return Data()->m_business_upgrade_speed_max; }
    // Returned by reference, like the texts and lists, so a caller sees the shared curve itself
    // and must not outlive it.
    static const Engine::Curve& BusinessUpgradeSpeedCurve() { return Data()->m_business_upgrade_speed_curve; }
    static int BusinessUpgradeWarningRankHardLimit() { return Data()->m_business_upgrade_warning_rank_hard_limit; }
    static int BusinessUpgradeWarningRankSoftLimit() { return Data()->m_business_upgrade_warning_rank_soft_limit; }
    // These three hand out a reference to a wait object that already exists, so a caller can wait
    // on it again and again while a button is held, without building one from the matching delay
    // in seconds.
    static const Engine::Wait& WaitForBusinessUpgradeInitialDelay();
    static const Engine::Wait& WaitForBusinessUpgradeDelay();
    static const Engine::Wait& WaitForBusinessUpgradeConstantDelay();

    // Crates

    static float CrateChooseYourCrateOpenDelay() { return Data()->m_crate_choose_your_crate_open_delay; }
    static double CrateChooseYourCrateRareChance() { return Data()->m_crate_choose_your_crate_rare_chance; }

    // Hints

    static float DismissScreenArrowTime() { return Data()->m_dismiss_screen_arrow_time; }
    static bool HintActiveHintActiveAdvisorUpgradeCommon() { return Data()->m_hint_active_advisor_upgrade_common; }
    static bool HintActiveHintActiveAdvisorUpgradeRare() { return Data()->m_hint_active_advisor_upgrade_rare; }
    static bool HintActiveHintActiveBusiness_00Produce() { return Data()->m_hint_active_business_00_produce; }
    static bool HintActiveHintActiveQuestCollectCurrencyAdvisor() {
        return Data()->m_hint_active_quest_collect_currency_advisor;
    }
    static bool HintActiveHintActiveQuestCollectCurrencyLineage() {
        return Data()->m_hint_active_quest_collect_currency_lineage;
    }
    static bool HintActiveHintActiveQuestSaveBusiness() { return Data()->m_hint_active_quest_save_business; }
    static float HintBannerDelay() { return Data()->m_hint_banner_delay; }
    // May be empty, as the field has no initialiser. Code that picks one of the strings has to
    // allow for that.
    static const std::vector<std::string>& HintBannerStrings() { return Data()->m_hint_banner_strings; }

    // Prompts and offers

    static double OfferwallPopupCooldown() { return Data()->m_offerwall_popup_cooldown; }
    static int OfferwallUnlockRank() { return Data()->m_offerwall_unlock_rank; }
    static float RateUsCooldown() { return Data()->m_rate_us_cooldown; }
    static int RateUsMaxShowing() { return Data()->m_rate_us_max_showing; }
    static float RateUsIdleTime() { return Data()->m_rate_us_idle_time; }
    static int WhatsNewUnlockRank() { return Data()->m_whats_new_unlock_rank; }
    static bool WhatsNewPopup() { return Data()->m_whats_new_popup; }
    /// Null unless an entry is for exactly this version.
    static const WhatsNewSettings* get_whats_new_reward(float app_version);

    // Time warps

    static bool TimeWarpAutoBuyBusinesses() { return Data()->m_time_warp_auto_buy_businesses; }
    static bool TimeWarpPreviewAutoBuyBusinesses() { return Data()->m_time_warp_preview_auto_buy_businesses; }
    static bool TimeWarpAutoBuyTrades() { return Data()->m_time_warp_auto_buy_trades; }
    static bool TimeWarpPreviewAutoBuyTrades() { return Data()->m_time_warp_preview_auto_buy_trades; }

private:
    int m_rank_max = 101;
    std::vector<int> m_quest_slots_per_rank;
    int m_unlock_rank_lineage_tabs = 1;
    int m_unlock_rank_business_unlock_decline = 1;
    // The one rank in this group without an inline getter: the answer depends on the world, so
    // callers go through get_unlock_rank_business_crits.
    int m_unlock_rank_business_crits = 2;
    QuestRequirement m_time_warp_tutorial_quest{5, 4};
    QuestRequirement m_unlock_quest_purchase_type_button{3, 6};

    // No getter returns this list itself. Like the other vectors here it starts empty.
    std::vector<FTUEWorldSettings> m_world_settings;
    std::string m_advisor_ftue_pitch;
    QuestRequirement m_automated_truck_amount_text_quest_limit{2, 5};
    QuestRequirement m_manual_truck_amount_text_quest_limit{3, 5};
    int m_manual_truck_flyoff_rank_limit = 2;
    int m_output_tutorial_manual_deliveries = 4;
    float m_output_tutorial_video_loops = 1;
    int m_transport_arrow_manual_deliveries = 5;

    float m_business_upgrade_initial_delay = 0;
    float m_business_upgrade_delay = 0;
    // A tenth of a second, or ten steps in each second of holding if one step follows each wait.
    // The two delays above start at 0.
    float m_business_upgrade_constant_delay = 0.1f;
    float m_business_upgrade_max_time = 30;
    // The lowest and highest speed are doubles and lie far apart, from 1 to 45000. Keep the
    // minimum at or below the maximum when retuning.
    double m_business_upgrade_speed_min = 1;
    double m_business_upgrade_speed_max = 45000;
    Engine::Curve m_business_upgrade_speed_curve;
    // By default the soft limit, 5, lies below the hard one, 10. Move them together if that order
    // is to hold.
    int m_business_upgrade_warning_rank_hard_limit = 10;
    int m_business_upgrade_warning_rank_soft_limit = 5;

    float m_crate_choose_your_crate_open_delay = 1;
    double m_crate_choose_your_crate_rare_chance = 0.5;

    float m_dismiss_screen_arrow_time = 2;
    // Each hint has a switch of its own, and all six start switched on, so data only needs to name
    // the hints that should be off.
    bool m_hint_active_advisor_upgrade_common = true;
    bool m_hint_active_advisor_upgrade_rare = true;
    bool m_hint_active_business_00_produce = true;
    bool m_hint_active_quest_collect_currency_advisor = true;
    bool m_hint_active_quest_collect_currency_lineage = true;
    bool m_hint_active_quest_save_business = true;
    float m_hint_banner_delay = 5;
    std::vector<std::string> m_hint_banner_strings;

    // Four hours: 4 x 3600 = 14400 seconds.
    double m_offerwall_popup_cooldown = 14400;
    int m_offerwall_unlock_rank = 5;
    // Two days: 2 x 86400 = 172800 seconds. A float holds whole numbers exactly up to 16777216,
    // about 194 days in seconds; beyond that it starts to skip some.
    float m_rate_us_cooldown = 172800;
    int m_rate_us_max_showing = 10;
    float m_rate_us_idle_time = 3;
    int m_whats_new_unlock_rank = 7;
    bool m_whats_new_popup = true;
    std::vector<WhatsNewSettings> m_whats_new_settings;

    // The buying switches start off and the preview switches start on, so the defaults differ
    // within each pair.
    bool m_time_warp_auto_buy_businesses = false;
    bool m_time_warp_preview_auto_buy_businesses = true;
    bool m_time_warp_auto_buy_trades = false;
    bool m_time_warp_preview_auto_buy_trades = true;
};

}  // namespace Trel
