#pragma once

#include <memory>

#include "engine/core/event.h"
#include "game/economy/businesses/business_enums.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/screens/screen_base.h"

namespace Engine {
class Animation;
class AnimationClip;
class KitTexture;
class Texture;
}  // namespace Engine

namespace Trel {

class Advisor;
class Business;
class BusinessSlot;
class BusinessSlotLoadoutPerk;
class TutorialBase;
class RewardAdvisor;
class WidgetBusinessTexture;
class WidgetButtonCost;
class WidgetCurrency;
class WidgetIcon;

/// Where the player picks which of two businesses to build on an empty slot. Opened with the slot.
class ScreenChooseBusiness : public ScreenBase {
public:
    /// One perk of a loadout as three bars, of which the one that fits its size fills.
    struct BusinessPerkBar {
        static void describe(Engine::TypeInfo<BusinessPerkBar>& type);

        Label m_label_name;
        Engine::Ref<Engine::KitSprite> m_sprite_fill_small, m_sprite_fill_medium, m_sprite_fill_large;
    };

    /// One of the two choices.
    struct BusinessOption {
        static void describe(Engine::TypeInfo<BusinessOption>& type);

        Trel::Business* Business = nullptr;
        Trel::Advisor* Advisor = nullptr;
        /// Into the slot's loadouts; -1 until populated.
        int LoadoutIndex = -1;

        Engine::Ref<Engine::AnimationClip> m_clip_outro;
        Engine::Ref<WidgetIcon> m_icon_advisor, m_icon_logo;
        Label m_label_name, m_label_pitch, m_label_debug_advisor_id;
        BusinessPerkBar m_perk_bar_top, m_perk_bar_bottom;
        Engine::Ref<Engine::KitTexture> m_texture_building;
        Engine::Ref<WidgetButtonCost> m_button_cost;
    };

    static constexpr int RANK_ADVISOR_REVEAL = 2;

    static inline Engine::Event<> on_animation_intro_complete_event;

    static void describe(Engine::TypeInfo<ScreenChooseBusiness>& type);

    Trel::BusinessSlot* BusinessSlot() const { return m_business_slot; }
    bool HasSelectedBusiness() const { return m_has_selected_business; }
    Node TransformWidgetButtonCostA() const;
    Node TransformWidgetButtonCostB() const;
    const BusinessOption& OptionA() const { return m_option_a; }
    const BusinessOption& OptionB() const { return m_option_b; }
    int ThresholdMedium() const { return m_threshold_medium; }
    int ThresholdLarge() const { return m_threshold_large; }

    /// Not without a slot among the arguments.
    void show(const Args& args) override;
    /// One tap: skips or plays the next intro clip, or, once bought, dismisses.
    void advance();
    void on_purchase_a();
    void on_purchase_b();
    /// Called by the intro clips' events.
    void on_allow_continue_event();
    /// Never lets the walk back past it.
    bool navigate_backwards() override;

    /// Fills one perk's bars by its raw value against the thresholds.
    static void populate_perk_bar(const BusinessPerkBar& bar, const BusinessSlotLoadoutPerk& perk, int threshold_medium,
                                  int threshold_large);

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_dismiss_start() override;
    void on_stop_all_coroutines() override;

private:
    Engine::Task<> show_async(Args args);
    Engine::Task<bool> populate_async(Trel::BusinessSlot* slot);
    Engine::Task<> populate_option_async(BusinessOption& option, CurrencyDelta cost, BusinessID business_id,
                                         int loadout_index, Engine::Action<> on_purchase);
    void purchase(BusinessOption& option);
    void on_intro_complete();
    void on_press_listener(const Engine::Ref<Engine::SceneObject>& pressed, bool is_pressed);
    void on_tutorial_listener(const Engine::Ref<TutorialBase>& tutorial);
    void refresh_tap_cue();

    Trel::BusinessSlot* m_business_slot = nullptr;
    bool m_is_populating = false;
    bool m_has_selected_business = false;
    int m_threshold_medium = 7;
    int m_threshold_large = 9;
    Engine::Ref<Engine::Animation> m_animation;
    Label m_label_tap;
    std::vector<Engine::Ref<Engine::AnimationClip>> m_clips_intro;
    float m_auto_dismiss_delay = 0.5f;
    BusinessOption m_option_a, m_option_b;
    Engine::Ref<WidgetCurrency> m_widget_currency_lineage;
    Engine::Ref<WidgetBusinessTexture> m_widget_business_texture;
    Engine::Ref<Engine::Texture> m_texture_business;

    int m_clip_index = 0;
    bool m_can_continue = false;
    std::shared_ptr<RewardAdvisor> m_reward_advisor;
    Slot m_wait_for_intro_complete;
    Slot m_wait_to_dismiss_purchase;
};

}  // namespace Trel
