/*
 * Resolves a key and its parameters to a text and hands it to the label or sprite on the same
 * object. OnLocalize is the common path: it rebuilds the parameters, looks the key up in
 * Localization and passes the result to set_value. It runs at the start, at each later enabling,
 * and when the shared cache is announced as changed.
 */
#include "engine/kit/kit_localize.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"

namespace Engine {

// The method has to stay registered as "OnLocalize": Localization broadcasts that name from the
// scene's roots when the language changes.
void KitLocalize::describe(TypeInfo<KitLocalize>& type) {
    type.base<Component>()
        .field("key", &KitLocalize::key)
        .field("m_params", &KitLocalize::m_params)
        .field("m_params_key", &KitLocalize::m_params_key)
        .field("m_params_enum", &KitLocalize::m_params_enum)
        .method("OnLocalize", &KitLocalize::OnLocalize);
}

void KitLocalize::on_start() {
    // Only numbered parameters read s_cache, so an object without them need not hear of its
    // changes.
    if (!m_params_enum.empty()) {
        on_localization_cache_changed_event.subscribe(this, &KitLocalize::on_localization_cache_changed_listener);
    }
    mStarted = true;
    OnLocalize();
}

void KitLocalize::on_enable() {
    // An enabling before on_start is left to on_start, so the text is not set twice.
    if (mStarted) OnLocalize();
}

void KitLocalize::on_destroy() {
    on_localization_cache_changed_event.unsubscribe(this, &KitLocalize::on_localization_cache_changed_listener);
}

void KitLocalize::on_localization_cache_changed_listener() {
    OnLocalize();
}

void KitLocalize::OnLocalize() {
    if (key.empty()) return;
    // Parameters that are keys change with the language too.
    build_params();
    if (!m_params_cached.empty()) return set_value(Localization::Format(key, std::as_const(m_params_cached)));
    const std::string text = Localization::Get(key);
    // Without parameters a text such as "Level {0}" shows as "Level ".
    set_value(text.ends_with("{0}") ? replace_all(text, "{0}", "") : text);
}

void KitLocalize::build_params() {
    m_params_cached.resize(std::max({m_params.size(), m_params_key.size(), m_params_enum.size()}));
    for (std::size_t index = 0; index < m_params_cached.size(); ++index) m_params_cached[index] = resolve_param(index);
}

std::string KitLocalize::resolve_param(std::size_t index) const {
    // A plain text wins over a key, and a key over a cache number; an index past the end of
    // m_params_enum reads entry 0.
    if (index < m_params.size() && !m_params[index].empty()) return m_params[index];
    if (index < m_params_key.size() && !m_params_key[index].empty()) return Localization::Get(m_params_key[index]);
    const auto entry = s_cache.find(LocalizationCacheType{index < m_params_enum.size() ? m_params_enum[index] : 0});
    return entry == s_cache.end() ? "" : entry->second;
}

void KitLocalize::set_value(const std::string& text) {
    if (text.empty()) return;
    if (const auto label = Owner().get_component<KitLabel>()) {
        const auto input = Owner().get_component_in_parent<KitInput>();
        return input && input->Label() == label ? input->set_default_text(text) : label->set_text(text);
    }
    if (const auto sprite = Owner().get_component<KitSprite>()) {
        const auto button = Owner().get_component_in_parent<KitButton>();
        if (button && button->TweenTarget() == &Owner()) button->set_normal_sprite(text);
        sprite->set_sprite_name(text);
        sprite->make_pixel_perfect();
    }
}

}  // namespace Engine
