/*
 * Derives the key prefix under which an object's state is stored, from the class's base and the
 * object's crumb, and deletes that state by the prefix. A crumb has to be assigned before destroy
 * can work.
 */
#include "game/spine/saving/save_object_base.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

using Ostrik::DebugManager;

void SaveObjectBase::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    // The override wins over the definition's id. With neither, the crumb is empty and
    // cache_save_keys logs an error.
    cache_save_keys(save_crumb_override.empty() && definition ? definition->UniqueID() : save_crumb_override);
}

void SaveObjectBase::destroy() {
    // Without a crumb the prefix may be empty or left from an earlier crumb, and deleting by it
    // could remove keys that are not this object's.
    if (m_save_crumb.empty())
        return DebugManager::log_error("SaveObjectBase: cannot destroy without a valid m_save_crumb");
    SaveSystem::delete_matching_keys(m_save_key_prefix);
}

void SaveObjectBase::cache_save_keys(std::string_view save_crumb) {
    m_save_crumb = save_crumb;
    if (m_save_crumb.empty())
        return DebugManager::log_error("SaveObjectBase: cannot cache save keys with empty m_save_crumb");
    m_save_key_prefix = std::string(SaveKeyBase()) + m_save_crumb;
}

}  // namespace Trel
