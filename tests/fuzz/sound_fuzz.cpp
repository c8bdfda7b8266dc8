#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/data/bytes.h"
#include "engine/core/error.h"

using namespace Engine;

namespace {

/// A device that plays nothing by itself: only `Mixer::mix` moves the voices on.
bool open_mixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer::open();
    Mixer::set_is_suspended(true);
    return Mixer::IsOpen();
}

}  // namespace

/// A sound as a download may bring it: any bytes are read as a .wav file or refused with `FormatError`, and one that is
/// read is converted when first heard and plays to its end, a short one within its length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_is_open = open_mixer();
    if (!s_is_open) std::abort();
    try {
        Samples sound{std::string(as_text({data, size}))};
        const float seconds = sound.Seconds();
        if (!(seconds >= 0) || std::isinf(seconds)) std::abort();
        const Voice voice(sound, 0, false, 1);
        std::vector<std::int16_t> frames(4096);
        Mixer::mix(frames);
        if (seconds < 0.05f) {
            // SDL's resampler may give a frame or two more than the length, never a whole buffer.
            Mixer::mix(frames);
            if (voice.IsSounding()) std::abort();
        }
    } catch (const FormatError&) {
    }
    return 0;
}
