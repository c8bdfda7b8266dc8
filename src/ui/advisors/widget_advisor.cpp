/*
 * Draws one advisor as a card and handles taps on it. A fill stores the advisor, lets refresh set
 * whatever depends on its state, then loads images and the upgrade effect as tasks joined into
 * one. Level changes run refresh alone. Offers are laid over a finished fill, so they must be
 * applied after it, and a card without an advisor to show becomes hidden or a mystery card. The
 * upgrade effect is pooled and is held either as a pending handle or as an arrived object, which
 * every new fill gives back first.
 */
#include "ui/advisors/widget_advisor.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/currencies/currency_manager.h"
#include "ui/advisors/popup_advisor_info.h"
#include "ui/advisors/screen_advisor_upgrade.h"
#include "ui/advisors/widget_perk.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/ui_helper_trel.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/hud/video/render_queue_modifier.h"
#include "ui/map/city/widget_business_texture.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

namespace {

// Empty entries are skipped, as the groups are filled from the card's layout and may have gaps.
void set_active(const WidgetAdvisor::Nodes& group, bool is_active) {
    for (const auto& node : group) {
        if (node) node->set_active(is_active);
    }
}

// The same for controls, which are switched through the node that owns them.
template <class T>
void set_active(const std::vector<Engine::Ref<T>>& group, bool is_active) {
    for (const auto& item : group) {
        if (item) item->Owner().set_active(is_active);
    }
}

const ScreenID& screen_shop() {
    // Looked up by name on the first call and kept for the rest of the run.
    static const ScreenID id = ScreenID::from_name("ScreenShop");
    return id;
}

}  // namespace

// The upgrade effect

void WidgetAdvisorPortraitUpgradeFX::describe(Engine::TypeInfo<WidgetAdvisorPortraitUpgradeFX>& type) {
    type.base<WidgetBase>().field("m_render_queue_modifiers",
                                  &WidgetAdvisorPortraitUpgradeFX::m_render_queue_modifiers);
}

void WidgetAdvisorPortraitUpgradeFX::set_target(const Engine::Ref<RenderQueueTarget>& render_queue_target) {
    // Pooled effects can move from card to card, so the target has to be set again each time a
    // card takes one.
    for (const auto& modifier : m_render_queue_modifiers) {
        if (modifier) modifier->set_target(render_queue_target);
    }
}

// The card

void WidgetAdvisor::describe(Engine::TypeInfo<WidgetAdvisor>& type) {
    type.base<WidgetBase>()
        .field("m_anchor_hint", &WidgetAdvisor::m_anchor_hint)
        .field("m_ui_source", &WidgetAdvisor::m_ui_source)
        .field("m_display_offer", &WidgetAdvisor::m_display_offer)
        .field("m_label_flavor_text", &WidgetAdvisor::m_label_flavor_text)
        .field("m_label_name", &WidgetAdvisor::m_label_name)
        .field("m_label_offer_amount", &WidgetAdvisor::m_label_offer_amount)
        .field("m_label_rarity", &WidgetAdvisor::m_label_rarity)
        .field("m_attach_point_upgrade_fx", &WidgetAdvisor::m_attach_point_upgrade_fx)
        .field("m_render_queue_target_upgrade_fx", &WidgetAdvisor::m_render_queue_target_upgrade_fx)
        .field("m_display_can_upgrade", &WidgetAdvisor::m_display_can_upgrade)
        .field("m_display_level", &WidgetAdvisor::m_display_level)
        .field("m_display_maxed", &WidgetAdvisor::m_display_maxed)
        .field("m_display_upgrade_available", &WidgetAdvisor::m_display_upgrade_available)
        .field("m_label_advisor_duplicates", &WidgetAdvisor::m_label_advisor_duplicates)
        .field("m_label_level", &WidgetAdvisor::m_label_level)
        .field("m_label_upgrade_progress", &WidgetAdvisor::m_label_upgrade_progress)
        .field("m_label_upgrade_target", &WidgetAdvisor::m_label_upgrade_target)
        .field("m_progress_bar_upgrade", &WidgetAdvisor::m_progress_bar_upgrade)
        .field("m_progress_bar_upgrade_format_localization", &WidgetAdvisor::m_progress_bar_upgrade_format_localization)
        .field("m_tweens_can_upgrade", &WidgetAdvisor::m_tweens_can_upgrade)
        .field("m_color_default", &WidgetAdvisor::m_color_default)
        .field("m_color_not_owned", &WidgetAdvisor::m_color_not_owned)
        .field("m_display_is_locked", &WidgetAdvisor::m_display_is_locked)
        .field("m_display_is_unlocked", &WidgetAdvisor::m_display_is_unlocked)
        .field("m_display_mystery_hide", &WidgetAdvisor::m_display_mystery_hide)
        .field("m_display_mystery_show", &WidgetAdvisor::m_display_mystery_show)
        .field("m_display_not_found", &WidgetAdvisor::m_display_not_found)
        .field("m_display_new", &WidgetAdvisor::m_display_new)
        .field("m_icon_perk", &WidgetAdvisor::m_icon_perk)
        .field("m_icon_perk_target", &WidgetAdvisor::m_icon_perk_target)
        .field("m_widget_business_texture", &WidgetAdvisor::m_widget_business_texture)
        .field("m_widget_perks", &WidgetAdvisor::m_widget_perks)
        .field("m_icon_background", &WidgetAdvisor::m_icon_background)
        .field("m_icon_rarity_frame", &WidgetAdvisor::m_icon_rarity_frame)
        .field("m_icon_portrait", &WidgetAdvisor::m_icon_portrait)
        .field("m_use_portrait_material", &WidgetAdvisor::m_use_portrait_material)
        .method("on_advisor_click", &WidgetAdvisor::on_advisor_click)
        .method("on_shop_click", &WidgetAdvisor::on_shop_click);
}

