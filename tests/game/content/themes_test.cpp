/*
 * Checks how the locale picks a brand, how brand and world together pick the theme, and how
 * colours, sprites, textures and whole views follow it. Tests write their files into the sandbox
 * first and then call start(), which sets the locale, the save and the theme manager in that
 * order. Loads end on later frames, so settle() stands between a change and a check of what it
 * loaded, and is left out where a change has to hit a load under way. Most tests end by asking for
 * an empty error log.
 */
#include <gmock/gmock.h>

#include "engine/assets/content_files.h"
#include "engine/device/device.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "game/content/colors/trel_colors.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/ui_helper_trel.h"
#include "ui/core/widgets/widget_icon.h"

using namespace Engine;
using namespace Trel;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

class Themes : public testing::Test {
protected:
    // The sandbox becomes a content root, so files that a test writes there are found by the
    // managers it sets up afterwards.
    Themes() { ContentFiles::add_root(m_sandbox.Path()); }

    void write(const std::string& name, std::string_view text) {
        Files::write(m_sandbox.Path() / name, text).or_throw();
    }

    // The device's locale has to be set before the theme manager is set up, since the brand is
    // chosen from it. The default gives MainVZ.
    static void start(const std::string& locale = "en-US") {
        Device::set_profile({.locale = locale});
        SaveSystem::setup();
        const auto setup = ThemeManager::load_manager()->setup_async();
        settle();
        ASSERT_EQ(setup.Status(), TaskStatus::Succeeded);
    }

    // Finishes the loads first and then runs two frames in which their results can reach the
    // views.
    static void settle() {
        Testing::finish_pending_work();
        Testing::run_frames(2);
    }

    Testing::Sandbox m_sandbox;
    Testing::UIStage m_stage;
    Testing::LogCapture m_log;
};

// Replaces the theme definitions with a few whose result can be worked out by hand, and starts
// with the brand MainVZ.
class ThemedViews : public Themes {
protected:
    ThemedViews() {
        write("views/Assets/Plain.xml", R"(<Object><Object name="Plain"/></Object>)");
        write("views/Assets/Festive.xml", R"(<Object><Object name="Festive"/></Object>)");
        // Tint is red in MainVZ through the pattern Main*, green in MainFW although that matches
        // the pattern too, and blue in F01. F05 has no entry in any definition, so the tests use
        // it to reach the fallback to the default theme, MainVZ.
        write("data/Managers/Theme/ThemeManager.xml", R"(
          <ThemeManagerTrel m_default_theme="MainVZ" m_themes="MainFW, MainMH">
            <m_definitions_color><E m_id="Tint"><m_colors>
              <V m_theme="MainFW" m_color="00FF00"/><V m_theme="Main*" m_color="FF0000"/><V m_theme="F01" m_color="0000FF"/>
            </m_colors></E></m_definitions_color>
            <m_definitions_texture><E m_id="Face"><m_textures>
              <V m_theme="F01" m_resource_id="Assets/Art/Textures/Avatars/T_Avatar01.png"/>
              <V m_theme="F02" m_resource_id="Assets/Art/Textures/Avatars/T_Avatar02.png"/>
              <V m_theme="MainVZ" m_resource_id="Assets/Art/Textures/Avatars/T_Avatar00.png"/>
            </m_textures></E></m_definitions_texture>
            <m_definitions_resource><E m_id="Decor"><m_resources>
              <V m_theme="F01" m_resource_id="Assets/Festive.prefab"/><V m_theme="MainVZ" m_resource_id="Assets/Plain.prefab"/>
            </m_resources></E></m_definitions_resource>
          </ThemeManagerTrel>)");
        start();
    }

    Ref<SceneObject> add_face() { return m_stage.add(R"(<Object><KitTexture/><ThemeTarget m_id="Face"/></Object>)"); }
    // Works only once the texture has loaded, because it reads the path through MainTexture().
    static std::string picture_of(const Ref<SceneObject>& face) {
        return face->get_component<KitTexture>()->MainTexture()->AssetPath();
    }

    const Color RED = Color::from_rgb(0xFF0000), GREEN = Color::from_rgb(0x00FF00), BLUE = Color::from_rgb(0x0000FF);
};

}  // namespace

