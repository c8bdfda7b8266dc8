#pragma once

#include <array>
#include <map>

#include "engine/core/time/date_time.h"
#include "game/shop/offers/product_advisor_definition.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// The odds, amounts and refresh hours of a world's advisor offers.
class ProductAdvisorsManager : public ManagerScriptableWorldSpecific<ProductAdvisorsManager> {
public:
    using Text = std::string_view;
    using RefreshTimes = std::array<Text, 6>;

    static constexpr Text RESOURCE_FOLDER = "Products/Advisors/";
    static constexpr RefreshTimes SHOP_MAIN_ADVISOR_REFRESH_TIMES = {"3am", "7am", "11am", "3pm", "7pm", "11pm"};
    static constexpr RefreshTimes SHOP_FESTIVAL_ADVISOR_REFRESH_TIMES = {"1am", "5am", "9am", "1pm", "5pm", "9pm"};
    static constexpr Text SAVE_KEY_REFRESH_TIME_OFFSET = "ProductAdvisorManager::RefreshTimeOffset";
    static constexpr Text SAVE_KEY_REFRESH_TIME_OFFSET_FESTIVAL = "Festival::ProductAdvisorManager::RefreshTimeOffset";

    static void describe(Engine::TypeInfo<ProductAdvisorsManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;

    /// Null and `Invalid` for a slot without a definition.
    ProductAdvisorDefinition* get_slot(Text slot_id) const;
    PriceType roll_for_price_type(Text slot_id);
    AdvisorRarityType roll_for_rarity(Text slot_id);

    int get_free_advisor_duplicate_amount(int rank, AdvisorRarityType rarity, bool is_incent_video) const;

    /// The seconds by which time warps have moved the schedule ahead.
    double RefreshTimeOffset() const;
    void set_refresh_time_offset(double seconds);
    void time_warp(double seconds) { set_refresh_time_offset(RefreshTimeOffset() + seconds); }

    /// From one refresh to the next.
    Engine::TimeSpan FreeRefreshTimeSpan() const { return m_free_refresh_time_span; }

    void build_free_advisor_reset_dates();
    /// Despite its name, the seconds since the last refresh.
    double get_free_advisor_time_remaining();

private:
    Text SaveKeyRefreshTimeOffset() const;
    Engine::DateTime ScheduleNow() const;

    std::vector<ProductAdvisorDefinition> m_advisor_definitions;
    ProductFreeAdvisorAmountsDefinition m_free_advisor_amounts_definitions;
    std::map<std::string, ProductAdvisorDefinition*, std::less<>> m_advisor_slots;
    std::vector<Engine::DateTime> m_reset_dates;
    Engine::TimeSpan m_free_refresh_time_span;
};

}  // namespace Trel
