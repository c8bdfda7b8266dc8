/*
 * Hands an object back to its pool; on_pool() runs first, before the object is deactivated and
 * listed.
 */
#include "game/content/resources/resource_base.h"

#include "game/content/resources/resource_manager.h"

namespace Trel {

void ResourceBase::return_to_pool(bool send_to_recycling) {
    if (m_created_from.IsNull()) return;
    on_pool();
    Owner().set_active(false);
    ResourceManager::return_to_pool(this, send_to_recycling);
}

}  // namespace Trel
