#pragma once

#include <vector>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/text/culture.h"
#include "game/content/resources/resource_id.h"
#include "game/spine/definitions/language_definition.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// Which languages this brand offers, which one is chosen, and how it writes numbers.
class LocalizationManager : public ManagerScriptable<LocalizationManager> {
public:
    using Validator = Engine::Delegate<bool(const LanguageDefinition&)>;

    static constexpr std::string_view SAVE_KEY_LANGUAGE = "UIManager::Language";
    static constexpr std::string_view RESOURCE_PATH = "LocalizationManager";

    static void describe(Engine::TypeInfo<LocalizationManager>& type);
    static Engine::Ref<LocalizationManager> load_manager() { return Data() ? Data() : load_resource(RESOURCE_PATH); }

    /// Loads the texts and chooses the language, the first time.
    void setup() override;
    static bool IsSetup() { return s_is_setup; }

    /// The saved language's id. An id that the table of texts does not know changes nothing.
    static std::string Language();
    static void set_language(const std::string& language_id);

    /// The valid ones, in the asset's order.
    static const std::vector<const LanguageDefinition*>& Languages() { return s_valid_languages; }

    /// A further test of validity: the brand's.
    static void set_language_validator(Validator validator) { s_language_validator = std::move(validator); }

    /// Sorts the languages out again, and chooses anew if the saved one is no longer among them.
    static void refresh_languages(bool force_reload);

    static Engine::SystemLanguage SystemLanguage() { return get_system_language(Language()); }
    static Engine::SystemLanguage get_system_language(std::string_view language_id);
    static std::string get_display_name(std::string_view language_id);

    /// The device's, in upper case; empty when its locale has none.
    static const std::string& CountryCode() { return s_country_code; }

    /// The invariant culture until a language is chosen.
    static const Engine::Culture& FormatProvider() {
        return s_format_provider ? *s_format_provider : Engine::Culture::Invariant();
    }

    /// The downloadable table, if there is one; the handle is invalid while that is not on the device.
    static void preload_assets(std::vector<Engine::AsyncHandle<>>& handles);
    static Engine::LoadHandle<Engine::TextAsset> load_dlc_assset();
    static bool load_override_asset(std::string_view override_asset_name);

private:
    static std::optional<std::string> load_primary_asset(const std::string& path);
    static bool is_valid_language(const LanguageDefinition& definition);
    static const LanguageDefinition* find_language(std::string_view language_id);
    static const LanguageDefinition* get_default_language(Engine::SystemLanguage system_language,
                                                          std::string_view country_code);
    static void load_language();
    static void refresh_culture_info();
    static void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);

    static inline std::vector<const LanguageDefinition*> s_valid_languages;
    static inline Validator s_language_validator;
    static inline std::string s_country_code;
    static inline const Engine::Culture* s_format_provider = nullptr;
    static inline bool s_is_setup = false;

    std::vector<LanguageDefinition> m_languages;
    ResourceID m_dlc_localization_id;
};

}  // namespace Trel