// An ordinary function, not a coroutine: the advisor, the texts and the visible groups are set
// before it returns, and the returned task covers just the images and the effect. populate_offer
// and populate_pack_offer_async rely on this when they change the card straight after the call.
Engine::Task<> WidgetAdvisor::populate_async(Trel::Advisor* advisor, bool force_default_color, UISource ui_source) {
    const auto token = CancellationSourceDisable().token();
    m_advisor = advisor;
    // Invalid means "keep the present source", the one that later goes to the popup and the shop.
    if (ui_source != UISource::Invalid) m_ui_source = ui_source;
    if (!advisor) {
        Owner().set_active(false);
        return {};
    }
    // An advisor without a portrait is shown as a locked mystery card, which also drops the
    // pointer stored above.
    if (advisor->ResourceIDPortrait().IsNull()) {
        populate_mystery(true);
        return {};
    }

    // Must come before the parts below, because it hides the business picture that they may switch
    // on again.
    refresh();
    const int level = advisor->Level();
    const bool is_available = advisor->IsAvailableForGacha(), is_unlocked = advisor->IsUnlocked();
    const bool can_upgrade = advisor->CanUpgrade();
    const bool is_reachable = is_unlocked || is_available;

    Owner().set_active(true);
    UIHelper::set_value(m_label_name, advisor->DisplayName());
    UIHelper::set_value(m_label_flavor_text, advisor->FlavorText());

    std::vector<Engine::Task<>> tasks;
    const auto frame = ThemeManagerTrel::get_sprite_info_icon(advisor->WorldType(), advisor->SpriteNameRarityFrame());
    UIHelper::set_sprite(m_icon_rarity_frame, frame);
    for (const auto& icon : m_icon_background) {
        if (icon) tasks.push_back(icon->set_texture_async(advisor->ResourceIDBackground()));
    }
    UIHelper::set_value(m_label_rarity, AdvisorEnums::get_rarity_display_name(*advisor));

    // An advisor at level 0 gets the colour for those not owned, unless the caller forces the
    // default: level 0 unforced is m_color_not_owned, level 0 in an offer is m_color_default, and
    // level 1 or more is always the default.
    UIHelper::set_color(m_icon_portrait, force_default_color || level > 0 ? m_color_default : m_color_not_owned);
    for (const auto& icon : m_icon_portrait) {
        if (!icon) continue;
        // The card's own setting chooses between the business portrait material and the plain
        // texture.
        tasks.push_back(m_use_portrait_material
                            ? icon->set_material_async(advisor->ResourceIDPortraitMaterialBusiness())
                            : icon->set_texture_async(advisor->ResourceIDPortrait()));
    }

    // For a locked advisor refresh has hidden the perk icons, so nothing is loaded for them.
    if (is_reachable) {
        // These perks ask for the sprite of PerkType::Invalid in the advisor's world, in place of
        // one for their own type.
        if (PerkEnums::is_perk_type_crate_chance_currency_lineage(advisor->Perk().PerkType())) {
            UIHelperTrel::set_perk_type_sprite(m_icon_perk, advisor->WorldType(), PerkType::Invalid, {});
        } else {
            UIHelperTrel::set_perk_type_sprite(m_icon_perk, *advisor);
        }
        if (advisor->PerkType() == PerkType::BusinessSpeed) {
            // Only an owned business advisor shows its business. The picture is drawn first and
            // then switched on, as refresh left it hidden.
            if (is_unlocked && m_widget_business_texture) {
                m_widget_business_texture->render_business_texture(advisor->BusinessID());
                m_widget_business_texture->Owner().set_active(true);
            }
        } else {
            tasks.push_back(UIHelperTrel::set_perk_target_sprite_async(
                m_icon_perk_target, advisor->WorldType(), advisor->PerkType(), advisor->PerkTargetTypes(), token));
        }
    }

    // An advisor has one perk at a time; further rows are for other views' lists.
    const std::vector<const Perk*> perks{&advisor->Perk()};
    // With three rows and one perk, row 0 is filled and rows 1 and 2 are hidden. The used row is
    // switched on explicitly, because a mystery card hides them all.
    for (std::size_t i = 0; i < m_widget_perks.size(); ++i) {
        const auto& row = m_widget_perks[i];
        if (!row) continue;
        if (i < perks.size()) {
            row->Owner().set_active(true);
            row->populate(*perks[i], advisor->WorldType(), advisor->BusinessSlotID());
        } else {
            row->Owner().set_active(false);
        }
    }

    tasks.push_back(populate_upgrade_fx_async(can_upgrade, token));
    return Engine::when_all(std::move(tasks));
}

