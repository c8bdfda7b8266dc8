/*
 * Colours labels by currency in one of two modes: a fixed currency, painted at each enable, or,
 * when its name is empty, the currency that the object's widget reports. `setup` either adds the
 * object's own label to the list or subscribes to the widgets, whose change events lead to
 * `apply_colors`. The colours come from `TrelColors`.
 */
#include "game/content/colors/apply_trel_colors.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/scene/scene_object.h"
#include "game/content/colors/trel_colors.h"

namespace Trel {

void ApplyTrelColors::describe(Engine::TypeInfo<ApplyTrelColors>& type) {
    type.base<Engine::Component>()
        .field("m_currency_type", &ApplyTrelColors::m_currency_type)
        .field("m_is_card", &ApplyTrelColors::m_is_card)
        .field("m_labels", &ApplyTrelColors::m_labels);
}

void ApplyTrelColors::on_create() {
    ValidationBehavior::on_create();
    setup();
}

void ApplyTrelColors::on_enable() {
    ValidationBehavior::on_enable();
    if (!IsAutomaticMode()) paint_labels(m_currency_type);
}

void ApplyTrelColors::setup() {
    // Lets `setup` be called before or after `on_create`; a second pass would subscribe to the
    // widgets twice.
    if (std::exchange(m_is_setup, true)) return;
    if (!IsAutomaticMode()) {
        const auto own = Owner().get_component<Engine::KitLabel>();
        if (own && std::ranges::find(m_labels, own) == m_labels.end()) m_labels.push_back(own);
        return;
    }
    if (const auto widget = Owner().get_component<IApplyTrelColor>()) follow(*widget);
    if (const auto list = Owner().get_component<IApplyTrelColorList>()) {
        // Each part also paints `m_labels`, so the last part with a valid currency decides their
        // colour until one changes.
        for (IApplyTrelColor* part : list->ApplyTrelColors()) follow(Engine::deref(part));
    }
}

void ApplyTrelColors::follow(IApplyTrelColor& component) {
    component.on_currency_type_changed_event.subscribe(this, &ApplyTrelColors::on_currency_type_changed_listener);
    // Painted at once, as the event tells only of later changes.
    apply_colors(component);
}

void ApplyTrelColors::apply_colors(IApplyTrelColor& component) {
    const CurrencyType currency = component.CurrencyType();
    // An invalid currency leaves the present colours in place.
    if (!currency.IsValid()) return;
    component.apply_trel_colors(TrelColors::get_color_label(currency, m_is_card),
                                TrelColors::get_color_label_outline(currency, m_is_card));
    paint_labels(currency);
}

void ApplyTrelColors::paint_labels(CurrencyType currency) {
    for (const auto& label : m_labels) {
        if (!label) continue;
        label->set_color(TrelColors::get_color_label(currency, m_is_card));
        label->set_effect_color(TrelColors::get_color_label_outline(currency, m_is_card));
    }
}

}  // namespace Trel
