/*
 * Registers the settings' fields with the type info and answers questions from the shared object
 * that Data() returns. Rank and reward lookups read it on each call, and the scripted choice is
 * passed down to the matching world's settings. The three waits differ: each is built from the
 * settings on its first call and reused from then on.
 */
#include "game/spine/settings/trel_settings.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

// The registered names carry an "m_" that the members themselves lack, so renaming a member here
// does not call for a new string.
void WhatsNewSettings::describe(Engine::TypeInfo<WhatsNewSettings>& type) {
    type.field("m_editor_display_name", &WhatsNewSettings::editor_display_name)
        .field("m_app_version", &WhatsNewSettings::app_version)
        .field("m_reward", &WhatsNewSettings::reward);
}

// Starts with the DataAsset base, then adds this class's own fields. Each string is tied to its
// member only by hand: a new member has to be added to this chain for the type info to know it,
// and a renamed one keeps its registered name unless the string changes too.
void TrelSettings::describe(Engine::TypeInfo<TrelSettings>& type) {
    type.base<Engine::DataAsset>()
        .field("m_rank_max", &TrelSettings::m_rank_max)
        .field("m_quest_slots_per_rank", &TrelSettings::m_quest_slots_per_rank)
        .field("m_unlock_rank_lineage_tabs", &TrelSettings::m_unlock_rank_lineage_tabs)
        .field("m_unlock_rank_business_unlock_decline", &TrelSettings::m_unlock_rank_business_unlock_decline)
        .field("m_unlock_rank_business_crits", &TrelSettings::m_unlock_rank_business_crits)
        .field("m_time_warp_tutorial_quest", &TrelSettings::m_time_warp_tutorial_quest)
        .field("m_unlock_quest_purchase_type_button", &TrelSettings::m_unlock_quest_purchase_type_button)
        .field("m_world_settings", &TrelSettings::m_world_settings)
        .field("m_advisor_ftue_pitch", &TrelSettings::m_advisor_ftue_pitch)
        .field("m_automated_truck_amount_text_quest_limit", &TrelSettings::m_automated_truck_amount_text_quest_limit)
        .field("m_manual_truck_amount_text_quest_limit", &TrelSettings::m_manual_truck_amount_text_quest_limit)
        .field("m_manual_truck_flyoff_rank_limit", &TrelSettings::m_manual_truck_flyoff_rank_limit)
        .field("m_output_tutorial_manual_deliveries", &TrelSettings::m_output_tutorial_manual_deliveries)
        .field("m_output_tutorial_video_loops", &TrelSettings::m_output_tutorial_video_loops)
        .field("m_transport_arrow_manual_deliveries", &TrelSettings::m_transport_arrow_manual_deliveries)
        .field("m_business_upgrade_initial_delay", &TrelSettings::m_business_upgrade_initial_delay)
        .field("m_business_upgrade_delay", &TrelSettings::m_business_upgrade_delay)
        .field("m_business_upgrade_constant_delay", &TrelSettings::m_business_upgrade_constant_delay)
        .field("m_business_upgrade_max_time", &TrelSettings::m_business_upgrade_max_time)
        .field("m_business_upgrade_speed_min", &TrelSettings::m_business_upgrade_speed_min)
        .field("m_business_upgrade_speed_max", &TrelSettings::m_business_upgrade_speed_max)
        .field("m_business_upgrade_speed_curve", &TrelSettings::m_business_upgrade_speed_curve)
        .field("m_business_upgrade_warning_rank_hard_limit", &TrelSettings::m_business_upgrade_warning_rank_hard_limit)
        .field("m_business_upgrade_warning_rank_soft_limit", &TrelSettings::m_business_upgrade_warning_rank_soft_limit)
        .field("m_crate_choose_your_crate_open_delay", &TrelSettings::m_crate_choose_your_crate_open_delay)
        .field("m_crate_choose_your_crate_rare_chance", &TrelSettings::m_crate_choose_your_crate_rare_chance)
        .field("m_dismiss_screen_arrow_time", &TrelSettings::m_dismiss_screen_arrow_time)
        .field("m_hint_active_advisor_upgrade_common", &TrelSettings::m_hint_active_advisor_upgrade_common)
        .field("m_hint_active_advisor_upgrade_rare", &TrelSettings::m_hint_active_advisor_upgrade_rare)
        .field("m_hint_active_business_00_produce", &TrelSettings::m_hint_active_business_00_produce)
        .field("m_hint_active_quest_collect_currency_advisor",
               &TrelSettings::m_hint_active_quest_collect_currency_advisor)
        .field("m_hint_active_quest_collect_currency_lineage",
               &TrelSettings::m_hint_active_quest_collect_currency_lineage)
        .field("m_hint_active_quest_save_business", &TrelSettings::m_hint_active_quest_save_business)
        .field("m_hint_banner_delay", &TrelSettings::m_hint_banner_delay)
        .field("m_hint_banner_strings", &TrelSettings::m_hint_banner_strings)
        .field("m_offerwall_popup_cooldown", &TrelSettings::m_offerwall_popup_cooldown)
        .field("m_offerwall_unlock_rank", &TrelSettings::m_offerwall_unlock_rank)
        .field("m_rate_us_cooldown", &TrelSettings::m_rate_us_cooldown)
        .field("m_rate_us_max_showing", &TrelSettings::m_rate_us_max_showing)
        .field("m_rate_us_idle_time", &TrelSettings::m_rate_us_idle_time)
        .field("m_whats_new_unlock_rank", &TrelSettings::m_whats_new_unlock_rank)
        .field("m_whats_new_popup", &TrelSettings::m_whats_new_popup)
        .field("m_whats_new_settings", &TrelSettings::m_whats_new_settings)
        .field("m_time_warp_auto_buy_businesses", &TrelSettings::m_time_warp_auto_buy_businesses)
        .field("m_time_warp_preview_auto_buy_businesses", &TrelSettings::m_time_warp_preview_auto_buy_businesses)
        .field("m_time_warp_auto_buy_trades", &TrelSettings::m_time_warp_auto_buy_trades)
        .field("m_time_warp_preview_auto_buy_trades", &TrelSettings::m_time_warp_preview_auto_buy_trades);
}

