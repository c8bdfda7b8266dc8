/*
 * Chooses a brand from a QA option or the device's locale, maps it and the festival worlds to
 * themes, and loads and searches the icon atlases. Set-up registers the festival themes, sets the
 * brand, then loads what is already on the device. A completed download starts another loading
 * pass, and a change to a festival world loads that festival's atlases. Atlas handles live in
 * file-level variables, and the synchronous searches by sprite name skip those without a result,
 * so a sprite can be missing now and found later.
 */
#include "game/content/themes/theme_manager_trel.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "game/content/downloads/asset_bundle_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

using Engine::Task;
using AtlasRef = ThemeManagerTrel::AtlasRef;
using AtlasHandle = ThemeManagerTrel::AtlasHandle;

// Keys are compared whole with an upper-case language-country string, except DE: choose_brand cuts
// a German locale down to the language, so the one entry covers DE-AT and DE-CH alike.
constexpr std::pair<std::string_view, std::string_view> LANGUAGE_COUNTRY_THEMES[] = {
    {"EN-CA", ThemeManagerTrel::BRAND_FERROWEN},
    {"FR-CA", ThemeManagerTrel::BRAND_FERROWEN},
    {"EN-GB", ThemeManagerTrel::BRAND_FERROWEN},
    {"DE", ThemeManagerTrel::BRAND_MARISHOLD}};

// Handles sit at the same index as their ids in the asset's lists. An invalid one marks an atlas
// whose load has not begun.
std::vector<AtlasHandle> s_auto_load_atlases, s_atlas_business_logos;
AtlasHandle s_atlas_festival_common;
Engine::OrderedMap<WorldType, AtlasHandle> s_atlas_icons;
// Keyed by theme, then by sprite name. It holds hits and not misses, so a sprite whose atlas loads
// later can still be found.
std::map<std::string, std::map<std::string, AtlasHandle>> s_theme_sprite_name_to_atlas;

bool holds(const AtlasHandle& atlas, std::string_view sprite_name) {
    return AsyncOperationHelper::has_result(atlas) && atlas.Result()->has_sprite(sprite_name);
}

AtlasHandle first_holding(const std::vector<AtlasHandle>& atlases, std::string_view sprite_name) {
    const auto found = std::ranges::find_if(atlases, [&](const auto& atlas) { return holds(atlas, sprite_name); });
    return found == atlases.end() ? AtlasHandle() : *found;
}

SpriteInfo sprite_in(const AtlasRef& atlas, std::string_view sprite_name) {
    return atlas ? SpriteInfo{atlas, std::string(sprite_name)} : SpriteInfo();
}

}  // namespace

void ThemeManagerTrel::describe(Engine::TypeInfo<ThemeManagerTrel>& type) {
    type.base<ThemeManager>()
        .field("m_auto_load_atlas_ids", &ThemeManagerTrel::m_auto_load_atlas_ids)
        .field("m_atlas_business_logos_resource_ids", &ThemeManagerTrel::m_atlas_business_logos_resource_ids);
}

void ThemeManagerTrel::setup() {
    // The base goes first: it rebuilds the theme list that add_theme and is_branding_theme check.
    ThemeManager::setup();
    add_listeners();
    LocalizationManager::set_language_validator(&is_valid_language);
    s_atlas_icons = {};
    // The festivals' names must be registered before update_theme, as set_theme ignores unknown
    // names.
    for (const WorldType world : FestivalManager::FESTIVAL_WORLDS) add_theme(get_theme(world));
    set_branding_theme(choose_brand());
    // A second set-up finds its brand chosen, and has just gone back to the default theme.
    update_theme();
}

Task<> ThemeManagerTrel::setup_async(Token token) {
    s_theme_sprite_name_to_atlas.clear();
    co_await ThemeManager::setup_async(token);
    // Loading comes second because the portrait's id is looked up by brand, and lookups stay empty
    // until the base has finished.
    co_await load_available_assets_async(token);
}

void ThemeManagerTrel::on_theme_added(const std::string& theme) {
    s_theme_sprite_name_to_atlas[theme].clear();
}

void ThemeManagerTrel::add_listeners() {
    // Removing first keeps a second set-up from subscribing the listeners twice.
    remove_listeners();
    AssetBundleManager::on_label_download_complete_event.subscribe(&on_label_download_complete_listener);
    WorldManager::on_world_change_start_event.subscribe(&on_world_change_start_listener);
}

void ThemeManagerTrel::remove_listeners() {
    AssetBundleManager::on_label_download_complete_event.unsubscribe(&on_label_download_complete_listener);
    WorldManager::on_world_change_start_event.unsubscribe(&on_world_change_start_listener);
}

