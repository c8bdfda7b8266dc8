/*
 * Makes the render components known to the type registry, and textures and materials known as
 * kinds of resource.
 */
#include "engine/render/register_types.h"

#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace Engine {

void register_render_types() {
    Types::add<Atlas, Camera, ParticleSystem, SpriteRenderer>();
    Resources::add_kind(Texture::KIND);
    Resources::add_kind(Material::KIND);
}

}  // namespace Engine
