/*
 * Shows the gifts that customer support has sent, one packet at a time, and reveals the claimed
 * rewards when the popup closes. refresh picks the first pending packet and decides between
 * closing, waiting and showing it; a claim hands the packet to CustomerSupportManager, whose
 * consumed event collects the rewards and calls refresh for the next one. m_packet is the gift on
 * display, m_claimed_ids the claims still waiting for an answer, and m_rewards what the closing
 * reveal will show. Each reward is drawn by a pooled WidgetRewardCSTool.
 */
#include "ui/support/popup_rewards_cs_tool.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_layout.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/economy/rewards/reward_festival.h"
#include "game/economy/rewards/reward_pack.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

// Gives null for a null reward as well as for one of another kind. The pointer is borrowed, so the
// shared pointer must outlive its use.
template <class T>
T* as(const std::shared_ptr<RewardBase>& reward) {
    return dynamic_cast<T*>(reward.get());
}

std::string amount_text(double amount) {
    return StringHelper::build_string(amount, 0, {}, 2, true);
}

/// The icon of a kind of reward that names none itself. A festival shows its own once its content is on disk, and
/// the main world's stand-in before.
std::optional<std::pair<WorldType, std::string_view>> get_icon(const std::shared_ptr<RewardBase>& reward) {
    if (const auto* festival = as<RewardFestival>(reward)) {
        const WorldType world = festival->WorldType();
        if (FestivalManager::is_available_on_disk(world))
            return std::pair(world, ThemeManagerTrel::SPRITE_NAME_ICON_FESTIVAL);
        return std::pair(WorldType::Main, WidgetRewardCSTool::SPRITE_NAME_ICON_FESTIVAL_CS_TOOL);
    }
    if (as<RewardPack>(reward)) return std::pair(WorldType::Main, WidgetRewardCSTool::SPRITE_NAME_ICON_SHOP);
    if (const auto* rank = as<RewardRank>(reward))
        return std::pair(rank->WorldType(), ThemeManagerTrel::SPRITE_NAME_ICON_RANK);
    return std::nullopt;
}

// The reward must not be null, since a kind without an entry in get_icon is asked for its own
// sprite. populate_async returns early on null and so keeps to this.
Engine::Task<SpriteInfo> get_icon_async(const std::shared_ptr<RewardBase>& reward, Engine::CancellationToken token) {
    const auto icon = get_icon(reward);
    if (!icon) return reward->get_reward_sprite_info_async(token);
    return ThemeManagerTrel::get_sprite_info_icon_async(icon->first, std::string(icon->second), token);
}

}  // namespace

void WidgetRewardCSTool::describe(Engine::TypeInfo<WidgetRewardCSTool>& type) {
    type.base<WidgetBase>()
        .field("m_icon", &WidgetRewardCSTool::m_icon)
        .field("m_label_reward", &WidgetRewardCSTool::m_label_reward)
        .field("m_label_rank", &WidgetRewardCSTool::m_label_rank)
        .field("m_widget_advisor", &WidgetRewardCSTool::m_widget_advisor);
}

// Currencies need a sprite name to be drawn. A rank counts only if it would raise the player: at
// rank 5, a reward for rank 6 is valid and one for rank 5 is not. Kinds not named here are
// refused. This decides only what the popup draws; a claimed packet is consumed and revealed with
// its full reward list.
bool WidgetRewardCSTool::is_valid(const std::shared_ptr<RewardBase>& reward) {
    if (!reward) return false;
    if (as<RewardAdvisor>(reward) || as<RewardCrate>(reward) || as<RewardFestival>(reward) || as<RewardPack>(reward))
        return true;
    if (const auto* currency = as<RewardCurrency>(reward))
        return !CurrencyManager::get_sprite_name(currency->CurrencyType()).empty();
    if (const auto* rank = as<RewardRank>(reward)) {
        const auto& ranks = PlayerRankManager::get_world_specific(rank->WorldType());
        return ranks && ranks->Rank() < rank->RankNew();
    }
    return false;
}

