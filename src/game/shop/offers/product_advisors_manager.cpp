/*
 * Keeps a world's advisor slots and works out how long ago its free advisor last refreshed. Setup
 * indexes the slot definitions by id, and the price and rarity rolls reach a definition through
 * that index. The schedule side turns a list of clock hours into dates around the present, then
 * looks for the one that has just passed. A saved offset in seconds is added to the clock in both
 * steps, so a time warp moves the whole reckoning ahead.
 */
#include "game/shop/offers/product_advisors_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_helper.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Engine::DateTime;

void ProductAdvisorsManager::describe(Engine::TypeInfo<ProductAdvisorsManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_advisor_definitions", &ProductAdvisorsManager::m_advisor_definitions)
        .field("m_free_advisor_amounts_definitions", &ProductAdvisorsManager::m_free_advisor_amounts_definitions);
}

void ProductAdvisorsManager::setup(Trel::WorldType world_type) {
    // Stays empty for a world other than Main, which then loads without a variant.
    std::optional<Text> variant;
    if (world_type == Trel::WorldType::Main) {
        variant = Ostrik::ABVariables::SHOP_MAIN_FEATURED_ADVISORS_BALANCE_VARIANT->Value();
    }
    ManagerScriptableWorldSpecific::setup(variant, world_type, RESOURCE_FOLDER);
}

void ProductAdvisorsManager::setup() {
    ManagerScriptable::setup();
    build_free_advisor_reset_dates();
    for (auto& definition : m_advisor_definitions) {
        definition.setup();
        // The map points into m_advisor_definitions, so that vector must not be resized once this
        // has run. If two definitions share a slot id, the later one wins.
        m_advisor_slots[definition.SlotID()] = &definition;
    }
}

ProductAdvisorDefinition* ProductAdvisorsManager::get_slot(Text slot_id) const {
    const auto found = m_advisor_slots.find(slot_id);
    return found == m_advisor_slots.end() ? nullptr : found->second;
}

PriceType ProductAdvisorsManager::roll_for_price_type(Text slot_id) {
    auto* slot = get_slot(slot_id);
    return slot ? slot->roll_for_price_type() : PriceType::Invalid;
}

AdvisorRarityType ProductAdvisorsManager::roll_for_rarity(Text slot_id) {
    auto* slot = get_slot(slot_id);
    return slot ? slot->roll_for_rarity() : AdvisorRarityType::Invalid;
}

int ProductAdvisorsManager::get_free_advisor_duplicate_amount(int rank, AdvisorRarityType rarity,
                                                              bool is_incent_video) const {
    return m_free_advisor_amounts_definitions.get_amount(rank, rarity, is_incent_video);
}

double ProductAdvisorsManager::RefreshTimeOffset() const {
    return SaveSystem::get_double(SaveKeyRefreshTimeOffset());
}

void ProductAdvisorsManager::set_refresh_time_offset(double seconds) {
    SaveSystem::set_double(SaveKeyRefreshTimeOffset(), seconds);
}

void ProductAdvisorsManager::build_free_advisor_reset_dates() {
    m_reset_dates.clear();
    // The offset can carry the schedule past midnight: at 22:00 with three hours added it stands
    // at 01:00 tomorrow, and the points have to be laid out on that day.
    const DateTime today = TimeManager::Date().add_seconds(RefreshTimeOffset());
    const bool is_main = WorldType() == Trel::WorldType::Main;
    for (const Text text : is_main ? SHOP_MAIN_ADVISOR_REFRESH_TIMES : SHOP_FESTIVAL_ADVISOR_REFRESH_TIMES) {
        if (const auto time = DateTime::parse(text)) {
            m_reset_dates.push_back(TimeHelper::get_normalized_hour(today, time->Hour(), Engine::DateTimeKind::Utc));
        } else {
            Ostrik::DebugManager::log_error(
                "ProductAdvisorManager",
                fmt::format("Could not parse time from SHOP_ADVISOR_REFRESH_TIMES '{}'", text));
        }
    }
    // Takes the hours to be evenly spaced, so the first gap serves for all: 3am and 7am give four
    // hours. With fewer than two parsed hours the span keeps its earlier value.
    if (m_reset_dates.size() >= 2) m_free_refresh_time_span = m_reset_dates[1] - m_reset_dates[0];

    const DateTime now = ScheduleNow();
    for (DateTime& point : m_reset_dates) {
        // Leaves at most the next refresh ahead of now. At 01:00 in the main world 3am is two
        // hours off and stays, while 11pm is 22 hours off and becomes yesterday's, the refresh
        // that came last.
        if (point - now > m_free_refresh_time_span) point = point.add_days(-1);
    }
}

double ProductAdvisorsManager::get_free_advisor_time_remaining() {
    // The points depend on the date and the saved offset, so they are rebuilt before they are
    // compared with the clock.
    build_free_advisor_reset_dates();
    const DateTime now = ScheduleNow();
    for (const DateTime point : m_reset_dates) {
        if (point <= now && now - point <= m_free_refresh_time_span) return (now - point).TotalSeconds();
    }
    return m_free_refresh_time_span.TotalSeconds();
}

std::string_view ProductAdvisorsManager::SaveKeyRefreshTimeOffset() const {
    // Worlds other than Main share one key, and with it one offset.
    return WorldType() == Trel::WorldType::Main ? SAVE_KEY_REFRESH_TIME_OFFSET : SAVE_KEY_REFRESH_TIME_OFFSET_FESTIVAL;
}

DateTime ProductAdvisorsManager::ScheduleNow() const {
    return TimeManager::DateDevice().add_seconds(RefreshTimeOffset());
}

}  // namespace Trel