// Only the Main world uses the configured rank; any other world gets 1, whatever the settings say.
int TrelSettings::get_unlock_rank_business_crits(WorldType world) {
    return world == WorldType::Main ? Data()->m_unlock_rank_business_crits : 1;
}

// Takes the first entry whose world matches the slot's and lets it search its lineages. Null can
// thus mean that the world has no entry, that its lineage has none, or that the slot's index lies
// beyond the scripted list.
const BusinessChoice* TrelSettings::get_scripted_business_choice(BusinessSlotID slot) {
    // Must stay a reference: the returned pointer leads into this list, and a local copy would be
    // gone when the method returns.
    const auto& worlds = Data()->m_world_settings;
    const auto found = std::ranges::find(worlds, BusinessEnums::get_world_type(slot), &FTUEWorldSettings::WorldType);
    return found == worlds.end() ? nullptr : found->get_scripted_business_choice(slot);
}

// Compares floats for exact equality, so the caller's version has to be the very same float as the
// entry's. 1.1f finds an entry of 1.1f, and a version written 1.10 is the same number as 1.1, so
// the two cannot have separate entries. The first match wins, and null means that the version has
// none.
const WhatsNewSettings* TrelSettings::get_whats_new_reward(float app_version) {
    const auto& entries = Data()->m_whats_new_settings;
    const auto found = std::ranges::find(entries, app_version, &WhatsNewSettings::app_version);
    return found == entries.end() ? nullptr : &*found;
}

// The static is initialised once, on the first call, even if several threads arrive together. The
// settings therefore have to be in place before that call, and a later change of the delay has no
// effect. The returned reference stays usable between calls, so callers can wait on it again
// without building a new object.
const Engine::Wait& TrelSettings::WaitForBusinessUpgradeInitialDelay() {
    static const auto s_wait = Engine::Wait::seconds(Data()->m_business_upgrade_initial_delay);
    return s_wait;
}

const Engine::Wait& TrelSettings::WaitForBusinessUpgradeDelay() {
    // Each of these methods has its own static, so the delays are fixed independently, each at its
    // own first use.
    static const auto s_wait = Engine::Wait::seconds(Data()->m_business_upgrade_delay);
    return s_wait;
}

const Engine::Wait& TrelSettings::WaitForBusinessUpgradeConstantDelay() {
    // Takes the delay from BusinessUpgradeConstantDelay() rather than straight from the field, and
    // whatever that returns on the first call is kept.
    static const auto s_wait = Engine::Wait::seconds(BusinessUpgradeConstantDelay());
    return s_wait;
}

}  // namespace Trel
