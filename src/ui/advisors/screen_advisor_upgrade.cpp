/*
 * Shows the result of an advisor upgrade: fills the card, perk icons and both power labels, then
 * plays the intro clip. Events in the animation start the idle clip and allow the screen to be
 * closed. On confirmation the source it was shown with decides which popup is to return, and that
 * popup opens only after the event that reports this screen's dismissal.
 */
#include "ui/advisors/screen_advisor_upgrade.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/ui_helper_trel.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/map/city/widget_business_texture.h"

namespace Trel {

namespace {

void set_active(const UIBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

}  // namespace

void ScreenAdvisorUpgrade::describe(Engine::TypeInfo<ScreenAdvisorUpgrade>& type) {
    type.base<ScreenBase>()
        .field("m_animation", &ScreenAdvisorUpgrade::m_animation)
        .field("m_animation_clip_intro", &ScreenAdvisorUpgrade::m_animation_clip_intro)
        .field("m_animation_clip_idle", &ScreenAdvisorUpgrade::m_animation_clip_idle)
        .field("m_display_business", &ScreenAdvisorUpgrade::m_display_business)
        .field("m_display_non_business", &ScreenAdvisorUpgrade::m_display_non_business)
        .field("m_icon_perk_type", &ScreenAdvisorUpgrade::m_icon_perk_type)
        .field("m_icon_perk_target_type", &ScreenAdvisorUpgrade::m_icon_perk_target_type)
        .field("m_label_perk_power_next", &ScreenAdvisorUpgrade::m_label_perk_power_next)
        .field("m_label_perk_power_previous", &ScreenAdvisorUpgrade::m_label_perk_power_previous)
        .field("m_label_perk_target", &ScreenAdvisorUpgrade::m_label_perk_target)
        .field("m_label_perk_type", &ScreenAdvisorUpgrade::m_label_perk_type)
        .field("m_popup_advisor_info", &ScreenAdvisorUpgrade::m_popup_advisor_info)
        .field("m_popup_business_info", &ScreenAdvisorUpgrade::m_popup_business_info)
        .field("m_widget_advisor", &ScreenAdvisorUpgrade::m_widget_advisor)
        .field("m_widget_business_texture", &ScreenAdvisorUpgrade::m_widget_business_texture)
        .method("on_animation_can_dismiss_screen", &ScreenAdvisorUpgrade::on_animation_can_dismiss_screen)
        .method("on_animation_play_idle", &ScreenAdvisorUpgrade::on_animation_play_idle)
        .method("on_confirm_click", &ScreenAdvisorUpgrade::on_confirm_click);
}

void ScreenAdvisorUpgrade::show(const Args& args) {
    // The advisor alone is not enough: the source must follow it, because on_confirm_click uses it
    // to find the way back.
    if (args.size() <= 1) return;
    const auto advisor = args.find<Engine::Ref<Trel::Advisor>>();
    invoke_show(advisor ? advisor->get() : nullptr, args);
}

void ScreenAdvisorUpgrade::invoke_show(Trel::Advisor* advisor, const Args& args) {
    // Set before the base shows the screen, as on_show_start reads it to fill everything.
    m_advisor = advisor;
    ScreenBase::show(args);
}

void ScreenAdvisorUpgrade::on_show_start() {
    ScreenBase::on_show_start();
    // Reset for each showing, before the check for an advisor, so that a permission left from the
    // last upgrade can't let a tap skip the intro.
    m_can_dismiss_screen = false;
    if (!m_advisor) return;
    const Trel::Advisor& advisor = *m_advisor;
    // Source::Invalid leaves the card's own source unchanged, and false keeps the normal choice of
    // portrait colour. The task isn't waited for, so the intro can begin while images still load.
    if (m_widget_advisor) (void)m_widget_advisor->populate_async(m_advisor, false, Source::Invalid);

    std::string target_name;
    const bool is_business = advisor.IsBusinessAdvisor();
    // Exactly one of the two layouts is on: a business advisor shows its business's picture,
    // another one the icon of its perk's target.
    set_active(m_display_non_business, !is_business);
    set_active(m_display_business, is_business);
    if (is_business) {
        if (m_widget_business_texture) m_widget_business_texture->render_business_texture(advisor.BusinessID());
        // A business advisor's target is named by its slot, any other by its list of target types.
        target_name = Perk::get_display_name(advisor.WorldType(), advisor.BusinessSlotID());
    } else {
        target_name = Perk::get_display_name(advisor.WorldType(), advisor.PerkTargetTypes());
        if (m_icon_perk_target_type)
            (void)UIHelperTrel::set_perk_target_sprite_async({m_icon_perk_target_type}, advisor.WorldType(),
                                                             advisor.PerkType(), advisor.PerkTargetTypes(),
                                                             CancellationSourceDisable().token());
    }
    if (m_icon_perk_type) UIHelperTrel::set_perk_type_sprite({m_icon_perk_type}, advisor);

    // The upgrade has already happened when this screen appears, so the advisor's present perk is
    // the "next" value. After a step from level 4 to 5, this label shows level 5 and the one below
    // level 4.
    UIHelper::set_value(m_label_perk_power_next, advisor.Perk().PowerDisplayValue());
    UIHelper::set_value(m_label_perk_power_previous, advisor.PerkPreviousLevel().PowerDisplayValue());
    UIHelper::set_value(m_label_perk_target, target_name);
    UIHelper::set_value(m_label_perk_type, Perk::get_display_name(advisor.PerkType()));
    AnimationHelper::play(m_animation, m_animation_clip_intro);
}

void ScreenAdvisorUpgrade::on_animation_play_idle() {
    AnimationHelper::play(m_animation, m_animation_clip_idle);
}

void ScreenAdvisorUpgrade::on_confirm_click() {
    // Taps are ignored until the animation has given permission. The second test stops a repeated
    // tap during the dismissal from subscribing the listener again.
    if (!m_can_dismiss_screen || IsDismissInProgress()) return;
    // Cleared first, so that a source without a matching branch closes the screen and opens
    // nothing, not the popup of an earlier upgrade.
    m_popup_to_return_to = {};
    m_popup_args = {};
    const Source source = ShowSource();
    if (source == Source::PopupBusinessInfoUpgrade) {
        const auto& businesses = BusinessManager::CurrentWorldSpecific();
        // Without a manager, an advisor or a slot there is nothing to show, and the popup ID stays
        // null.
        BusinessSlot* slot = businesses && m_advisor ? businesses->get_slot(m_advisor->BusinessSlotID()) : nullptr;
        if (slot) {
            m_popup_to_return_to = m_popup_business_info;
            m_popup_args = {slot, Source::PopupAdvisorUpgradeConfirm};
        }
    } else if (source == Source::PopupAdvisorInfoUpgrade) {
        m_popup_to_return_to = m_popup_advisor_info;
        // The advisor and a source, the pair that PopupAdvisorInfo::show requires.
        m_popup_args = {m_advisor, Source::PopupAdvisorUpgradeConfirm};
    }
    // The screen below comes back when this one has gone, and its return closes every popup: so the popup opens
    // only then.
    if (!m_popup_to_return_to.IsNull())
        ScreenBase::on_screen_dismiss_event.subscribe(this, &ScreenAdvisorUpgrade::on_screen_dismiss_listener);
    // Comes after the subscription, so that the event can't be raised before the listener is
    // there.
    dismiss(Source::Invalid);
}

void ScreenAdvisorUpgrade::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    // The event is shared by all screens, so dismissals of others are passed over and the
    // subscription stays until this one's arrives.
    if (screen != this) return;
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &ScreenAdvisorUpgrade::on_screen_dismiss_listener);
    // Both fields are emptied before the popup opens, so nothing of this return is left for the
    // next one.
    const PopupID popup = std::exchange(m_popup_to_return_to, {});
    PopupManager::show(popup, std::exchange(m_popup_args, {}));
}

}  // namespace Trel
