#pragma once

#include "game/economy/lineages/lineage_enums.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/spine/worlds/world_type.h"

namespace Engine {
class KitPanel;
}

namespace Trel {

class BusinessSlot;

/// The second city can be afforded: its investor's bubble, and its tab.
class TutorialLineageUnlock_00 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialLineageUnlock_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void position_interaction() override;
    void revert_interaction() override;
    void on_show_start() override;
    void on_wait_to_enable_input() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    void on_show_lineage_start_listener();

    Node m_interaction_arrow;
    int m_panel_depth = 90;

    Engine::Ref<Engine::KitPanel> m_panel_vorsk_intro, m_panel_tab_bar;
    int m_panel_depth_original_vorsk_intro = 0;
    int m_panel_depth_original_tab_bar = 0;
};

/// The second city's unlock button, once the map shows it; the investor who asks for the city stands in sight beside
/// it, over the shade, as on the step before.
class TutorialLineageUnlock_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialLineageUnlock_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void position_interaction() override;
    void revert_interaction() override;
    void on_wait_to_enable_input() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_tab_clicked_listener(LineageType lineage);
    void on_lineage_unlocked_listener(WorldType world, LineageType lineage);

    int m_panel_depth = 90;
    Engine::Ref<Engine::KitPanel> m_panel_vorsk;
    int m_panel_depth_original_vorsk = 0;
};

/// A business's milestone reward, paid in advisor currency, is ready: its milestone button.
class TutorialCurrencyAdvisor_00 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_business_milestone_changed_listener(BusinessSlot& slot, double change);
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_business_milestone_claimed_listener(BusinessSlot& slot, int index, double amount);

    static inline BusinessSlot* s_business_slot = nullptr;
};

}  // namespace Trel