void ThemeManagerTrel::on_label_download_complete_listener(const std::string&, const std::exception_ptr& error) {
    if (!error) load_available_assets_async();
}

void ThemeManagerTrel::on_world_change_start_listener(WorldType world_type) {
    if (world_type == WorldType::Main) {
        // The main world has no festival atlas to wait for, so the event comes at once; for a
        // festival, load_festival_atlases raises it after its waits.
        on_world_atlases_loaded_event.raise(world_type);
    } else {
        load_festival_atlases(world_type);
    }
    update_theme();
}

// The brand

std::string ThemeManagerTrel::choose_brand() {
    std::string option;
    // The option counts only if it names a registered theme with the brand prefix; any other text
    // falls through to the locale.
    if (Ostrik::QAToolkitGameOptions::Instance().try_get_string(GAME_OPTION_BRANDING_THEME, option) &&
        is_branding_theme(option))
        return option;

    // Language de with country AT becomes DE-AT, then DE, which gives MainMH. FR-CA matches as it
    // is and gives MainFW, while FR-FR matches nothing and ends at the default.
    std::string locale = Engine::to_upper_ascii(Engine::Device::LanguageCode() + "-" + Engine::Device::CountryCode());
    if (locale.starts_with("DE-")) locale = "DE";
    for (const auto& [key, brand] : LANGUAGE_COUNTRY_THEMES) {
        if (key == locale) return std::string(brand);
    }
    // The default becomes the brand only if its name begins with Main, as set_branding_theme tests
    // the result again.
    return Default();
}

bool ThemeManagerTrel::is_branding_theme(Text theme) {
    return is_valid_theme(theme) && theme.starts_with(BRANDING_THEME_PREFIX);
}

void ThemeManagerTrel::set_branding_theme(const std::string& theme) {
    if (theme == s_branding_theme || !is_branding_theme(theme)) return;
    // Stored before the refreshes, because the language validator, the currency sprite and
    // get_theme read it. The event goes last, so its listeners find the new brand in place.
    s_branding_theme = theme;
    LocalizationManager::refresh_languages(false);
    refresh_currency_sprites();
    update_theme();
    on_brand_changed_event.raise(theme);
}

bool ThemeManagerTrel::is_valid_language(const LanguageDefinition& language) {
    // A brand other than the two named ones falls to the [VZ] tag, and so does an empty brand
    // before one is chosen.
    const Text tag = IsFerrowen() ? BRAND_TAG_FERROWEN : IsMarishold() ? BRAND_TAG_MARISHOLD : BRAND_TAG_VORSK_ZUVO;
    return language.UniqueID().starts_with(tag);
}

void ThemeManagerTrel::refresh_currency_sprites() {
    const Text sprite_name = IsFerrowen()    ? "IconCurrencyFestivalAdvisorFW"
                             : IsMarishold() ? "IconCurrencyFestivalAdvisorMH"
                                             : "IconCurrencyAdvisor";
    CurrencyManager::set_sprite_name(CurrencyType::CURRENCY_FESTIVAL_ADVISOR, sprite_name);
}

// The worlds' themes

std::string ThemeManagerTrel::get_theme(WorldType world_type) {
    return world_type == WorldType::Main ? s_branding_theme : Engine::enum_name(world_type);
}

void ThemeManagerTrel::update_theme() {
    // In a festival the name does not depend on the brand, so a brand change there leaves the
    // theme as it is; an update back in the main world picks the new brand up.
    set_theme(get_theme(WorldManager::CurrentWorld()));
}

Task<> ThemeManagerTrel::apply_theme_async(std::string id, Engine::Ref<Engine::Object> target, WorldType world_type,
                                           Token token) {
    return apply_theme_async(std::move(id), std::move(target), get_theme(world_type), std::move(token));
}

// Atlases and sprites

AtlasHandle ThemeManagerTrel::get_ui_atlas_icons_handle(WorldType world_type, Text sprite_name) {
    if (world_type == WorldType::Invalid) return {};
    const AtlasHandle own = s_atlas_icons.value_or(world_type);
    return holds(own, sprite_name) ? own : first_holding(s_auto_load_atlases, sprite_name);
}

AtlasRef ThemeManagerTrel::get_ui_atlas_icons(WorldType world_type, Text sprite_name) {
    return get_ui_atlas_icons_handle(world_type, sprite_name).Result();
}