// Gives back whatever effect the card holds, then requests a new one if the advisor can be
// upgraded. Called with false it only removes, which is how a pack offer uses it. While it waits,
// m_upgrade_fx_handle marks the request that still counts.
Engine::Task<> WidgetAdvisor::populate_upgrade_fx_async(bool can_upgrade, Engine::CancellationToken token) {
    return_to_pool_upgrade_fx();
    if (!m_attach_point_upgrade_fx || !can_upgrade || !m_advisor) co_return;

    m_upgrade_fx_handle = ResourceManager::create_async<WidgetAdvisorPortraitUpgradeFX>(
        m_advisor->ResourceIDUpgradeFX(), m_attach_point_upgrade_fx);
    // A copy to compare after the wait, since a later fill can replace or clear the member in the
    // meantime.
    const auto handle = m_upgrade_fx_handle;
    if (!handle.IsValid()) co_return;
    const auto fx = co_await handle;
    // A later step took the effect back while it was made (a new fill, or the pack offer's removal), and its arrival
    // goes back to the pool: this step ends without it, but it was not cancelled.
    if (!(handle == m_upgrade_fx_handle)) co_return;
    // The card was disabled while its request still counted, so the effect is given back here. The
    // member is cleared first, so that return_to_pool_upgrade_fx can't return the same handle
    // again, and the exception tells the waiting task that it was cancelled.
    if (token.is_cancelled()) {
        m_upgrade_fx_handle = {};
        ResourceBaseHelper::return_to_pool(handle);
        throw Engine::CancelledError();
    }
    // From here the object stands for the effect and not the handle; holding both would give it
    // back twice.
    m_upgrade_fx = fx;
    m_upgrade_fx_handle = {};
    if (!m_upgrade_fx) co_return;
    m_upgrade_fx->Owner().set_active(true);
    m_upgrade_fx->set_target(m_render_queue_target_upgrade_fx);
}

// Handles both stages, the request under way and the effect that has arrived, and does nothing
// when there is neither. Clearing the handle also tells a waiting populate_upgrade_fx_async that
// its effect is no longer wanted.
void WidgetAdvisor::return_to_pool_upgrade_fx() {
    if (m_upgrade_fx_handle.IsValid()) ResourceBaseHelper::return_to_pool(m_upgrade_fx_handle);
    m_upgrade_fx_handle = {};
    if (m_upgrade_fx) m_upgrade_fx->return_to_pool();
    m_upgrade_fx = nullptr;
}

