#include "ui/hints/widget_hint_banner.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_widget.h"
#include "framework/foundation/math/random_helper.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hints/widget_hint.h"
#include "ui/hud/flyoffs/flyoffs.h"
#include "ui/map/city/widget_map_transport.h"

namespace Trel {

void WidgetHintBanner::describe(Engine::TypeInfo<WidgetHintBanner>& type) {
    type.base<WidgetBase>()
        .field("m_label_hint_banner", &WidgetHintBanner::m_label_hint_banner)
        .field("m_tween_refresh", &WidgetHintBanner::m_tween_refresh)
        .field("m_display_card", &WidgetHintBanner::m_display_card);
}

bool WidgetHintBanner::IsAvailable() {
    const WorldType world = WorldManager::CurrentWorld();
    if (!TrelSettings::Data() || TrelSettings::HintBannerStrings().empty() || world != WorldType::Main) return false;
    if (PlayerRankManager::get_rank(world) >= HINT_BANNER_RANK_MAX) return false;
    const auto& businesses = BusinessManager::get_world_specific(world);
    const BusinessSlot* slot = businesses ? businesses->get_slot(BusinessSlotID::BusinessSlot00_01) : nullptr;
    return slot && !slot->IsLocked();
}

void WidgetHintBanner::refresh() {
    WidgetBase::refresh();
    const auto& tips = TrelSettings::Data() ? TrelSettings::HintBannerStrings() : std::vector<std::string>{};
    if (tips.empty()) return;
    const int count = static_cast<int>(tips.size());
    if (m_hint_index < 0) {
        m_hint_index = Ostrik::RandomHelper::random(0, count);
    } else {
        TweenHelper::play(m_tween_refresh, true, true);
        m_hint_index = (m_hint_index + 1) % count;
    }
    if (m_label_hint_banner) m_label_hint_banner->set_key(tips[static_cast<std::size_t>(m_hint_index)]);
    wait_to_refresh(TrelSettings::HintBannerDelay());
}

Engine::Ref<Engine::KitWidget> WidgetHintBanner::card_widget() const {
    return m_display_card ? m_display_card->get_component<Engine::KitWidget>() : nullptr;
}

void WidgetHintBanner::on_create() {
    WidgetBase::on_create();
    // The card is see-through as written, and comes back to that.
    const auto card = m_display_card ? m_display_card->get_component<Engine::KitWidget>() : nullptr;
    if (card) m_card_alpha = card->Alpha();
    // Also while the strip is away, so that it knows of an arrow that came meanwhile when it shows again.
    WidgetHint::on_widget_hint_show_event.subscribe(this, &WidgetHintBanner::on_widget_hint_show_listener);
    WidgetHint::on_widget_hint_dismiss_event.subscribe(this, &WidgetHintBanner::on_widget_hint_dismiss_listener);
}

void WidgetHintBanner::on_destroy() {
    WidgetHint::on_widget_hint_show_event.unsubscribe(this, &WidgetHintBanner::on_widget_hint_show_listener);
    WidgetHint::on_widget_hint_dismiss_event.unsubscribe(this, &WidgetHintBanner::on_widget_hint_dismiss_listener);
    WidgetBase::on_destroy();
}

void WidgetHintBanner::on_show_start() {
    if (!IsAvailable()) return dismiss(false);
    // Shown while it still stands (its coming in, or its going, cut short), it keeps its tip; the new showing stopped
    // its timer, which starts again from here. From away, or under a bar that is hidden, its enabling chooses the tip
    // and starts the timer.
    const bool is_standing = Owner().IsActiveInHierarchy() && m_hint_index >= 0;
    // Each showing looks afresh at the arrow that stands there.
    give_way(false, 0);
    WidgetBase::on_show_start();
    if (is_standing) wait_to_refresh(TrelSettings::HintBannerDelay());
}

void WidgetHintBanner::on_late_update() {
    WidgetBase::on_late_update();
    // The arrow bobs and pops in: the strip gives way the first time that any of it comes over the strip, and stays
    // out of its way until it has gone.
    if (m_is_giving_way || !m_hint || !m_display_card || !Owner().IsActiveInHierarchy()) return;
    const auto card = m_display_card->get_component<Engine::KitWidget>();
    if (card && card->ScreenRect().overlaps(m_hint->ScreenRect())) give_way(true);
}

void WidgetHintBanner::give_way(bool is_giving_way, float seconds) {
    if (is_giving_way == m_is_giving_way || !m_display_card) return;
    m_is_giving_way = is_giving_way;
    Engine::tween_to<Engine::TweenAlpha>(*m_display_card, seconds, is_giving_way ? 0.0f : m_card_alpha);
}

void WidgetHintBanner::on_widget_hint_show_listener(const Engine::Ref<WidgetHint>& hint) {
    m_hint = hint;
}

void WidgetHintBanner::on_widget_hint_dismiss_listener(const Engine::Ref<WidgetHint>& hint) {
    if (hint != m_hint) return;
    m_hint = nullptr;
    give_way(false);
}

void WidgetHintBanner::on_enable() {
    WidgetBase::on_enable();
    // What rises over the map keeps off the tip, and where the tip comes or grows onto a text that rises already, that
    // text stops short of it or plays on unseen: for as long as the strip stands, while it fades out included.
    FlyoffVertical::keep_out_of(m_display_card);
    FlyoffVertical::keep_from_under(m_display_card);
}

void WidgetHintBanner::on_disable() {
    WidgetBase::on_disable();
    FlyoffVertical::forget(m_display_card);
}

void WidgetHintBanner::add_listeners() {
    WidgetBase::add_listeners();
    // The loads of the trucks that pass under the tip show above it.
    WidgetMapTransport::keep_out_from_under(card_widget());
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &WidgetHintBanner::on_player_rank_changed_listener);
}

void WidgetHintBanner::remove_listeners() {
    WidgetBase::remove_listeners();
    WidgetMapTransport::forget_cover(card_widget());
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this,
                                                                &WidgetHintBanner::on_player_rank_changed_listener);
}

void WidgetHintBanner::on_player_rank_changed_listener(WorldType, int, int,
                                                       const std::vector<std::shared_ptr<RewardBase>>&) {
    if (!IsAvailable()) dismiss(false);
}

}  // namespace Trel
