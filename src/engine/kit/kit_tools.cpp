/*
 * Plays sounds at the kit's shared volume, and starts or resets whole lists of tweeners, skipping
 * null entries.
 */
#include "engine/kit/kit_tools.h"

#include "engine/audio/audio_clip.h"
#include "engine/kit/tweens/kit_tweener.h"

namespace Engine {

void KitTools::play_sound(const Ref<AudioClip>& clip) {
    // At a volume of 0 or less the clip is not started at all.
    if (clip && s_sound_volume > 0) clip->play_once(s_sound_volume);
}

void KitTools::play_tweens(const std::vector<Ref<KitTweener>>& tweens, bool forward, bool reset) {
    for (const auto& tween : tweens) {
        if (!tween) continue;
        if (forward && reset) tween->reset_to_beginning();
        tween->play(forward);
    }
}

void KitTools::reset_tweens(const std::vector<Ref<KitTweener>>& tweens) {
    for (const auto& tween : tweens) {
        if (!tween) continue;
        tween->reset_to_beginning();
        tween->set_is_enabled(false);
    }
}

}  // namespace Engine
