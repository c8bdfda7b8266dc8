#include "ui/hints/widget_hint_banner.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/math/random_helper.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void WidgetHintBanner::describe(Engine::TypeInfo<WidgetHintBanner>& type) {
    type.base<WidgetBase>()
        .field("m_label_hint_banner", &WidgetHintBanner::m_label_hint_banner)
        .field("m_tween_refresh", &WidgetHintBanner::m_tween_refresh);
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

void WidgetHintBanner::on_show_start() {
    if (IsAvailable()) return WidgetBase::on_show_start();
    dismiss(false);
}

void WidgetHintBanner::add_listeners() {
    WidgetBase::add_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &WidgetHintBanner::on_player_rank_changed_listener);
}

void WidgetHintBanner::remove_listeners() {
    WidgetBase::remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this,
                                                                &WidgetHintBanner::on_player_rank_changed_listener);
}

void WidgetHintBanner::on_player_rank_changed_listener(WorldType, int, int,
                                                       const std::vector<std::shared_ptr<RewardBase>>&) {
    if (!IsAvailable()) dismiss(false);
}

}  // namespace Trel
