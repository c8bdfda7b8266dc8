/*
 * Declares the card that shows one advisor, and the effect that can play behind its portrait. A
 * card holds its advisor as a plain pointer, and a row finds the card again by comparing that
 * pointer. The populate calls that return a task can be awaited, while the plain ones give the
 * caller nothing to wait on. The effect is loaded apart from the card, so it has a handle and a
 * return to the pool of its own.
 */
#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

// These types appear here only behind pointers, references and templates, so declaring them is
// enough. A source file that uses their members must include their headers itself.
class Advisor;
class RenderQueueModifier;
class RenderQueueTarget;
class WidgetBusinessTexture;
class WidgetIcon;
class WidgetPerk;
class WidgetProgressBar;

/// The effect that plays behind the portrait of an advisor who can be upgraded.
class WidgetAdvisorPortraitUpgradeFX : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetAdvisorPortraitUpgradeFX>& type);

    // Returns a view of the widget's own list, so a caller that outlives the effect must copy it.
    const std::vector<Engine::Ref<RenderQueueModifier>>& RenderQueueModifiers() const {
        return m_render_queue_modifiers;
    }
    /// So that it draws in the card's order.
    void set_target(const Engine::Ref<RenderQueueTarget>& render_queue_target);

private:
    std::vector<Engine::Ref<RenderQueueModifier>> m_render_queue_modifiers;
};

/// The one advisor card of the game: in the collection, the popups, the rewards and the shop.
class WidgetAdvisor : public WidgetBase {
public:
    using Nodes = std::vector<Node>;
    using Labels = std::vector<Engine::Ref<Engine::KitLabel>>;
    using Icons = std::vector<Engine::Ref<WidgetIcon>>;

    // The placeholders are filled by position, so 3 and 10 read as "3/10".
    static constexpr std::string_view ADVISOR_DUPLICATES_PROGRESS_FORMAT = "{0}/{1}";

    static void describe(Engine::TypeInfo<WidgetAdvisor>& type);

    // This method hides the class of the same name inside WidgetAdvisor, which is why the type is
    // written Trel::Advisor throughout. It returns null until an advisor is set.
    Trel::Advisor* Advisor() const { return m_advisor; }
    // Stores the pointer and redraws nothing by itself.
    void set_advisor(Trel::Advisor* advisor) { m_advisor = advisor; }
    const Node& AnchorHint() const { return m_anchor_hint; }

    /// Ends once every picture of the card is in. `force_default_color` keeps the portrait in colour at level 0.
    Engine::Task<> populate_async(Trel::Advisor* advisor, bool force_default_color, UISource ui_source);
    void populate_offer(Trel::Advisor* advisor, double amount, UISource ui_source);
    Engine::Task<> populate_pack_offer_async(Trel::Advisor* advisor, double amount, UISource ui_source);
    /// An advisor that cannot be shown yet.
    void populate_mystery(bool show_lock);

    void refresh() override;

    void on_advisor_click();
    void on_shop_click();

protected:
    void add_listeners() override;
    void remove_listeners() override;

private:
    Engine::Task<> populate_upgrade_fx_async(bool can_upgrade, Engine::CancellationToken token);
    void return_to_pool_upgrade_fx();
    void show_offer(double amount);
    void on_advisor_level_changed_listener(Trel::Advisor& advisor);

    Node m_anchor_hint;
    UISource m_ui_source = UISource::Invalid;
    Nodes m_display_offer;
    Labels m_label_flavor_text, m_label_name, m_label_offer_amount, m_label_rarity;
    Node m_attach_point_upgrade_fx;
    Engine::Ref<RenderQueueTarget> m_render_queue_target_upgrade_fx;
    Nodes m_display_can_upgrade, m_display_level, m_display_maxed, m_display_upgrade_available;
    Labels m_label_advisor_duplicates, m_label_level, m_label_upgrade_progress, m_label_upgrade_target;
    std::vector<Engine::Ref<WidgetProgressBar>> m_progress_bar_upgrade;
    std::string m_progress_bar_upgrade_format_localization;
    TweenHelper::List m_tweens_can_upgrade;
    Engine::Color m_color_default{1, 1, 1, 1};
    // Half of each colour channel with alpha left at 1, so the tint darkens a picture without
    // making it transparent.
    Engine::Color m_color_not_owned{0.5f, 0.5f, 0.5f, 1};
    Nodes m_display_is_locked, m_display_is_unlocked, m_display_mystery_hide, m_display_mystery_show,
        m_display_not_found, m_display_new;
    Icons m_icon_perk, m_icon_perk_target;
    Engine::Ref<WidgetBusinessTexture> m_widget_business_texture;
    std::vector<Engine::Ref<WidgetPerk>> m_widget_perks;
    Icons m_icon_background, m_icon_rarity_frame, m_icon_portrait;
    bool m_use_portrait_material = false;

    // Not owned: the advisor must outlive its use by the card.
    Trel::Advisor* m_advisor = nullptr;
    Engine::Ref<WidgetAdvisorPortraitUpgradeFX> m_upgrade_fx;
    Engine::LoadHandle<WidgetAdvisorPortraitUpgradeFX> m_upgrade_fx_handle;
};

}  // namespace Trel
