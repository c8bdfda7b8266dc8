/*
 * Adds the audio source type and the audio clip's resource kind to the engine's registries.
 */
#include "engine/audio/register_types.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection/type.h"

namespace Engine {

void register_audio_types() {
    Types::add<AudioSource>();
    Resources::add_kind(AudioClip::KIND);
}

}  // namespace Engine
