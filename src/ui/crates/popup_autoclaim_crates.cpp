/*
 * Shows the crates among a set of rewards as a row of icons and passes the whole set on to the
 * rewards screen when the player claims. Loading takes the reward container from the arguments and
 * fills the icons from it. The container is then kept until the claim, which gives it away, so
 * that it can be claimed once per load.
 */
#include "ui/crates/popup_autoclaim_crates.h"

#include "engine/assets/catalogue/operations.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "framework/foundation/scene/component_extensions.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/reward_crate.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

void PopupAutoclaimCrates::describe(Engine::TypeInfo<PopupAutoclaimCrates>& type) {
    type.base<PopupBase>()
        .field("m_grid", &PopupAutoclaimCrates::m_grid)
        .field("m_grid_cell_width_2", &PopupAutoclaimCrates::m_grid_cell_width_2)
        .field("m_grid_cell_width_3", &PopupAutoclaimCrates::m_grid_cell_width_3)
        .method("on_claim_click", &PopupAutoclaimCrates::on_claim_click);
}

Engine::AsyncHandle<> PopupAutoclaimCrates::load_assets_async(const Args& args) {
    m_reward_container = args.get<std::shared_ptr<RewardProgressContainer>>();
    if (!m_reward_container) {
        // Fails before the icons are touched, so they stay as an earlier load left them.
        return Engine::Operations::failed(std::make_exception_ptr(Engine::Error(
            Engine::format("{0} Requires RewardProgressContainer param in order to be shown", Owner().Name()))));
    }
    m_icons_crate = m_grid ? Ostrik::ComponentExtensions::get_sorted_components_in_direct_children<WidgetIcon>(
                                 Engine::Ref<Engine::Component>(m_grid.get()), true)
                           : std::vector<Engine::Ref<WidgetIcon>>{};
    std::vector<std::shared_ptr<RewardCrate>> crates;
    for (const auto& reward : m_reward_container->SubRewards()) {
        // Rewards of other kinds get no icon, but they stay in the container and reach the rewards
        // screen with it.
        if (auto crate = std::dynamic_pointer_cast<RewardCrate>(reward)) crates.push_back(std::move(crate));
    }
    for (std::size_t i = 0; i < m_icons_crate.size(); ++i) {
        const auto& icon = m_icons_crate[i];
        if (!icon) continue;
        // Icons and crates pair up by position: with 4 icons and 2 crates, the last two icons are
        // switched off. Crates beyond the last icon are not shown, yet still claimed.
        const CrateBase* crate = i < crates.size() ? crates[i]->Crate() : nullptr;
        icon->Owner().set_active(crate != nullptr);
        if (!crate) continue;
        const auto sprite = crates[i]->AppliedVideoBonus() ? crate->SpriteClosedVideoBonus() : crate->SpriteClosed();
        icon->set_sprite(ThemeManagerTrel::get_sprite_info_common(crate->WorldType(), sprite));
    }
    // Goes by the number of crates, not of icons: up to 2 take the first width, 3 or more the
    // second.
    if (m_grid) m_grid->set_cell_width(crates.size() > 2 ? m_grid_cell_width_3 : m_grid_cell_width_2);
    return {};
}

void PopupAutoclaimCrates::show(const Args& args) {
    // Without rewards the popup does not open at all; the base class is not even asked.
    if (!args.get<std::shared_ptr<RewardProgressContainer>>()) return;
    PopupBase::show(args);
}

void PopupAutoclaimCrates::on_show_start() {
    PopupBase::on_show_start();
    if (!m_reward_container || m_reward_container->SubRewards().empty()) {
        for (const auto& icon : m_icons_crate) {
            if (icon) icon->Owner().set_active(false);
        }
    } else if (m_grid) {
        // Loading switches icons on and off and changes the cell width, so the cells have to be
        // laid out again.
        m_grid->reposition();
    }
}

bool PopupAutoclaimCrates::navigate_backwards() {
    // Going back claims as well, so the rewards cannot be left behind that way.
    on_claim_click();
    return true;
}

void PopupAutoclaimCrates::on_claim_click() {
    // Keeps a second click from opening the rewards screen twice, during the dismissal by the
    // first check and later by the emptied container.
    if (IsDismissInProgress() || !m_reward_container) return;
    dismiss(Source::Invalid);
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), {std::exchange(m_reward_container, nullptr)});
}

}  // namespace Trel
