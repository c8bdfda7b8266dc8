/*
 * Describes the fields that definitions share and supplies default names and sort keys, which
 * derived rows can override.
 */
#include "game/spine/definitions/definition_base.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/text/string_cache.h"

namespace Trel {

void DefinitionBase::describe(Engine::TypeInfo<DefinitionBase>& type) {
    type.field("m_unique_id", &DefinitionBase::m_unique_id)
        .field("m_editor_display_name", &DefinitionBase::m_editor_display_name)
        .field("SortOrder", &DefinitionBase::m_sort_order);
}

const std::string& DefinitionBase::ClassName() const {
    // The class is polymorphic, so typeid gives the derived type of the row.
    return StringCache::get_string(typeid(*this));
}

std::string DefinitionBase::DisplayName() const {
    return std::string(StringCache::ERROR_TODO);
}

int DefinitionBase::sort_int(SortType sort_type) const {
    // Calls the virtual SortOrder, so an override counts. EnumValue gets 0, which makes plain
    // definitions tie under that sort.
    return sort_type == SortType::SortOrder ? SortOrder() : 0;
}

std::string DefinitionBase::sort_string(SortType sort_type) const {
    if (sort_type == SortType::DisplayName) return DisplayName();
    return sort_type == SortType::UniqueID ? m_unique_id : "";
}

}  // namespace Trel
