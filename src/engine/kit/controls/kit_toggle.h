#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class AudioClip;
class KitTweener;

/// A switch. Of those in one view with the same `group`, one at most is on, and a tap cannot turn it off.
class KitToggle : public KitControl {
public:
    static void describe(TypeInfo<KitToggle>& type);

    bool Value() const { return m_value; }
    /// A change runs `onChange`, after that of the toggle which it turns off.
    void set_value(bool value);

    void on_click() override;

    KitEventDelegate::List onChange;

protected:
    void on_enable() override { show_value(false); }

private:
    void turn_off_group();
    void show_value(bool is_animated);

    bool m_value = false;
    std::string m_group;
    Ref<SceneObject> m_on_look, m_off_look;
    /// At their end while it is on.
    std::vector<Ref<KitTweener>> m_tweens;
    Ref<AudioClip> m_sound;
};

}  // namespace Engine