// Fills the widget and turns it on at the very end, after the advisor card or icon has loaded. A
// null reward hides it.
Engine::Task<> WidgetRewardCSTool::populate_async(std::shared_ptr<RewardBase> reward) {
    m_reward = std::move(reward);
    if (!m_reward) {
        Owner().set_active(false);
        co_return;
    }
    // Widgets come from a pool and may still show their last reward, so the optional parts go back
    // to a known state before the kind is looked at.
    if (m_label_rank) m_label_rank->Owner().set_active(false);
    if (m_widget_advisor) m_widget_advisor->Owner().set_active(false);
    if (m_icon) m_icon->Owner().set_active(true);
    std::string label;
    if (const auto* advisor = as<RewardAdvisor>(m_reward)) {
        label = m_reward->DisplayNameShort();
        if (m_icon) m_icon->Owner().set_active(false);
        // A reward without an advisor leaves both the card and the icon off, and only the name
        // shows.
        if (m_widget_advisor && advisor->Advisor()) {
            m_widget_advisor->Owner().set_active(true);
            co_await m_widget_advisor->populate_async(advisor->Advisor(), false, UISource::Invalid);
        }
    } else if (as<RewardCrate>(m_reward)) {
        label = Engine::Localization::Format("LABEL_TIMES_MULTIPLIER", amount_text(m_reward->Amount()));
    } else if (as<RewardCurrency>(m_reward)) {
        label = amount_text(m_reward->Amount());
    } else if (const auto* festival = as<RewardFestival>(m_reward)) {
        // A festival reward for the main world has no world name to show, so its label stays
        // empty.
        label = festival->WorldType() == WorldType::Main ? std::string()
                                                         : WorldManager::get_display_name(festival->WorldType());
    } else if (as<RewardRank>(m_reward)) {
        label = m_reward->DisplayName();
        if (m_label_rank) {
            m_label_rank->set_text(m_reward->DisplayNameShort());
            m_label_rank->Owner().set_active(true);
        }
    } else {
        label = m_reward->DisplayName();
    }
    if (m_label_reward) m_label_reward->set_text(label);
    // The advisor branch has turned the icon off, and then no sprite is loaded.
    if (m_icon && m_icon->Owner().IsActiveSelf())
        co_await m_icon->set_sprite_async(get_icon_async(m_reward, CancellationSourceDisable().token()));
    Owner().set_active(true);
}

void PopupRewardsCSTool::describe(Engine::TypeInfo<PopupRewardsCSTool>& type) {
    type.base<PopupBase>()
        .field("m_display_loading", &PopupRewardsCSTool::m_display_loading)
        .field("m_display_rewards", &PopupRewardsCSTool::m_display_rewards)
        .field("m_label_message", &PopupRewardsCSTool::m_label_message)
        .field("m_grid", &PopupRewardsCSTool::m_grid)
        .field("m_resource_id_reward", &PopupRewardsCSTool::m_resource_id_reward)
        .method("on_claim_click", &PopupRewardsCSTool::on_claim_click);
}

// With nothing pending the popup doesn't open at all; refresh would only dismiss it again.
void PopupRewardsCSTool::show(const Args& args) {
    if (CustomerSupportManager::PendingPackets().empty()) return;
    PopupBase::show(args);
}

// The reward list must exist before refresh, because the consumed listener collects only while
// m_rewards holds a value. Claims from an earlier showing are dropped.
void PopupRewardsCSTool::on_show_start() {
    PopupBase::on_show_start();
    m_rewards.emplace();
    m_claimed_ids.clear();
    refresh();
}

void PopupRewardsCSTool::add_listeners() {
    PopupBase::add_listeners();
    CustomerSupportManager::on_packets_consumed_event.subscribe(this,
                                                                &PopupRewardsCSTool::on_packets_consumed_listener);
}

void PopupRewardsCSTool::remove_listeners() {
    PopupBase::remove_listeners();
    CustomerSupportManager::on_packets_consumed_event.unsubscribe(this,
                                                                  &PopupRewardsCSTool::on_packets_consumed_listener);
}

// Input is blocked for as long as the loading display is up. on_dismiss_start enables it again in
// case the popup closes in that state.
void PopupRewardsCSTool::show_loading(bool is_loading) {
    if (is_loading)
        disable_input(&Owner());
    else
        enable_input(&Owner());
    if (m_display_loading) m_display_loading->set_active(is_loading);
    if (m_display_rewards) m_display_rewards->set_active(!is_loading);
}

