/*
 * Shows a welcome text with the current rank's city and plays the banner's tweens on every show,
 * at a speed applied when the widget is created.
 */
#include "ui/progression/rankup/widget_welcome_to_lineage.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/motion/tween_controller.h"
#include "ui/hud/motion/tweeners.h"
#include "ui/progression/rankup/screen_prestige.h"

namespace Trel {

void WidgetWelcomeToLineage::describe(Engine::TypeInfo<WidgetWelcomeToLineage>& type) {
    type.base<WidgetBase>()
        .field("m_label_city", &WidgetWelcomeToLineage::m_label_city)
        .field("m_tween_controller", &WidgetWelcomeToLineage::m_tween_controller);
}

void WidgetWelcomeToLineage::on_create() {
    WidgetBase::on_create();
    // The variable is read once, so a later change does not reach a banner that already exists.
    TweenSpeedModifier::apply_speed(Owner(), Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_CLOUDS->Value());
}

void WidgetWelcomeToLineage::on_show_start() {
    WidgetBase::on_show_start();
    const int rank = PlayerRankManager::get_rank(WorldManager::CurrentWorld());
    // The text is set before the tweens start, so the banner never moves with the previous city's
    // name.
    UIHelper::set_loc({m_label_city}, "PHRASE_WELCOME_TO", RankUpSequence::get_city_name(rank));
    if (m_tween_controller) m_tween_controller->play();
}

}  // namespace Trel