TEST_F(Themes, TheLocaleChoosesTheBrandAndItsLanguage) {
    // The region matters as well as the language: fr-CA gets MainFW but fr-FR the default MainVZ,
    // while "de" without a region gets the same brand as de-DE.
    const std::array<std::string, 3> cases[] = {{"en-US", "MainVZ", "[VZ]English"}, {"de-DE", "MainMH", "[MH]German"},
                                                {"de", "MainMH", "[MH]German"},     {"en-GB", "MainFW", "[FW]English"},
                                                {"fr-CA", "MainFW", "[FW]English"}, {"fr-FR", "MainVZ", "[VZ]English"}};
    for (const auto& entry : cases) {
        // Each locale runs in a child process, so that it starts without the managers and the save
        // that the previous one set up.
        EXPECT_TRUE(Testing::run_in_child([&] {
            start(entry[0]);
            LocalizationManager::load_manager()->setup();
            EXPECT_EQ(ThemeManagerTrel::BrandingTheme(), entry[1]);
            EXPECT_EQ(ThemeManager::CurrentTheme(), entry[1]);
            EXPECT_EQ(LocalizationManager::Language(), entry[2]);
            EXPECT_THAT(m_log.Errors(), IsEmpty());
        })) << entry[0];
    }
}

TEST_F(Themes, TheShippedAtlasesHoldTheBrandsSprites) {
    // The German locale makes MainMH the brand, which is why the currency's sprite below ends in
    // MH.
    start("de-DE");
    CurrencyManager::load_resource("CurrencyManager")->setup();
    // Comes after the currency manager's setup, whose currencies it needs.
    ThemeManagerTrel::refresh_currency_sprites();

    const auto funds =
        ThemeManager::get_currency_sprite_async(CurrencyType::CURRENCY_FESTIVAL_ADVISOR, "MainMH").Result();
    EXPECT_EQ(funds.SpriteName, "IconCurrencyFestivalAdvisorMH");
    // A name alone proves little, so the atlas is asked for the sprite itself.
    EXPECT_TRUE(funds.Atlas->get_sprite(funds.SpriteName));
    EXPECT_TRUE(ThemeManagerTrel::get_sprite_info_icon(WorldType::F03, "IconRank00").IsValid());
    // An unknown icon gives an invalid result and, as the last check shows, no error in the log.
    EXPECT_FALSE(ThemeManagerTrel::get_sprite_info_icon(WorldType::Main, "IconNothing").IsValid());
    EXPECT_TRUE(ThemeManagerTrel::get_atlas_business_logo(WorldType::Main, "LogoBusiness00_00"));
    EXPECT_TRUE(ThemeManagerTrel::TexturePortraitMysteryAdvisor());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Themes, EnteringAFestivalTakesItsThemeAndLoadsItsAtlases) {
    // Gives the festival an atlas of its own with a single sprite, so that a later lookup of
    // IconRank00 can be traced to it.
    write("data/Assets/DLC/Festivals/F03/Art/Textures/AtlasUIF03/AtlasUIF03.xml",
          R"(<Atlas><sprites><Sprite key="IconRank00">🎃</Sprite></sprites></Atlas>)");
    start();
    std::vector<WorldType> loaded;
    ThemeManagerTrel::on_world_atlases_loaded_event.subscribe([&](WorldType world) { loaded.push_back(world); });
    WorldManager::set_current_world(WorldType::F03);
    // The world is set first, so that listeners of this event already find F03 as the current one.
    WorldManager::on_world_change_start_event.raise(WorldType::F03);
    EXPECT_EQ(ThemeManager::CurrentTheme(), "F03");
    // The theme has changed within the event, but the atlases are still loading; they are ready
    // after settle().
    EXPECT_FALSE(ThemeManagerTrel::are_world_atlases_ready(WorldType::F03));

    settle();
    // Comparing the whole list also shows that the event came just once.
    EXPECT_EQ(loaded, std::vector{WorldType::F03});
    EXPECT_THAT(ThemeManagerTrel::try_get_current_ui_atlas("IconRank00")->AssetPath(), EndsWith("AtlasUIF03"));
    EXPECT_TRUE(ThemeManagerTrel::get_sprite_info_common(WorldType::F03, "IconCrate00").IsValid());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Themes, APerkTargetTakesTheThemesSpriteBeforeItsOwn) {
    // Maps IconGlobal to another sprite in all Main themes. Without this mapping the icon would
    // keep the name IconGlobal.
    write("data/Managers/Theme/ThemeManager.xml", R"(
      <ThemeManagerTrel m_default_theme="MainVZ" m_themes="MainFW, MainMH">
        <m_definitions_sprite><E m_id="IconGlobal"><m_sprites>
          <V m_theme="Main*" m_sprite_name="IconRank00" m_resource_id="Assets/Art/Atlases/AtlasIcons.asset"/>
        </m_sprites></E></m_definitions_sprite>
      </ThemeManagerTrel>)");
    start();
    const auto icon =
        m_stage.add(R"(<Object><KitSprite/><WidgetIcon m_sprite="."/></Object>)")->get_component<WidgetIcon>();
    // The whole world is the target, whose own sprite is "IconGlobal".
    (void)UIHelperTrel::set_perk_target_sprite_async({icon}, WorldType::Main, PerkType::BusinessSpeed, {"Main"}, {});
    settle();
    EXPECT_EQ(icon->SpriteName(), "IconRank00");
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Themes, CurrenciesShareTheirGroupsColoursAndGapsAreMagenta) {
    TrelColors::load_resource("TrelColors")->setup();
    // A single time warp currency has no colours of its own here and gets those of its group.
    EXPECT_EQ(deref(TrelColors::get_colors(CurrencyType::TIME_WARP_0004)).m_currency, "CurrencyTimeWarp");
    // Unknown names and invalid worlds give magenta instead of failing.
    EXPECT_EQ(TrelColors::get_color_label("CurrencyNothing", false), Color::MAGENTA);
    EXPECT_EQ(TrelColors::get_color_trade_locked(WorldType::Invalid), Color::MAGENTA);
    // The colour is written as six hex digits in brackets before the text, and [-] ends it.
    EXPECT_EQ(TrelColors::format_color(WorldType::F11, AdvisorRarityType::Rare, "Rare"), "[2672BA]Rare[-]");

    const auto price = m_stage.add(
        R"(<Object><KitLabel/><ApplyTrelColors m_currency_type="CurrencySoft" m_is_card="true"/></Object>)");
    // The colour is there as soon as the object is added, with no frame run.
    EXPECT_EQ(price->get_component<KitLabel>()->Color(), Color::from_rgb(0x1C8049));
}

