/*
 * Makes the `Animation` and `VideoPlayer` components known by type, and the asset kinds of both
 * clips known to `Resources`.
 */
#include "engine/animation/register_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/video_player.h"
#include "engine/assets/resources.h"

namespace Engine {

void register_animation_types() {
    Types::add<Animation, VideoPlayer>();
    Resources::add_kind(AnimationClip::KIND);
    Resources::add_kind(VideoClip::KIND);
}

}  // namespace Engine
