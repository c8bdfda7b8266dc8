/*
 * Keeps the home screen's state in two layers. The shown lineage, the world, the purchase amount,
 * the parent node and the resource ids are class statics, so other code can read them and
 * subscribe to the events with no screen in hand. The widgets, the scroll state and the routine
 * slot belong to the instance and are reached through it, as WidgetBusinessSocket does when it
 * looks up a business panel. Populating and making the tab bar run in tasks that take a
 * cancellation token.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/economy/businesses/business_enums.h"
#include "game/economy/lineages/lineage_enums.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
// Named only inside Engine::Ref here, so a declaration is enough; a source file that calls into
// the view has to include its header.
class KitScrollView;
}

namespace Trel {

class BusinessSlot;
class Currency;
class LuckyEventBase;
class RewardBase;
class TutorialBase;
class WidgetBase;
class WidgetBusinessSocket;
class WidgetLineageSocket;
class WidgetLineageTab;
class WidgetLineageTabBar;
class WidgetLineageVorskIntroduction;
class WidgetMapBusinessBase;
class WidgetQuestHUD;
class WidgetWelcomeToLineage;

/// The home screen: one lineage of the current world at a time, its column of businesses in a vertical scroll view,
/// the lineage tab bar, the quest HUD and the investor who introduces the next lineage.
class ScreenMap : public ScreenBase {
public:
    using Lineage = Trel::LineageType;
    using ScrollView = Engine::Ref<Engine::KitScrollView>;

    // The events belong to the class, so a subscriber needs no screen instance and its
    // subscription is not tied to one.
    static inline Engine::Event<> on_business_purchase_type_changed_event;
    // Both arguments have the same type, so the compiler cannot tell a handler that it has mixed
    // them up.
    static inline Engine::Event<Lineage, Lineage> on_lineage_type_changed_event;
    static inline Engine::Event<> on_lineage_vorsk_intro_show;
    /// The error text, empty on success.
    static inline Engine::Event<std::string> on_welcome_to_lineage_finished_event;
    static inline Engine::Event<> on_snap_to_bottom_event;
    static inline Engine::Event<> on_show_lineage_start_event;

    static void describe(Engine::TypeInfo<ScreenMap>& type);

    // What the whole game reads: which lineage of which world is shown, and the purchase amount.

    static Lineage LineageType() { return s_lineage_type; }
    /// A different value raises `on_lineage_type_changed_event`.
    static void set_lineage_type(Lineage lineage);
    // Inside this class the method hides the enum of the same name, so the type has to be written
    // Trel::WorldType; a plain WorldType means this getter.
    static Trel::WorldType WorldType() { return s_world_type; }
    // Invalid until an amount has been set, so a reader that may run early has to allow for that
    // value.
    static Trel::BusinessPurchaseType BusinessPurchaseType() { return s_business_purchase_type; }
    static const std::map<Trel::BusinessPurchaseType, Trel::BusinessPurchaseType>& BUSINESS_PURCHASE_TYPE_TABLE();
    /// The amount a new process starts with: the first session may begin elsewhere than One.
    static Trel::BusinessPurchaseType get_start_business_purchase_type();
    /// One step of the cycle, with the label and the event.
    void on_purchase_type_click();

    // A reference to the static itself: a caller that keeps the reference sees later changes, one
    // that needs today's node has to copy it.
    static const Node& ParentWidgetBusinessMap() { return s_parent_widget_business_map; }
    static const Trel::ResourceID& ResourceIDWidgetMapNewBusinessVenture() {
        return s_resource_id_new_business_venture;
    }
    static const Trel::ResourceID& ResourceIDWidgetBusinessMapEven() { return s_resource_id_business_map_even; }
    static const Trel::ResourceID& ResourceIDWidgetBusinessMapOdd() { return s_resource_id_business_map_odd; }
    static const Trel::ResourceID& ResourceIDWidgetBusinessMapUnavailable() {
        return s_resource_id_business_map_unavailable;
    }
    static const Trel::ResourceID& ResourceIDWidgetTransport() { return s_resource_id_transport; }

    /// The sequence runs at the next show of the map.
    static void show_prestige_sequence();
    static bool IsPrestigeSequenceEnabled();

    ScreenMap();

    // Returns a task: work may still be going on when the call comes back, so a caller that needs
    // the lineage on screen has to await it.
    Engine::Task<> show_lineage(Lineage lineage_type);
    void scroll_to_business(BusinessSlot* business_slot);
    Engine::Ref<WidgetLineageTab> get_lineage_tab(Lineage lineage_type) const;
    Engine::Ref<WidgetBusinessSocket> get_widget_business_socket(const BusinessSlot* business_slot) const;
    // The socket's upgrade routine casts the result to WidgetMapBusiness and ends quietly when
    // that gives null, so another kind of panel is no error there.
    Engine::Ref<WidgetMapBusinessBase> get_widget_map_business(const BusinessSlot* business_slot) const;
    bool show_vorsk_intro(Lineage lineage);
    /// While the investor bubble shows.
    Lineage IntroLineage() const;
    Node TransformMap() const;

    // As with WorldType, the getter takes the widget's class name inside ScreenMap; that is why
    // the members below spell out Trel:: for the types that share a name with a getter.
    const Engine::Ref<Trel::WidgetLineageTabBar>& WidgetLineageTabBar() const { return m_widget_lineage_tab_bar; }
    const Engine::Ref<Trel::WidgetLineageVorskIntroduction>& WidgetLineageVorskIntroduction() const {
        return m_widget_lineage_vorsk_intro;
    }
    const Engine::Ref<Trel::WidgetQuestHUD>& WidgetQuestHUD() const { return m_widget_quest_hud; }
    // Typed as the base widget, so a caller that needs more than WidgetBase offers has to cast.
    const Engine::Ref<WidgetBase>& WidgetLuckyEventHUD() const { return m_widget_lucky_event_hud; }
    const Engine::Ref<WidgetLineageSocket>& WidgetLineageSocketColumn() const { return m_widget_lineage_socket; }
    // ScrollView is an alias for an Engine::Ref, so this hands out the handle and not the view.
    const ScrollView& ScrollViewMap() const { return m_scroll_view; }

    bool navigate_backwards() override;

    // Scrolling and the prestige sequence

    bool IsIdle() const override;
    void scroll_to_top(bool instant);
    void scroll_to_bottom(bool instant);
    void refresh_scroll_bounds();
    void refresh_scroll_offset();
    bool apply_auto_scroll();
    // Reads nothing but the slot: whatever ends the routine must also empty m_prestige_routine, or
    // the sequence goes on counting as running.
    bool IsPrestigeRunning() const { return static_cast<bool>(m_prestige_routine); }

    // Overridden together with on_stop_all_coroutines because this class keeps a routine slot of
    // its own, which the base class cannot know.
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void toggle_additional_input(bool is_available) override;
    void on_disable() override;

private:
    // The token is taken by value on purpose to note: a coroutine copies such a parameter into its
    // frame, where it outlives the waits, while a reference could dangle after the first one.
    Engine::Task<> on_show_start_async(Engine::CancellationToken cancel_token);
    Engine::Task<> populate_async(Engine::CancellationToken cancel_token);
    Engine::Task<> create_tab_bar_async(Engine::CancellationToken cancel_token);
    Trel::ResourceID get_tab_bar_resource_id(int num_lineages) const;
    int FestivalOffset() const;
    bool try_show_vorsk_intro();
    bool IsVorskIntroActive() const;
    bool IsVorskIntroShowing() const;
    void dismiss_vorsk_intro();
    void return_lucky_event_hud();
    Engine::Task<> show_lucky_event();
    void set_quest_hud_active(bool is_active);
    void on_rank_change();
    void relabel_purchase_type();
    Engine::Routine prestige_routine();
    void end_prestige_requests();
    void release_prestige_input();
    void stop_prestige();

    // The source is a string_view and does not own its text; copy it if it has to last beyond the
    // call.
    void on_currency_business_change_listener(Currency& currency, double delta, std::string_view source);
    void on_currency_lineage_change_listener(Currency& currency, double delta, std::string_view source);
    void on_business_unlocked_listener(BusinessSlot& slot);
    void on_business_unlock_available_listener(BusinessSlot& slot);
    void on_lineage_unlocked_listener(Trel::WorldType world, Lineage lineage);
    void on_player_rank_changed_listener(Trel::WorldType world, int previous, int rank,
                                         std::vector<std::shared_ptr<RewardBase>> rewards);
    void on_tutorial_dismiss_listener(const Engine::Ref<TutorialBase>& tutorial);
    void on_tutorial_show_listener(const Engine::Ref<TutorialBase>& tutorial);
    void on_widget_map_new_business_venture_shown_listener();
    void on_tab_clicked_listener(Lineage lineage);
    void on_purchase_type_click_listener();
    void on_world_changed_listener(Trel::WorldType world);
    // The shared_ptr by value keeps the event alive for as long as the handler runs, even if the
    // sender drops its own.
    void on_lucky_event_available_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    void on_lucky_event_activated_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    void on_lucky_event_expired_listener(std::shared_ptr<LuckyEventBase> lucky_event);
    void on_language_changed_listener();
    void on_anchors_changed_listener();

    // Being static, these values outlast a screen instance: a new one finds what the last one
    // left, and Invalid stands only until the first write.
    static inline Lineage s_lineage_type = Lineage::Invalid;
    static inline Trel::WorldType s_world_type = Trel::WorldType::Invalid;
    static inline Trel::BusinessPurchaseType s_business_purchase_type = Trel::BusinessPurchaseType::Invalid;
    // Static, so the request can be made while no map exists and waits for the next show.
    static inline bool s_show_prestige_sequence = false;
    static inline Node s_parent_widget_business_map;
    // Class-wide counterparts of five template members below, for code that has no screen to ask.
    // They are empty ids until something fills them.
    static inline Trel::ResourceID s_resource_id_new_business_venture, s_resource_id_business_map_even,
        s_resource_id_business_map_odd, s_resource_id_business_map_unavailable, s_resource_id_transport;

    // From the template
    Engine::Ref<WidgetLineageSocket> m_widget_lineage_socket;
    ScrollView m_scroll_view;
    Node m_transform_offset;
    Engine::Ref<Trel::WidgetLineageVorskIntroduction> m_widget_lineage_vorsk_intro;
    Engine::Ref<Trel::WidgetQuestHUD> m_widget_quest_hud;
    Node m_anchor_lucky_event;
    Node m_parent_widget_business_map;
    Trel::ResourceID m_resource_id_widget_map_new_business_venture, m_resource_id_widget_business_map_even,
        m_resource_id_widget_business_map_odd, m_resource_id_widget_business_map_unavailable,
        m_resource_id_widget_map_transport;
    // The bars come with the suffixes 02 to 05, and get_tab_bar_resource_id takes the number of
    // lineages; a count outside that range has no id of its own here.
    Trel::ResourceID m_resource_id_widget_lineage_tab_bar_02, m_resource_id_widget_lineage_tab_bar_03,
        m_resource_id_widget_lineage_tab_bar_04, m_resource_id_widget_lineage_tab_bar_05;
    Trel::ResourceID m_resource_id_widget_lucky_event_hud, m_resource_id_widget_lucky_event_hud_festival;
    Trel::ResourceID m_resource_id_widget_prestige_map_reveal;
    Engine::Curve m_prestige_scroll_curve;
    // Stands at 2 unless the template supplies another value.
    float m_prestige_scroll_duration = 2;
    float m_scroll_min_y_offset = 0;

    // At run time
    Engine::Ref<Trel::WidgetLineageTabBar> m_widget_lineage_tab_bar;
    /// The tab bar that a populate is loading, so that a second populate waits for it and makes none of its own.
    Engine::LoadHandle<Trel::WidgetLineageTabBar> m_tab_bar_handle;
    Engine::Ref<WidgetBase> m_widget_lucky_event_hud;
    Engine::LoadHandle<WidgetBase> m_lucky_event_hud_handle;
    Trel::ResourceID m_lucky_event_hud_id;
    Engine::Ref<WidgetWelcomeToLineage> m_widget_welcome_to_lineage;
    std::map<Lineage, bool> m_auto_scroll_applied;
    // Reading a missing lineage with operator[] adds an entry of 0, which looks the same as a real
    // offset of 0; use find or contains where the difference matters.
    std::map<Lineage, float> m_scroll_offsets;
    bool m_has_scroll_offsets = false;
    float m_scroll_map_offset = 0;
    Engine::Vec3 m_transform_offset_origin{0};
    // The one place that tells whether the sequence runs, read by IsPrestigeRunning.
    Slot m_prestige_routine;
    int m_show_lineage_version = 0;
    /// What the running prestige routine has asked of others, to be given back if it is stopped midway.
    bool m_prestige_holds_hud = false, m_prestige_holds_input = false;
};

}  // namespace Trel
