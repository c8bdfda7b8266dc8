#pragma once

#include <map>
#include <memory>

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/businesses/business_enums.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class KitPanel;
class KitScrollView;
}  // namespace Engine

namespace Trel {

class Advisor;
class WidgetAdvisor;
class WidgetAdvisorGrid;

/// Every advisor of the world, in three sections: owned, still to be found, and locked.
class ScreenAdvisorCollection : public ScreenBase {
public:
    static constexpr std::string_view SAVE_KEY_SORT_TYPE = "ScreenAdvisorCollection::SortType";
    static constexpr std::string_view COUNT_FORMAT = "{0}/{1}";
    static constexpr float GRID_OFFSET = -190;

    static void describe(Engine::TypeInfo<ScreenAdvisorCollection>& type);

    ScreenAdvisorCollection();
    ~ScreenAdvisorCollection() override;

    /// The sort type that the button moves on to from each.
    static const std::map<AdvisorSortType, AdvisorSortType>& SORT_TYPE_TABLE();
    static AdvisorSortType next_sort_type(AdvisorSortType sort_type);
    /// The same in every world; `Rarity` until one is chosen.
    static AdvisorSortType SortType();
    static void set_sort_type(AdvisorSortType sort_type);

    Engine::Task<> set_advisor_sort_type_async(AdvisorSortType sort_type);
    void on_sort_type_click();
    Engine::Task<> refresh_sort_type_async();
    Engine::Task<> refresh_advisors_async();

    Engine::Ref<WidgetAdvisor> get_widget_advisor(const Advisor* advisor) const;
    void scroll_to(const Advisor* advisor);
    void snap_to(const Advisor* advisor);
    void reset(bool instant);

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    void refresh() override;

    const Engine::Ref<WidgetAdvisorGrid>& GridOwned() const { return m_widget_advisor_grid_owned; }
    const Engine::Ref<WidgetAdvisorGrid>& GridToBeFound() const { return m_widget_advisor_grid_to_be_found; }
    const Engine::Ref<WidgetAdvisorGrid>& GridLocked() const { return m_widget_advisor_grid_locked; }

protected:
    void on_dismiss_start() override;
    void on_show_start() override;

private:
    Advisor* placeholder_for(BusinessSlotID slot_id);

    Label m_label_count, m_label_sort_type;
    Engine::Ref<Engine::KitPanel> m_panel;
    Engine::Ref<Engine::KitScrollView> m_scroll_view;
    Engine::Ref<WidgetAdvisorGrid> m_widget_advisor_grid_owned, m_widget_advisor_grid_to_be_found,
        m_widget_advisor_grid_locked;

    /// The blank cards of slots without a business; kept, as cards of an earlier fill may still point at them.
    std::map<BusinessSlotID, std::unique_ptr<Advisor>> m_placeholders;
};

}  // namespace Trel
