/*
 * Fills and shows an investor's bubble. Both populate_async overloads resolve a name, a text and a
 * portrait and hand them to fill_async, which writes the labels, waits for the texture and then
 * shows the widget. The text comes from the subclass, and whether it is empty decides if the open
 * and close sounds play.
 */
#include "ui/map/investors/widget_vorsk_base.h"

#include "engine/core/reflection/type_info.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

using Engine::Task;

void WidgetVorskBase::describe(Engine::TypeInfo<WidgetVorskBase>& type) {
    type.base<WidgetBase>()
        .field("m_label_name", &WidgetVorskBase::m_label_name)
        .field("m_label_speech_bubble", &WidgetVorskBase::m_label_speech_bubble)
        .field("m_icon_portrait", &WidgetVorskBase::m_icon_portrait)
        .field("m_show_sound_delay", &WidgetVorskBase::m_show_sound_delay)
        .field("m_dismiss_sound_delay", &WidgetVorskBase::m_dismiss_sound_delay)
        .field("m_texture_type", &WidgetVorskBase::m_texture_type);
}

Task<> WidgetVorskBase::populate_async(LineageType lineage) {
    return fill_async(VorskManager::get_vorsk_display_name(lineage), get_speech_bubble_text(lineage),
                      VorskManager::get_vorsk_texture_name(lineage, m_texture_type));
}

// The text is looked up by the investor's lineage, so both overloads share one source of speech.
Task<> WidgetVorskBase::populate_async(VorskID id) {
    // The player has no name of an investor; the portrait is that of the player's own avatar.
    const std::string name = id == VorskID::Player ? std::string() : VorskManager::get_vorsk_display_name(id);
    const Avatar* avatar = id == VorskID::Player ? AvatarManager::AvatarSelected() : nullptr;
    // A player without a selected avatar falls back to the portrait VorskManager gives for that
    // id; otherwise the texture type picks bust or full.
    const Trel::ResourceID portrait = !avatar ? VorskManager::get_vorsk_texture_name(id, m_texture_type)
                                      : m_texture_type == VorskTextureType::Bust ? avatar->ResourceIDBust()
                                                                                 : avatar->ResourceIDFull();
    return fill_async(name, get_speech_bubble_text(VorskEnums::get_lineage(id)), portrait);
}

Task<> WidgetVorskBase::fill_async(std::string name, std::string text, Trel::ResourceID portrait) {
    // Taken before the wait, so a cancellation during the texture load is seen afterwards and the
    // widget is not shown.
    const auto token = CancellationSourceDisable().token();
    UIHelper::set_value(m_label_name, name);
    UIHelper::set_value(m_label_speech_bubble, text);
    // Without an icon or a portrait the load is skipped and the bubble still appears.
    if (m_icon_portrait && !portrait.IsNull()) {
        co_await m_icon_portrait->set_texture_async(portrait);
        if (token.is_cancelled()) co_return;
    }
    show(false);
}

bool WidgetVorskBase::has_speech_text() const {
    return m_label_speech_bubble && !m_label_speech_bubble->Text().empty();
}

// Relies on fill_async having set the label before show; an empty bubble opens silently.
void WidgetVorskBase::on_show_start() {
    WidgetBase::on_show_start();
    if (has_speech_text()) SoundManager::play_sound(SoundType::SpeechBubbleOpen, m_show_sound_delay);
}

void WidgetVorskBase::on_dismiss_start() {
    WidgetBase::on_dismiss_start();
    if (has_speech_text()) SoundManager::play_sound(SoundType::SpeechBubbleClose, m_dismiss_sound_delay);
}

}  // namespace Trel
