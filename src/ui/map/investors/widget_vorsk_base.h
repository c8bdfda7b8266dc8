/*
 * Declares the shared base of speaking investors: a subclass supplies the text, and the base fills
 * the widget and plays its sounds. The texture type is read while populating, so it has to be set
 * before populate_async.
 */
#pragma once

#include "game/events/investors/vorsk_enums.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class WidgetIcon;

/// An investor speaking: portrait, name and a speech bubble, filled by lineage or by investor.
class WidgetVorskBase : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetVorskBase>& type);

    /// The bubble's text for that lineage's investor.
    virtual std::string get_speech_bubble_text(LineageType lineage) = 0;
    // Shows the widget itself once the portrait is loaded.
    virtual Engine::Task<> populate_async(LineageType lineage);
    // An overload declared in a subclass hides both of these unless it is brought back with a
    // using declaration.
    virtual Engine::Task<> populate_async(VorskID id);

    VorskTextureType TextureType() const { return m_texture_type; }
    void set_texture_type(VorskTextureType type) { m_texture_type = type; }
    const Label& LabelSpeechBubble() const { return m_label_speech_bubble; }
    const Label& LabelName() const { return m_label_name; }

protected:
    const Engine::Ref<WidgetIcon>& IconPortrait() const { return m_icon_portrait; }
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Task<> fill_async(std::string name, std::string text, Trel::ResourceID portrait);
    bool has_speech_text() const;

    Label m_label_name;
    Label m_label_speech_bubble;
    Engine::Ref<WidgetIcon> m_icon_portrait;
    // Passed to SoundManager with the sound, apart from the visual tween.
    float m_show_sound_delay = 0;
    float m_dismiss_sound_delay = 0;
    VorskTextureType m_texture_type = VorskTextureType::Full;
};

}  // namespace Trel