void WidgetAdvisor::refresh() {
    WidgetBase::refresh();
    // Mystery and hidden cards have no advisor, and keep what the fill gave them.
    if (!m_advisor) return;
    const auto& advisor = *m_advisor;
    const bool is_owned = advisor.IsUnlocked();
    const bool is_reachable = is_owned || advisor.IsAvailableForGacha();
    const bool can_upgrade = advisor.CanUpgrade();
    // True when there are enough duplicates and just the advisor currency is lacking. Such a card
    // shows the upgrade display as well as the "available" one, but its tweens stay still, since
    // those need can_upgrade.
    const bool only_currency_missing = advisor.IsInProgress() && !advisor.IsUpgradeBlockedByAdvisorDuplicates() &&
                                       advisor.IsUpgradeBlockedByCurrencyAdvisor();

    set_active(m_display_mystery_hide, true);
    set_active(m_display_mystery_show, false);
    set_active(m_display_not_found, !is_owned);
    // Three states come from two tests: an owned advisor is neither locked nor "not found", one
    // available from crates is only "not found", and an unreachable one is both.
    set_active(m_display_is_locked, !is_reachable);
    set_active(m_display_is_unlocked, is_owned);
    set_active(m_display_level, is_owned);
    set_active(m_display_can_upgrade, can_upgrade || only_currency_missing);
    set_active(m_display_upgrade_available, only_currency_missing);
    set_active(m_display_maxed, advisor.IsMaxed());
    set_active(m_display_new, advisor.IsNew());
    // Every refresh takes the offer away and brings the level back, so show_offer has to follow
    // it.
    set_active(m_display_offer, false);
    set_active(m_icon_perk, is_reachable);
    set_active(m_icon_perk_target, is_reachable && advisor.PerkType() != PerkType::BusinessSpeed);
    if (m_upgrade_fx) m_upgrade_fx->Owner().set_active(can_upgrade || only_currency_missing);
    if (m_widget_business_texture) m_widget_business_texture->Owner().set_active(false);

    if (can_upgrade) {
        TweenHelper::play(m_tweens_can_upgrade, true, false);
    } else {
        // Cards are reused, so the tweens of an advisor that could be upgraded must be put back to
        // their start.
        TweenHelper::reset(m_tweens_can_upgrade);
    }

    const double held = CurrencyManager::get_amount(advisor.AdvisorDuplicatesCurrencyType());
    UIHelper::set_value(m_label_advisor_duplicates, held, 2, true);
    const auto& cost = advisor.UpgradeCostAdvisorDuplicates();
    // Without a valid cost there is no target to measure against, and the target label, the
    // progress label and the bar are left alone. With 3 duplicates held and a cost of 10, the bar
    // is filled with 3 out of 10.
    if (cost.IsValid()) {
        const double needed = cost.Amount();
        UIHelper::set_value(m_label_upgrade_target, needed, 2, true);
        UIHelper::set_value(m_label_upgrade_progress, Engine::format(ADVISOR_DUPLICATES_PROGRESS_FORMAT, held, needed));
        // No translation is looked up when the card names no key; the bar then gets an empty
        // format.
        const std::string format = m_progress_bar_upgrade_format_localization.empty()
                                       ? std::string()
                                       : Engine::Localization::Get(m_progress_bar_upgrade_format_localization);
        UIHelper::populate(m_progress_bar_upgrade, held, needed, format);
    }
    if (is_owned) UIHelper::set_loc(m_label_level, "LABEL_LEVEL_X", advisor.Level());
}

// Turns the card into one that gives nothing away. Dropping the advisor is what makes it inert:
// level changes no longer match, refresh stops early, offers are ignored and a tap plays the
// locked sound.
void WidgetAdvisor::populate_mystery(bool show_lock) {
    m_advisor = nullptr;
    set_active(m_display_is_locked, show_lock);
    // Everything that tells of an advisor's state goes off, as the card may have shown a real one
    // before.
    for (const auto* group :
         {&m_display_is_unlocked, &m_display_can_upgrade, &m_display_upgrade_available, &m_display_maxed,
          &m_display_new, &m_display_mystery_hide, &m_display_level, &m_display_offer}) {
        set_active(*group, false);
    }
    set_active(m_icon_perk, false);
    set_active(m_icon_perk_target, false);
    set_active(m_display_mystery_show, true);
    UIHelper::set_texture(m_icon_background, nullptr);
    UIHelper::set_color(m_icon_portrait, m_color_default);
    set_active(m_widget_perks, false);
    // Also stops an effect still being made for the earlier advisor from appearing on this card.
    return_to_pool_upgrade_fx();

    // There is no advisor to name a world, so the frame comes from the main one.
    const auto frame =
        ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, std::string(Advisor::SPRITE_NAME_RARITY_FRAME_MYSTERY));
    for (const auto& icon : m_icon_rarity_frame) {
        if (icon) icon->set_sprite(frame);
    }
    for (const auto& icon : m_icon_portrait) {
        if (icon) icon->set_texture(ThemeManagerTrel::TexturePortraitMysteryAdvisor());
    }
    Owner().set_active(true);
}

