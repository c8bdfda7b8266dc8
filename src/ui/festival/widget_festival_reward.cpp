/*
 * Fills a widget with one festival reward, its icon, name, completion mark and info display, and
 * reports info clicks through an event. populate_async() sets the name and completion state at
 * once, then waits for the sprite, and finally scales the icon and sets the colliders.
 * set_complete() can also be called on its own to play the completion tweens.
 */
#include "ui/festival/widget_festival_reward.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void WidgetFestivalReward::describe(Engine::TypeInfo<WidgetFestivalReward>& type) {
    type.base<WidgetBase>()
        .field("m_icon_reward", &WidgetFestivalReward::m_icon_reward)
        .field("m_label_reward", &WidgetFestivalReward::m_label_reward)
        .field("m_display_complete", &WidgetFestivalReward::m_display_complete)
        .field("m_display_reward_info", &WidgetFestivalReward::m_display_reward_info)
        .field("m_tweens_on_complete", &WidgetFestivalReward::m_tweens_on_complete)
        .field("m_show_crate_names", &WidgetFestivalReward::m_show_crate_names)
        .field("m_use_short_reward_names", &WidgetFestivalReward::m_use_short_reward_names)
        .field("m_crate_info_offset_x", &WidgetFestivalReward::m_crate_info_offset_x)
        .field("m_crate_info_offset_y", &WidgetFestivalReward::m_crate_info_offset_y)
        .method("on_info_click", &WidgetFestivalReward::on_info_click);
}

Engine::Task<> WidgetFestivalReward::populate_async(RewardPtr reward, bool is_input_enabled, bool is_complete,
                                                    std::vector<RewardTypeScale> reward_scales) {
    // Taken before the wait, so cancellation can be checked afterwards without touching a widget
    // that may be gone.
    const auto token = CancellationSourceDestroy().token();
    m_reward = std::move(reward);
    // A null reward hides the whole widget; a later call with a reward shows it again.
    if (!m_reward) {
        Owner().set_active(false);
        co_return;
    }
    Owner().set_active(true);
    const bool is_crate = static_cast<bool>(std::dynamic_pointer_cast<RewardCrate>(m_reward));
    if (m_display_reward_info) m_display_reward_info->set_active(is_input_enabled && is_crate);
    // Instant, so a reward completed earlier appears in its final state without replaying the
    // tweens.
    set_complete(is_complete, true);
    if (m_label_reward) {
        // Crates show a name only when m_show_crate_names is set; other rewards show theirs
        // regardless.
        const bool shows_name = !is_crate || m_show_crate_names;
        m_label_reward->Owner().set_active(shows_name);
        if (shows_name)
            m_label_reward->set_text(m_use_short_reward_names ? m_reward->DisplayNameShort() : m_reward->DisplayName());
    }
    if (m_icon_reward) {
        co_await m_icon_reward->set_sprite_async(m_reward->get_reward_sprite_info_async(token));
        if (token.is_cancelled()) co_return;
        // This one currency takes its icon from the current world's theme, so the sprite just
        // loaded is replaced.
        const auto currency = std::dynamic_pointer_cast<RewardCurrency>(m_reward);
        if (currency && currency->CurrencyType() == CurrencyType::CURRENCY_FESTIVAL_ADVISOR)
            m_icon_reward->set_sprite(
                ThemeManagerTrel::get_sprite_info_common(WorldManager::CurrentWorld(), m_reward->IconUnclaimedLarge()));
        const float scale = RewardTypeScale::find(reward_scales, m_reward->RewardType());
        m_icon_reward->Owner().set_local_scale(Engine::Vec3(scale, scale, 1));
    }
    // With an icon present this runs only after its sprite has loaded, so the colliders keep their
    // earlier state until then.
    for (const auto& collider : Owner().get_components_in_children<Engine::KitCollider>(true)) {
        if (collider) collider->set_is_enabled(is_input_enabled);
    }
}

void WidgetFestivalReward::set_complete(bool is_complete, bool instant) {
    if (m_display_complete) m_display_complete->set_active(is_complete);
    // Going back to incomplete hides the mark but leaves the tweens as they are.
    if (!is_complete) return;
    if (instant) {
        TweenHelper::skip(m_tweens_on_complete);
    } else {
        TweenHelper::play(m_tweens_on_complete, true, true);
    }
}

void WidgetFestivalReward::on_info_click() {
    on_widget_festival_reward_info_click_event.raise(this);
}

}  // namespace Trel
