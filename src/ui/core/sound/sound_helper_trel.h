#pragma once

namespace Trel {

/// The sounds that depend on the world or the brand.
class SoundHelperTrel {
public:
    /// The current world's.
    static void play_music_main(bool fade_in, float delay, bool loop);
    static void play_sound_lineage(bool is_available);
    static void play_sound_lucky_event_prompt();
    static void stop_sound_lucky_event_prompt();
};

}  // namespace Trel