// Puts the offer's amount in the place of the level. An amount of 0 or less hides both, and a card
// without an advisor is left as it is.
void WidgetAdvisor::show_offer(double amount) {
    if (!m_advisor) return;
    set_active(m_display_level, false);
    set_active(m_display_offer, amount > 0);
    UIHelper::set_loc(m_label_offer_amount, "LABEL_TIMES_MULTIPLIER", amount);
}

void WidgetAdvisor::populate_offer(Trel::Advisor* advisor, double amount, UISource ui_source) {
    // The offer can be laid over at once, since refresh has already run when this call returns;
    // images arrive later and don't touch these groups. The portrait keeps its full colour even if
    // the advisor isn't owned yet.
    populate_async(advisor, true, ui_source);
    show_offer(amount);
}

Engine::Task<> WidgetAdvisor::populate_pack_offer_async(Trel::Advisor* advisor, double amount, UISource ui_source) {
    const auto token = CancellationSourceDisable().token();
    auto fill = populate_async(advisor, true, ui_source);
    // Follows the fill, whose refresh would otherwise switch the offer off again.
    show_offer(amount);
    if (m_advisor) {
        // A pack advertises the advisor, so signs of the player's own progress with it are hidden.
        for (const auto* group :
             {&m_display_can_upgrade, &m_display_is_unlocked, &m_display_new, &m_display_upgrade_available}) {
            set_active(*group, false);
        }
    }
    // The removal is started after the fill, so it also takes back an effect that the fill has
    // just requested. The card is done when both tasks are.
    return Engine::when_all({std::move(fill), populate_upgrade_fx_async(false, token)});
}

void WidgetAdvisor::on_advisor_click() {
    // On a reward's card or in a crate's summary the card is part of the reveal, which a tap anywhere moves on: the
    // tap is the reveal's, and opens no popup over it.
    if (const auto reveal = get_ui_base<ScreenRewards>()) return reveal->on_next_click();
    // Mystery cards and advisors that can't be obtained yet answer with the locked sound and no
    // popup.
    if (!m_advisor || !(m_advisor->IsUnlocked() || m_advisor->IsAvailableForGacha())) {
        SoundManager::play_sound(SoundType::UIButtonLocked);
        return;
    }
    // On the upgrade screen the card is part of the display, and that screen opens the popup
    // itself when it closes.
    if (ScreenManager::get_active().as<ScreenAdvisorUpgrade>()) return;
    // Opening the details counts as having seen the advisor. The marker is hidden directly, so no
    // full refresh is needed.
    if (m_advisor->IsNew()) {
        m_advisor->set_is_new(false);
        set_active(m_display_new, false);
    }
    PopupManager::show<PopupAdvisorInfo>({m_advisor, m_ui_source});
}

void WidgetAdvisor::on_shop_click() {
    const auto ui_base = get_ui_base();
    // The view that holds the card is closed first, unless it is the shop itself, which would
    // otherwise be dismissed just before being shown.
    if (ui_base && ui_base->ResourceFilePath() != screen_shop().FilePath()) ui_base->dismiss(UISource::Invalid);
    ScreenManager::show(screen_shop(), {m_ui_source});
}

void WidgetAdvisor::add_listeners() {
    WidgetBase::add_listeners();
    // One event serves all advisors, so each card hears every level change and the listener picks
    // out its own. It must be paired with the unsubscription below, or the event would go on
    // calling a card that has stopped listening.
    Trel::Advisor::on_advisor_level_changed_event.subscribe(this, &WidgetAdvisor::on_advisor_level_changed_listener);
}

void WidgetAdvisor::remove_listeners() {
    WidgetBase::remove_listeners();
    Trel::Advisor::on_advisor_level_changed_event.unsubscribe(this, &WidgetAdvisor::on_advisor_level_changed_listener);
}

void WidgetAdvisor::on_advisor_level_changed_listener(Trel::Advisor& advisor) {
    // Compared by address, so a card whose advisor is null never matches. Only the state is
    // refreshed; images aren't loaded again.
    if (&advisor == m_advisor) refresh();
}

}  // namespace Trel
