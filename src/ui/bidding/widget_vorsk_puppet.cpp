/*
 * Plays and stops the puppet's one animation and tints its sprites.
 */
#include "ui/bidding/widget_vorsk_puppet.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/hud/motion/animation_helper.h"

namespace Trel {

void WidgetVorskPuppet::describe(Engine::TypeInfo<WidgetVorskPuppet>& type) {
    type.base<Engine::Component>().field("m_animation", &WidgetVorskPuppet::m_animation);
}

void WidgetVorskPuppet::play_animation() {
    AnimationHelper::play(m_animation);
}

void WidgetVorskPuppet::stop_animation() {
    AnimationHelper::stop(m_animation);
}

void WidgetVorskPuppet::set_color(Engine::Color color) {
    // The sprites are looked up at each call, so one added since the last tint is coloured too, at
    // the cost of a search through the children.
    UIHelper::set_color(Owner().get_components_in_children<Engine::KitSprite>(true), color);
}

}  // namespace Trel
