/*
 * Declares the tab bar at the foot of the map and the state it keeps between refreshes. Its fields
 * fall into two groups, those filled from the template and those worked out at run time. Callers
 * populate it for a world, refresh it as things change, and learn of taps on the purchase toggle
 * through a static event. The locked panel is held in two stages, first as a load handle and then
 * as a reference.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/economy/businesses/business_enums.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/views/mutex.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
class KitWidget;
class KitRect;
class KitTable;
}  // namespace Engine

namespace Trel {

class BusinessSlot;
class Quest;
class RewardBase;
class WidgetIcon;
class WidgetLineageLocked;
class WidgetLineageTab;
class WidgetHintBanner;
class WidgetLineageVorskIntroduction;

/// The bar at the foot of the map: a tab per lineage, the purchase-amount toggle, the minigame button, the welcome
/// banner of a lineage, and the panel that covers a lineage not yet unlocked.
class WidgetLineageTabBar : public WidgetBase {
public:
    using Tab = Engine::Ref<WidgetLineageTab>;

    /// The purchase-amount toggle was tapped.
    static inline Engine::Event<> on_purchase_type_click_event;

    static const std::map<BusinessPurchaseType, std::string>& BUSINESS_PURCHASE_TYPE_LOCALIZATION_KEYS();

    static void describe(Engine::TypeInfo<WidgetLineageTabBar>& type);

    // lineage_type is the lineage to welcome, or Invalid for no banner. festival_offset may have
    // either sign, since its absolute value is used.
    void populate(Trel::WorldType world_type, int festival_offset, Trel::LineageType lineage_type);
    void refresh() override;
    void refresh_business_purchase_type(BusinessPurchaseType business_purchase_type);
    void pulse_tab(Trel::LineageType lineage_type);
    Tab get_tab(Trel::LineageType lineage_type) const;
    void show_lineage_welcome(Trel::LineageType lineage_type);
    // Returns true when the bar has taken the step back itself, so a caller can tell that from a
    // bar with nothing to go back from.
    bool navigate_backwards();
    void on_dismiss_widget_lineage_locked();
    void on_purchase_type_click();
    void return_to_pool(bool send_to_recycling = true) override;

    int NumTabs() const { return static_cast<int>(m_lineage_tabs.size()); }
    const std::vector<Tab>& LineageTabs() const { return m_lineage_tabs; }
    Node TransformPurchaseType() const { return m_display_purchase_type; }
    Node TransformBiddingGame() const { return m_display_bidding_game; }
    // Latch an owner here to keep the hint banner away, and release the same owner to let it back.
    // The first call makes the mutex.
    Mutex& MutexHintBanner();
    // Null while the panel is still loading; HasWidgetLineageLocked counts that stage as well. The
    // method's name hides the class in this scope, hence the Trel:: before the type.
    const Engine::Ref<Trel::WidgetLineageLocked>& WidgetLineageLocked() const { return m_widget_lineage_locked; }
    /// A locked panel is on its way or there.
    bool HasWidgetLineageLocked() const;
    // Invalid until populate has run with an unlocked lineage on screen. A locked one does not
    // reset it.
    Trel::LineageType LineageCurrentUnlocked() const { return m_lineage_current_unlocked; }
    Trel::WorldType WorldType() const { return m_world_type; }

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    /// What the bar draws over the city's foot: the tabs and the buttons beside them.
    std::vector<Engine::Ref<Engine::KitWidget>> foot_widgets() const;
    void refresh_widget_lineage_locked(bool is_ever_unlocked);
    Engine::Task<> create_widget_lineage_locked_async(Engine::CancellationToken cancel_token);
    void latch_widget_lineage_locked();
    void toggle_hint_banner(bool is_locked);
    void refresh_hint_banner();

    void on_business_unlock_seen_listener(BusinessSlot& slot);
    using Rewards = std::vector<std::shared_ptr<RewardBase>>;
    void on_player_rank_changed_listener(Trel::WorldType world, int previous, int rank, Rewards rewards);
    void on_player_rank_progress_changed_listener(Trel::WorldType world, int progress);
    void on_quest_claimed_listener(std::shared_ptr<Quest> quest);
    void on_widget_map_new_business_venture_show_listener();
    void on_widget_map_new_business_venture_dismiss_listener();
    void on_vorsk_intro_show_listener(const Engine::Ref<Trel::WidgetLineageVorskIntroduction>& widget);
    void on_vorsk_intro_dismiss_listener(const Engine::Ref<Trel::WidgetLineageVorskIntroduction>& widget);
    void on_widget_lineage_locked_dismiss_listener(const Engine::Ref<Trel::WidgetLineageLocked>& widget);

    // From the template
    std::vector<Tab> m_lineage_tabs;
    Engine::Ref<Engine::KitTable> m_lineage_tabs_table;
    Engine::Ref<Engine::KitRect> m_anchor;
    Node m_display_purchase_type;
    Engine::Ref<Engine::KitLabel> m_label_business_purchase_type;
    Node m_display_bidding_game;
    Node m_display_dismiss_lineage_locked;
    Engine::Ref<WidgetHintBanner> m_widget_hint_banner;
    Engine::Ref<Engine::Animation> m_animation_lineage_welcome;
    Engine::Ref<Engine::KitLabel> m_label_lineage_name, m_label_welcome;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_lineage;
    Engine::Ref<WidgetIcon> m_icon_lineage_currency;
    // The panel is loaded by this id on demand, when a lineage that was never unlocked comes on
    // screen.
    Trel::ResourceID m_resource_id_widget_lineage_locked;

    // At run time
    Engine::Vec2 m_offset_main{0}, m_offset_festival{0};
    // Optional because it cannot be built without this widget and its callback, which
    // MutexHintBanner() supplies on first use. Go through that method and not the field, which may
    // still be empty.
    std::optional<Mutex> m_mutex_hint_banner;
    // Set when the load has finished and its handle is cleared, so the two do not stand for a
    // panel at the same time. Emptied when the panel is given back.
    Engine::Ref<Trel::WidgetLineageLocked> m_widget_lineage_locked;
    /// The locked panel while it loads; a second refresh meanwhile makes no second one.
    Engine::LoadHandle<Trel::WidgetLineageLocked> m_widget_lineage_locked_handle;
    Trel::LineageType m_lineage_current_unlocked = Trel::LineageType::Invalid;
    // The default holds until on_create replaces it with the A/B variable's value.
    bool m_is_purchase_toggle_enabled = true;
    // While this is Invalid, refresh leaves the tabs, buttons and panel untouched.
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

}  // namespace Trel
