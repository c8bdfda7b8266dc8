/*
 * Keeps the theme state in static members, while the authored lists sit in the loaded asset. A
 * caller loads the manager, awaits setup_async, and can then change the theme or look up colours,
 * sprites, textures and resources by element id through static functions. Subclasses can hook into
 * set-up, theme changes and the currency sprite lookup.
 */
#pragma once

#include <map>

#include "engine/core/event.h"
#include "game/content/themes/theme_definitions.h"
#include "game/economy/currencies/currency_type.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The themes, the current one, and what each element shows in them. Every lookup is empty before `setup_async`.
class ThemeManager : public ManagerScriptable<ThemeManager> {
public:
    using Text = std::string_view;
    using Token = Engine::CancellationToken;
    using Definitions = std::vector<const ThemeElementDefinition*>;

    static constexpr Text ASSET_RESOURCE_PATH = "Managers/Theme/ThemeManager";

    // Raised by set_theme with the new name, after the change is stored and on_theme_changed has
    // run. Setting the current theme again raises nothing.
    static inline Engine::Event<std::string> on_theme_changed_event;

    static void describe(Engine::TypeInfo<ThemeManager>& type);
    static Engine::Ref<ThemeManager> load_manager() { return Data() ? Data() : load_resource(ASSET_RESOURCE_PATH); }
    static const Engine::Ref<ThemeManager>& Instance() { return Data(); }

    // On its own this fills the tables without opening the lookups; setup_async calls it and then
    // sets the flag.
    void setup() override;
    virtual Engine::Task<> setup_async(Token token = {});
    static bool IsSetup() { return s_is_setup; }

    std::vector<std::pair<Text, Definitions>> DefinitionGroups() const;
    Definitions AllDefinitions() const;

    /// Empty while there is no manager.
    static std::string Default() { return Data() ? Data()->m_default_theme : ""; }
    static std::string CurrentTheme() { return s_current_theme; }
    // Refers to the live list, which add_theme can grow, so iterators into it may not survive that
    // call.
    static const std::vector<std::string>& Themes() { return s_themes; }
    static bool is_valid_theme(Text theme);
    static void add_theme(const std::string& theme);
    /// An unregistered name changes nothing.
    static void set_theme(const std::string& theme);

    // True for an id of any kind, since the definitions share the base ThemeElementDefinition; the
    // checks below want one of their own kind.
    static bool is_valid_id(Text id) { return find<ThemeElementDefinition>(id); }
    static bool is_valid_color_id(Text id) { return find<ThemeColorDefinition>(id); }
    static bool is_valid_sprite_id(Text id) { return find<ThemeSpriteDefinition>(id); }
    static bool is_valid_texture_id(Text id) { return find<ThemeTextureDefinition>(id); }
    static bool is_valid_resource_id(Text id) { return find<ThemeResourceDefinition>(id); }

    /// Applies every definition of the element to a widget, or to the widget of an object.
    static Engine::Task<> apply_theme_async(std::string id, Engine::Ref<Engine::Object> target, std::string theme,
                                            Token token = {});

    // Each of these asks the element's first definition of its kind.
    static std::optional<Engine::Color> get_color(Text id, Text theme);
    static Engine::Task<SpriteInfo> get_sprite_async(Text id, const std::string& theme, const Token& token = {});
    static Engine::Task<Engine::Ref<Engine::Texture>> get_texture_async(Text id, const std::string& theme,
                                                                        const Token& token = {});
    static ResourceID get_texture__id(Text id, Text theme);
    static ResourceID get_resource_id(Text id, Text theme);

    static Engine::Task<SpriteInfo> get_currency_sprite_async(CurrencyType currency_type, const std::string& theme,
                                                              const Token& token = {});

protected:
    /// A currency without an element of its sprite's name gives that name and no atlas.
    virtual Engine::Task<SpriteInfo> get_currency_sprite_internal(CurrencyType currency_type, std::string theme,
                                                                  Token token);
    // Called for each theme during setup and for later additions, after the name is in Themes.
    virtual void on_theme_added(const std::string& /*theme*/) {}
    virtual void on_theme_changed() {}

private:
    static const Definitions& definitions_of(Text id);

    template <class Kind>
    static const Kind* find(Text id) {
        // The list under an id mixes kinds, so the cast picks the match: asking for a sprite skips
        // a colour stored before it.
        for (const auto* definition : definitions_of(id)) {
            if (const auto* found = dynamic_cast<const Kind*>(definition)) return found;
        }
        return nullptr;
    }

    static inline std::vector<std::string> s_themes;
    // Points into the definition vectors below, which must not change size after setup. The
    // transparent comparison lets a lookup take a string_view without building a string.
    static inline std::map<std::string, Definitions, std::less<>> s_theme_definitions;
    static inline std::string s_current_theme;
    // Set by setup_async and not cleared by a later set-up.
    static inline bool s_is_setup = false;

    std::string m_default_theme = "Default";
    std::vector<std::string> m_themes;
    std::vector<ThemeColorDefinition> m_definitions_color;
    std::vector<ThemeSpriteDefinition> m_definitions_sprite;
    std::vector<ThemeTextureDefinition> m_definitions_texture;
    std::vector<ThemeResourceDefinition> m_definitions_resource;
};

}  // namespace Trel
