/*
 * Turns the lists in the manager's asset into static tables of themes and of definitions by
 * element id, and answers lookups from them. setup fills the tables and setup_async then opens
 * them: until its flag is set, definitions_of gives an empty list. The typed lookups go through
 * find to one definition, which does the theme-specific work. A theme change is stored first, then
 * passed to the subclass hook, then raised as an event.
 */
#include "game/content/themes/theme_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/economy/currencies/currency_manager.h"

namespace Trel {
namespace {

using Engine::Ref;
using Engine::Task;

// The pointers refer into the vector itself, so they stay valid while it lives and is not resized.
template <class Kind>
ThemeManager::Definitions addresses_of(const std::vector<Kind>& definitions) {
    ThemeManager::Definitions addresses;
    for (const Kind& definition : definitions) addresses.push_back(&definition);
    return addresses;
}

}  // namespace

void ThemeManager::describe(Engine::TypeInfo<ThemeManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_default_theme", &ThemeManager::m_default_theme)
        .field("m_themes", &ThemeManager::m_themes)
        .field("m_definitions_color", &ThemeManager::m_definitions_color)
        .field("m_definitions_sprite", &ThemeManager::m_definitions_sprite)
        .field("m_definitions_texture", &ThemeManager::m_definitions_texture)
        .field("m_definitions_resource", &ThemeManager::m_definitions_resource);
}

void ThemeManager::setup() {
    ManagerScriptable::setup();
    s_themes = m_themes;
    // A blank name left in the list would pass is_valid_theme.
    std::erase(s_themes, "");
    // The default is registered even when the asset's list omits it, so a later set_theme can
    // return to it.
    if (!is_valid_theme(m_default_theme)) s_themes.push_back(m_default_theme);

    // Without this a second set-up would list the same definitions twice and apply them twice.
    s_theme_definitions.clear();
    for (const auto* definition : AllDefinitions()) s_theme_definitions[definition->UniqueID()].push_back(definition);
    for (const std::string& theme : s_themes) on_theme_added(theme);
    // Assigned directly, so neither the hook nor the event reports this return to the default.
    s_current_theme = m_default_theme;
}

Task<> ThemeManager::setup_async(Token) {
    setup();
    s_is_setup = true;
    co_return;
}

std::vector<std::pair<ThemeManager::Text, ThemeManager::Definitions>> ThemeManager::DefinitionGroups() const {
    return {{"Colors", addresses_of(m_definitions_color)},
            {"Sprites", addresses_of(m_definitions_sprite)},
            {"Textures", addresses_of(m_definitions_texture)},
            {"Resources", addresses_of(m_definitions_resource)}};
}

ThemeManager::Definitions ThemeManager::AllDefinitions() const {
    Definitions all;
    // Group order decides the order under a shared id: a colour and a sprite definition with one
    // id are stored colour first.
    for (const auto& [name, group] : DefinitionGroups()) all.insert(all.end(), group.begin(), group.end());
    return all;
}

bool ThemeManager::is_valid_theme(Text theme) {
    return std::ranges::find(s_themes, theme) != s_themes.end();
}

void ThemeManager::add_theme(const std::string& theme) {
    if (theme.empty() || is_valid_theme(theme)) return;
    s_themes.push_back(theme);
    Data()->on_theme_added(theme);
}

void ThemeManager::set_theme(const std::string& theme) {
    if (!is_valid_theme(theme) || theme == s_current_theme) return;
    // Stored before the hook and the event, so listeners that read CurrentTheme see the new theme.
    s_current_theme = theme;
    Data()->on_theme_changed();
    on_theme_changed_event.raise(theme);
}

const ThemeManager::Definitions& ThemeManager::definitions_of(Text id) {
    // Static because the function returns a reference, which must outlive the call on a miss.
    static const Definitions NONE;
    const auto found = s_theme_definitions.find(id);
    return s_is_setup && !id.empty() && found != s_theme_definitions.end() ? found->second : NONE;
}

Task<> ThemeManager::apply_theme_async(std::string id, Ref<Engine::Object> target, std::string theme, Token token) {
    // A scene object stands for its widget; if it has none, the target becomes null and nothing is
    // applied.
    if (const auto object = target.as<Engine::SceneObject>()) target = object->get_component<Engine::KitWidget>();
    if (!target || theme.empty() || !is_valid_id(id)) co_return;

    std::vector<Task<>> applications;
    // Definitions of different kinds can share an id, and all of them are applied, not just the
    // first one that find would return.
    for (const auto* definition : definitions_of(id))
        applications.push_back(definition->apply_theme_async(target, theme, token));
    co_await Engine::when_all(std::move(applications));
    token.throw_if_cancelled();
}

std::optional<Engine::Color> ThemeManager::get_color(Text id, Text theme) {
    const auto* definition = find<ThemeColorDefinition>(id);
    // An empty theme is passed on to the definition here, whereas the sprite and texture lookups
    // stop at it.
    return definition ? definition->get_color(theme) : std::nullopt;
}

Task<SpriteInfo> ThemeManager::get_sprite_async(Text id, const std::string& theme, const Token& token) {
    const auto* definition = find<ThemeSpriteDefinition>(id);
    return definition && !theme.empty() ? definition->get_sprite_info_async(theme, token) : Task<SpriteInfo>();
}

Task<Ref<Engine::Texture>> ThemeManager::get_texture_async(Text id, const std::string& theme, const Token& token) {
    const auto* definition = find<ThemeTextureDefinition>(id);
    if (!definition || theme.empty()) return {};
    return definition->get_texture_async(theme, token);
}

ResourceID ThemeManager::get_texture__id(Text id, Text theme) {
    const auto* definition = find<ThemeTextureDefinition>(id);
    return definition && !theme.empty() ? definition->get_texture_resource_id(theme) : ResourceID();
}

ResourceID ThemeManager::get_resource_id(Text id, Text theme) {
    const auto* definition = find<ThemeResourceDefinition>(id);
    return definition ? definition->get_resource_id(theme) : ResourceID();
}

Task<SpriteInfo> ThemeManager::get_currency_sprite_async(CurrencyType currency_type, const std::string& theme,
                                                         const Token& token) {
    return Data() ? Data()->get_currency_sprite_internal(currency_type, theme, token) : Task<SpriteInfo>();
}

Task<SpriteInfo> ThemeManager::get_currency_sprite_internal(CurrencyType currency_type, std::string theme,
                                                            Token token) {
    const std::string sprite_id = CurrencyManager::get_sprite_name(currency_type);
    SpriteInfo info = co_await get_sprite_async(sprite_id, theme, token);
    // The atlas stays unset, which tells an override that the name still needs one;
    // ThemeManagerTrel then searches its loaded atlases.
    if (info.SpriteName.empty()) info.SpriteName = sprite_id;
    co_return info;
}

}  // namespace Trel