void PopupRewardsCSTool::clear_widgets() {
    for (const auto& widget : m_widgets)
        if (widget) widget->return_to_pool();
    m_widgets.clear();
}

// Runs on show, after a claim and after each consumed event. No packet closes the popup, a packet
// being consumed shows the loading display, and otherwise the first packet is drawn.
void PopupRewardsCSTool::refresh() {
    const auto& pending = CustomerSupportManager::PendingPackets();
    m_packet = pending.empty() ? nullptr : pending.front();
    if (!m_packet) {
        dismiss(Source::Invalid);
        return;
    }
    if (m_packet->IsConsuming) {
        show_loading(true);
        return;
    }
    if (m_display_rewards) m_display_rewards->set_active(true);
    if (m_display_loading) m_display_loading->set_active(false);
    clear_widgets();
    if (m_label_message)
        m_label_message->set_text(m_packet->Message.empty() ? Engine::Localization::Get(DEFAULT_MESSAGE)
                                                            : m_packet->Message);

    bool is_any_shown = false;
    for (const auto& reward : m_packet->Rewards) {
        if (!WidgetRewardCSTool::is_valid(reward)) continue;
        is_any_shown = true;
        const auto handle = ResourceManager::create_async<WidgetRewardCSTool>(m_resource_id_reward,
                                                                              m_grid ? &m_grid->Owner() : &Owner());
        // The load may finish after the popup has moved on, so the callback keeps the packet it
        // was started for. If that is no longer m_packet, the widget goes straight back to the
        // pool instead of appearing under another gift.
        handle.when_done([this, reward, packet = m_packet](const Engine::LoadHandle<WidgetRewardCSTool>& done) {
            const auto widget = done.Result();
            if (!widget) return;
            if (packet != m_packet) return widget->return_to_pool();
            widget->populate_async(reward);
            m_widgets.push_back(widget);
            if (m_grid) m_grid->reposition();
        });
    }
    // The loads may come later: what decides is whether something will show.
    if (!m_packet->Message.empty() || is_any_shown) {
        show_loading(false);
        if (m_grid) m_grid->reposition();
        return;
    }
    // Nothing to show means nothing to claim: a packet without a message whose only reward is a
    // rank the player already has is consumed at once. Its ID is not put in m_claimed_ids, so the
    // closing reveal leaves it out.
    CustomerSupportManager::consume_packet(m_packet);
    show_loading(true);
}

void PopupRewardsCSTool::on_claim_click() {
    if (!m_packet || m_packet->IsConsuming) return;
    // The ID is noted before the packet is consumed, so that the consumed listener finds it
    // however soon the answer comes. The IsConsuming check above ignores a second click on the
    // same gift.
    m_claimed_ids.insert(m_packet->PacketID);
    CustomerSupportManager::consume_packet(m_packet);
    refresh();
}

// erase returns 1 only for an ID that was claimed here, and removes it, so a packet reported twice
// adds its rewards once. refresh runs in either case to move on to the next gift.
void PopupRewardsCSTool::on_packets_consumed_listener() {
    // Only what the server paid is revealed; a gift it refused or failed is not.
    if (m_rewards)
        for (const auto& packet : CustomerSupportManager::LastHandledPackets())
            if (m_claimed_ids.erase(packet->PacketID))
                m_rewards->insert(m_rewards->end(), packet->Rewards.begin(), packet->Rewards.end());
    refresh();
}

void PopupRewardsCSTool::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    enable_input(&Owner());
    clear_widgets();
    if (m_rewards && !m_rewards->empty()) {
        // Rank rewards for a world other than the current one are left out of the reveal. This can
        // empty the list, hence the second check before the screen opens.
        std::erase_if(*m_rewards, [](const std::shared_ptr<RewardBase>& reward) {
            const auto* rank = dynamic_cast<RewardRank*>(reward.get());
            return rank && rank->WorldType() != WorldManager::CurrentWorld();
        });
        if (!m_rewards->empty()) ScreenManager::show(ScreenID::from_name("ScreenRewards"), {*m_rewards});
    }
    // From here on the consumed listener collects nothing until the popup is shown again.
    m_rewards.reset();
}

}  // namespace Trel