AtlasHandle ThemeManagerTrel::get_ui_atlas_icons_async(WorldType world_type, Text sprite_name) {
    const AtlasHandle loaded = get_ui_atlas_icons_handle(world_type, sprite_name);
    // Main and Invalid are kept out because load_festival_atlas would build a festival path from
    // their names.
    const bool is_festival = world_type != WorldType::Main && world_type != WorldType::Invalid;
    return is_festival && !loaded.IsValid() ? load_festival_atlas(world_type) : loaded;
}

AtlasRef ThemeManagerTrel::get_atlas_common(WorldType world_type, Text sprite_name) {
    if (world_type == WorldType::Main) return get_ui_atlas_icons(world_type, sprite_name);
    return holds(s_atlas_festival_common, sprite_name) ? AtlasFestivalCommon() : nullptr;
}

AtlasRef ThemeManagerTrel::get_atlas_business_logo(WorldType world_type, Text sprite_name) {
    if (world_type != WorldType::Main) return get_ui_atlas_icons(world_type, sprite_name);
    return first_holding(s_atlas_business_logos, sprite_name).Result();
}

AtlasRef ThemeManagerTrel::AtlasFestivalCommon() {
    return s_atlas_festival_common.Result();
}

AtlasRef ThemeManagerTrel::try_get_current_ui_atlas(const std::string& sprite_name) {
    auto& known = s_theme_sprite_name_to_atlas[CurrentTheme()];
    if (const auto found = known.find(sprite_name); found != known.end()) return found->second.Result();

    AtlasHandle atlas = get_ui_atlas_icons_handle(WorldManager::CurrentWorld(), sprite_name);
    if (!atlas.IsValid() && holds(s_atlas_festival_common, sprite_name)) atlas = s_atlas_festival_common;
    if (atlas.IsValid()) known.emplace(sprite_name, atlas);
    return atlas.Result();
}

SpriteInfo ThemeManagerTrel::get_sprite_info_icon(WorldType world_type, Text sprite_name) {
    return sprite_in(get_ui_atlas_icons(world_type, sprite_name), sprite_name);
}

SpriteInfo ThemeManagerTrel::get_sprite_info_common(WorldType world_type, Text sprite_name) {
    return sprite_in(get_atlas_common(world_type, sprite_name), sprite_name);
}

SpriteInfo ThemeManagerTrel::get_sprite_info_currency(WorldType world_type, CurrencyType currency_type) {
    const std::string sprite_name = CurrencyManager::get_sprite_name(currency_type);
    const SpriteInfo common = get_sprite_info_common(world_type, sprite_name);
    // In a festival the shared atlas wins over the festival's own; in the main world both calls
    // search the same atlases.
    return common.IsValid() ? common : get_sprite_info_icon(world_type, sprite_name);
}

SpriteInfo ThemeManagerTrel::get_sprite_info_currency_soft(WorldType world_type) {
    return get_sprite_info_currency(world_type, CurrencyType::get_currency_soft_type(world_type));
}

Task<SpriteInfo> ThemeManagerTrel::get_sprite_info_common_async(WorldType world_type, std::string sprite_name,
                                                                Token token) {
    // Waits for a load already under way but starts none. If none has begun, a festival's lookup
    // below runs at once and finds nothing.
    if (world_type != WorldType::Main && s_atlas_festival_common.IsValid() && !s_atlas_festival_common.IsDone()) {
        const AtlasHandle load = s_atlas_festival_common;
        co_await load;
        token.throw_if_cancelled();
    }
    co_return get_sprite_info_common(world_type, sprite_name);
}

Task<SpriteInfo> ThemeManagerTrel::get_sprite_info_icon_async(WorldType world_type, std::string sprite_name,
                                                              Token token) {
    const AtlasHandle load = get_ui_atlas_icons_async(world_type, sprite_name);
    if (!load.IsValid()) throw Engine::Error(fmt::format("no icon atlas holds the sprite '{}'", sprite_name));
    const AtlasRef atlas = co_await load;
    token.throw_if_cancelled();
    co_return sprite_in(atlas, sprite_name);
}

Task<SpriteInfo> ThemeManagerTrel::get_currency_sprite_internal(CurrencyType currency_type, std::string theme,
                                                                Token token) {
    const SpriteInfo info = co_await ThemeManager::get_currency_sprite_internal(currency_type, theme, token);
    token.throw_if_cancelled();
    // The base gives a name even without an element, so the atlas is what is tested. The fallback
    // goes by the current world and theme, not by the theme passed in.
    co_return info.Atlas ? info : sprite_in(try_get_current_ui_atlas(info.SpriteName), info.SpriteName);
}