TEST_F(ThemedViews, APlainTargetFollowsTheWorldAndABrandTargetTheBrand) {
    const auto plain =
        m_stage.add(R"(<Object><KitLabel/><ThemeTarget m_id="Tint"/></Object>)")->get_component<KitLabel>();
    // Holds an override to black for MainFW, which takes effect in a festival but not in the main
    // world.
    const auto brand = m_stage
                           .add(R"(<Object><KitLabel/><ThemeTargetBrand m_id="Tint"><m_color_overrides>
        <O m_brand="MainFW" m_color="000000"/></m_color_overrides></ThemeTargetBrand></Object>)")
                           ->get_component<KitLabel>();
    EXPECT_EQ(plain->Color(), RED);
    ThemeManagerTrel::set_branding_theme("MainFW");
    // The brand is now MainFW, but the world is still Main, so Tint's own green wins over the
    // override.
    EXPECT_EQ(brand->Color(), GREEN);

    WorldManager::set_current_world(WorldType::F01);
    // Setting the world does not go through the change event here, so the theme is updated by
    // hand.
    ThemeManagerTrel::update_theme();
    EXPECT_EQ(plain->Color(), BLUE);
    EXPECT_EQ(brand->Color(), Color::BLACK);

    // Only applying falls back to the default theme.
    ThemeManager::set_theme("F05");
    // F05 has no Tint, so the default theme MainVZ supplies red, even though the current brand
    // MainFW would give green. Asking for the colour directly, as the next line does, gives
    // nothing.
    EXPECT_EQ(plain->Color(), RED);
    EXPECT_FALSE(ThemeManager::get_color("Tint", "F05"));
}

TEST_F(ThemedViews, ATargetDisabledWhileLoadingCatchesUp) {
    const auto face = add_face();
    // Disabled before its first picture has loaded, so the load must not set a texture on it.
    face->set_active(false);
    settle();
    EXPECT_FALSE(face->get_component<KitTexture>()->MainTexture());
    face->set_active(true);
    settle();
    EXPECT_THAT(picture_of(face), EndsWith("T_Avatar00"));

    ThemeManager::set_theme("F01");
    // Off and on again with no settle() between, so the switch falls into the load of the F01
    // picture.
    face->set_active(false);
    face->set_active(true);
    settle();
    EXPECT_THAT(picture_of(face), EndsWith("T_Avatar01"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(ThemedViews, ASlowLoadDoesNotOverwriteALaterTheme) {
    const auto face = add_face();
    const auto decor = m_stage.add(R"(<Object><ThemeResourceLoader m_id="Decor"/></Object>)");
    settle();
    ThemeManager::set_theme("F01");
    // The second theme follows before anything of F01 has been applied. F05 has neither a face nor
    // a decor, so both go back to those of MainVZ, and F01's late results must be dropped.
    ThemeManager::set_theme("F05");
    settle();
    EXPECT_THAT(picture_of(face), EndsWith("T_Avatar00"));
    // A single child shows that the Festive view was not left beside the Plain one.
    ASSERT_EQ(decor->ChildCount(), 1);
    EXPECT_TRUE(decor->child(0)->find_child("Plain"));
    EXPECT_TRUE(decor->child(0)->IsActiveSelf());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}
