#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "game/content/themes/theme_manager.h"

namespace Trel {

class LanguageDefinition;

/// The brand, which the device's locale chooses; the theme of each world; and the worlds' icon atlases.
class ThemeManagerTrel : public ThemeManager {
public:
    using AtlasRef = Engine::Ref<Engine::Atlas>;
    using AtlasHandle = Engine::LoadHandle<Engine::Atlas>;

    static constexpr Text BRANDING_THEME_PREFIX = "Main";
    static constexpr Text BRAND_FERROWEN = "MainFW";
    static constexpr Text BRAND_MARISHOLD = "MainMH";
    static constexpr Text BRAND_TAG_VORSK_ZUVO = "[VZ]";
    static constexpr Text BRAND_TAG_FERROWEN = "[FW]";
    static constexpr Text BRAND_TAG_MARISHOLD = "[MH]";
    static constexpr Text GAME_OPTION_BRANDING_THEME = "BrandTheme";
    static constexpr Text RESOURCE_PATH_ATLAS_ICONS_FESTIVAL =
        "Assets/DLC/Festivals/{0}/Art/Textures/AtlasUI{0}/AtlasUI{0}";
    static constexpr Text RESOURCE_PATH_ATLAS_ICONS_FESTIVAL_COMMON =
        "Assets/DLC/Festivals/Common/Textures/UI/AtlasGlobalFestival";
    static constexpr Text RESOURCE_EXTENSION_ATLAS = ".asset";
    static constexpr Text SPRITE_NAME_ICON_FESTIVAL = "IconFestival";
    static constexpr Text SPRITE_NAME_ICON_RANK = "IconRank00";

    static inline Engine::Event<std::string> on_brand_changed_event;
    static inline Engine::Event<WorldType> on_world_atlases_loaded_event;

    static void describe(Engine::TypeInfo<ThemeManagerTrel>& type);
    static Engine::Ref<ThemeManagerTrel> Data() { return Instance().as<ThemeManagerTrel>(); }

    void setup() override;
    /// Ends once the main world's atlases that are on the device are loaded.
    Engine::Task<> setup_async(Token token = {}) override;

    // The brand

    /// Empty until it is chosen.
    static std::string BrandingTheme() { return s_branding_theme; }
    static void set_branding_theme(const std::string& theme);
    static bool is_branding_theme(Text theme);

    /// True too while there is no manager.
    static bool IsVorskZuvo() { return s_branding_theme == Default(); }
    static bool IsFerrowen() { return s_branding_theme == BRAND_FERROWEN; }
    static bool IsMarishold() { return s_branding_theme == BRAND_MARISHOLD; }

    static bool is_valid_language(const LanguageDefinition& language);
    static void refresh_currency_sprites();
    static const Engine::Ref<Engine::Texture>& TexturePortraitMysteryAdvisor() { return s_portrait_mystery_advisor; }

    // The worlds' themes

    /// The brand's in the main world, else the festival's name.
    static std::string get_theme(WorldType world_type);
    static void update_theme();

    using ThemeManager::apply_theme_async;
    static Engine::Task<> apply_theme_async(std::string id, Engine::Ref<Engine::Object> target, WorldType world_type,
                                            Token token = {});

    // Atlases and sprites. Only the asynchronous forms start a load.

    /// The world's own atlas if that holds the sprite, else the first of the main game's that does.
    static AtlasHandle get_ui_atlas_icons_handle(WorldType world_type, Text sprite_name);
    static AtlasRef get_ui_atlas_icons(WorldType world_type, Text sprite_name);
    static AtlasHandle get_ui_atlas_icons_async(WorldType world_type, Text sprite_name);
    static AtlasRef get_atlas_common(WorldType world_type, Text sprite_name);
    static AtlasRef get_atlas_business_logo(WorldType world_type, Text sprite_name);
    static AtlasRef AtlasFestivalCommon();
    /// The answer is remembered for the current theme.
    static AtlasRef try_get_current_ui_atlas(const std::string& sprite_name);

    static SpriteInfo get_sprite_info_icon(WorldType world_type, Text sprite_name);
    static SpriteInfo get_sprite_info_common(WorldType world_type, Text sprite_name);
    static SpriteInfo get_sprite_info_currency(WorldType world_type, CurrencyType currency_type);
    static SpriteInfo get_sprite_info_currency_soft(WorldType world_type);
    /// As `get_sprite_info_common`, once a festival's shared atlas has loaded, if it is loading.
    static Engine::Task<SpriteInfo> get_sprite_info_common_async(WorldType world_type, std::string sprite_name,
                                                                 Token token = {});
    /// Fails in the main world when no atlas holds the sprite.
    static Engine::Task<SpriteInfo> get_sprite_info_icon_async(WorldType world_type, std::string sprite_name,
                                                               Token token = {});

    static bool are_world_atlases_ready(WorldType world_type);
    static Engine::Task<> load_available_assets_async(Token token = {});
    static AtlasHandle load_festival_atlas(WorldType world_type);
    static Engine::Task<> load_festival_atlases(WorldType world_type);
    static void unload_festival_atlases(WorldType world_type);

protected:
    Engine::Task<SpriteInfo> get_currency_sprite_internal(CurrencyType currency_type, std::string theme,
                                                          Token token) override;
    void on_theme_added(const std::string& theme) override;

private:
    static std::string choose_brand();
    static void add_listeners();
    static void remove_listeners();
    static void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);
    static void on_world_change_start_listener(WorldType world_type);
    /// Loads the atlas at that index when its content is on the device, and stores its handle there.
    static Engine::Task<> load_atlas_if_available(std::size_t atlas_index, std::vector<ResourceID> resource_ids,
                                                  std::vector<AtlasHandle>* handles, Token token);
    static Engine::Task<> load_mystery_advisor_texture_if_available(Token token);

    static inline std::string s_branding_theme;
    static inline Engine::Ref<Engine::Texture> s_portrait_mystery_advisor;

    std::vector<ResourceID> m_auto_load_atlas_ids;
    std::vector<ResourceID> m_atlas_business_logos_resource_ids;
};

}  // namespace Trel
