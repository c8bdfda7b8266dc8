#pragma once

#include <vector>

#include "engine/device/device.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// A language that the player can choose. Its unique id is its column in the table of texts.
class LanguageDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<LanguageDefinition>& type);

    std::string DisplayName() const override;
    Engine::SystemLanguage SystemLanguage() const { return m_system_language; }
    const std::vector<std::string>& CountryCodes() const { return m_country_codes; }
    const std::string& CultureName() const { return m_culture_name; }
    bool IsEditorOnly() const { return m_is_editor_only; }

    bool is_relevant_country(std::string_view country_code) const;

private:
    std::string m_display_name_key;
    Engine::SystemLanguage m_system_language = Engine::SystemLanguage::Unknown;
    std::vector<std::string> m_country_codes;
    std::string m_culture_name;
    bool m_is_editor_only = false;
};

}  // namespace Trel
