#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class AudioClip;
class KitTweener;

/// What several controls need: their sounds, and lists of tweeners.
class KitTools {
public:
    /// Of the sounds that the kit itself plays.
    static float SoundVolume() { return s_sound_volume; }
    static void set_sound_volume(float volume) { s_sound_volume = volume; }
    static void play_sound(const Ref<AudioClip>& clip);

    /// Plays even one that stands at its end already. Only a forward play resets.
    static void play_tweens(const std::vector<Ref<KitTweener>>& tweens, bool forward, bool reset);
    /// Back to their beginning, and stopped.
    static void reset_tweens(const std::vector<Ref<KitTweener>>& tweens);

private:
    static inline float s_sound_volume = 1;
};

}  // namespace Engine