// Loading

bool ThemeManagerTrel::are_world_atlases_ready(WorldType world_type) {
    // An ended load need not have a result, so ready means that nothing is left to wait for, not
    // that the sprites are there.
    const auto has_ended = [](const AtlasHandle& load) { return load.IsValid() && load.IsDone(); };
    return world_type == WorldType::Main ||
           (has_ended(s_atlas_festival_common) && has_ended(s_atlas_icons.value_or(world_type)));
}

Task<> ThemeManagerTrel::load_available_assets_async(Token token) {
    auto& data = *Data();
    // Resizing keeps the handles of earlier passes and adds invalid ones for new slots.
    s_auto_load_atlases.resize(data.m_auto_load_atlas_ids.size());
    s_atlas_business_logos.resize(data.m_atlas_business_logos_resource_ids.size());

    std::vector<Task<>> loads;
    for (const auto& [ids, handles] : {std::pair(&data.m_auto_load_atlas_ids, &s_auto_load_atlases),
                                       std::pair(&data.m_atlas_business_logos_resource_ids, &s_atlas_business_logos)}) {
        for (std::size_t index = 0; index < ids->size(); ++index) {
            // A valid handle means that a load has begun, so a later pass starts just the missing
            // ones. With three ids and the second already loading, two tasks are added.
            if (!(*handles)[index].IsValid()) loads.push_back(load_atlas_if_available(index, *ids, handles, token));
        }
    }
    loads.push_back(load_mystery_advisor_texture_if_available(token));
    co_await Engine::when_all(std::move(loads));
}

// What is not on the device yet keeps its invalid handle, for the pass after the next download.
Task<> ThemeManagerTrel::load_atlas_if_available(std::size_t atlas_index, std::vector<ResourceID> resource_ids,
                                                 std::vector<AtlasHandle>* handles, Token token) {
    const bool is_available = ResourceManager::is_available_on_disk(resource_ids[atlas_index]);
    token.throw_if_cancelled();
    if (!is_available) co_return;
    // Stored before the wait, so that a pass starting meanwhile sees a valid handle and does not
    // load the atlas again. The slot is reached through vector and index, which stay usable if the
    // vector reallocates.
    const AtlasHandle load = (*handles)[atlas_index] =
        ResourceManager::load_async<Engine::Atlas>(resource_ids[atlas_index]);
    co_await load;
}

Task<> ThemeManagerTrel::load_mystery_advisor_texture_if_available(Token token) {
    const ResourceID id = get_texture__id("T_AdvisorMystery", s_branding_theme);
    if (id.IsNull() || !ResourceManager::is_available_on_disk(id)) co_return;
    s_portrait_mystery_advisor = co_await ResourceManager::load_async<Engine::Texture>(id);
    token.throw_if_cancelled();
}

AtlasHandle ThemeManagerTrel::load_festival_atlas(WorldType world_type) {
    // A valid handle is reused whether its load is running or done, so repeated calls share one
    // load.
    if (!s_atlas_icons.value_or(world_type).IsValid()) {
        // The world's name fills all three places: a world named X gives
        // Assets/DLC/Festivals/X/Art/Textures/AtlasUIX/AtlasUIX.
        const auto path = Engine::format(RESOURCE_PATH_ATLAS_ICONS_FESTIVAL, Engine::enum_name(world_type));
        s_atlas_icons.insert_or_assign(
            world_type, ResourceManager::load_addressable_async<Engine::Atlas>(path, RESOURCE_EXTENSION_ATLAS));
    }
    return s_atlas_icons.at(world_type);
}

Task<> ThemeManagerTrel::load_festival_atlases(WorldType world_type) {
    AtlasHandle common;
    // The first festival starts the shared load and later ones find the handle valid, since
    // unload_festival_atlases leaves this atlas loaded.
    if (!s_atlas_festival_common.IsValid())
        common = s_atlas_festival_common = ResourceManager::load_addressable_async<Engine::Atlas>(
            RESOURCE_PATH_ATLAS_ICONS_FESTIVAL_COMMON, RESOURCE_EXTENSION_ATLAS);
    co_await load_festival_atlas(world_type);
    co_await common;
    on_world_atlases_loaded_event.raise(world_type);
}

void ThemeManagerTrel::unload_festival_atlases(WorldType world_type) {
    s_atlas_icons.value_or(world_type).release();
    // The entry goes as well, so the next load_festival_atlas starts a fresh load and does not
    // return the released handle.
    s_atlas_icons.erase(world_type);
}

}  // namespace Trel
