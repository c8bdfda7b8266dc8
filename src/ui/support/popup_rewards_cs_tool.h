#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/resources/resource_id.h"
#include "game/economy/rewards/reward_base.h"
#include "game/messaging/support/customer_support_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitLayout;
}

namespace Trel {

class RewardBase;
class WidgetAdvisor;
class WidgetIcon;

/// One reward of a gift: its icon or advisor card and its amount.
class WidgetRewardCSTool : public WidgetBase {
public:
    static constexpr std::string_view SPRITE_NAME_ICON_FESTIVAL_CS_TOOL = "IconFestival_CSTool";
    static constexpr std::string_view SPRITE_NAME_ICON_SHOP = "IconShop";

    static void describe(Engine::TypeInfo<WidgetRewardCSTool>& type);

    /// Whether a reward of this kind can be shown.
    static bool is_valid(const std::shared_ptr<RewardBase>& reward);
    Engine::Task<> populate_async(std::shared_ptr<RewardBase> reward);

private:
    Engine::Ref<WidgetIcon> m_icon;
    Label m_label_reward, m_label_rank;
    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    std::shared_ptr<RewardBase> m_reward;
};

/// Shows support's gifts one at a time; each is paid when the server has consumed it, and the reward reveal follows.
class PopupRewardsCSTool : public PopupBase {
public:
    static constexpr std::string_view DEFAULT_MESSAGE = "DESCRIPTION_CS_TOOL_DEFAULT_MESSAGE";

    static void describe(Engine::TypeInfo<PopupRewardsCSTool>& type);

    void show(const Args& args) override;
    void refresh() override;
    void on_claim_click();
    void on_packets_consumed_listener();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void clear_widgets();
    void show_loading(bool is_loading);

    Node m_display_loading, m_display_rewards;
    Label m_label_message;
    Engine::Ref<Engine::KitLayout> m_grid;
    Trel::ResourceID m_resource_id_reward;
    CustomerSupportManager::PacketPtr m_packet;
    /// Revealed at the end: the rewards of gifts that the server has consumed and paid.
    std::optional<RewardList> m_rewards;
    std::set<std::string> m_claimed_ids;
    std::vector<Engine::Ref<WidgetRewardCSTool>> m_widgets;
};

}  // namespace Trel
