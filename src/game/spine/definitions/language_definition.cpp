/*
 * Describes a language's fields, looks up its display name and matches it against country codes.
 */
#include "game/spine/definitions/language_definition.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"

namespace Trel {

void LanguageDefinition::describe(Engine::TypeInfo<LanguageDefinition>& type) {
    // The id gets a second field name here, m_language_id, for the inherited member that the base
    // describes as m_unique_id.
    type.base<DefinitionBase>()
        .field("m_language_id", &LanguageDefinition::m_unique_id)
        .field("m_display_name_key", &LanguageDefinition::m_display_name_key)
        .field("m_system_language", &LanguageDefinition::m_system_language)
        .field("m_country_codes", &LanguageDefinition::m_country_codes)
        .field("m_culture_name", &LanguageDefinition::m_culture_name)
        .field("m_is_editor_only", &LanguageDefinition::m_is_editor_only);
}

std::string LanguageDefinition::DisplayName() const {
    // Looked up at each call; this object keeps only the key.
    return Engine::Localization::Get(m_display_name_key);
}

bool LanguageDefinition::is_relevant_country(std::string_view country_code) const {
    // Codes must match exactly, including case, and an empty list matches no country.
    return std::ranges::find(m_country_codes, country_code) != m_country_codes.end();
}

}  // namespace Trel
