/*
 * Shows the venture choice screen, built from its prefab on a test stage, over the small economy,
 * and checks when it opens, what its two cards hold and which perk bar fills. Most tests follow
 * one path: show() is handed a slot, time is run forward, and then the screen's active flag, its
 * options or the log are read. The last two tests skip the screen and call the static
 * populate_perk_bar on sprites that they wire up themselves.
 */
#include "ui/business/screen_choose_business.h"

#include <array>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_slot_definition.h"
#include "game/spine/text/localization_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {
namespace {

using namespace Testing;
using enum BusinessSlotID;
using testing::HasSubstr;
using testing::IsEmpty;

class ChooseBusiness : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        m_screen = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenChooseBusiness"/>)")
                       ->get_component<ScreenChooseBusiness>();
    }

    // A weight of 0 on each business of a lineage leaves the screen nothing to choose from, which
    // is how the first test reaches the case without choices.
    void set_lineage_weights(LineageType lineage, int weight) {
        for (Business* business : businesses().get_businesses(lineage)) business->set_weight(weight);
    }

    UIStage m_stage;
    Engine::Ref<ScreenChooseBusiness> m_screen;
};

TEST_F(ChooseBusiness, WithoutChoicesItLogsAndStaysClosed) {
    set_lineage_weights(LineageType::Lineage00, 0);
    m_screen->show({&slot(BusinessSlot00_01)});
    run_seconds(1);
    EXPECT_FALSE(m_screen->Owner().IsActiveSelf());
    // Stops the test if nothing was logged, since front() on the next line needs an element.
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_THAT(m_log.Errors().front(), HasSubstr("Could not find valid business choices for slot BusinessSlot00_01"));
}

TEST_F(ChooseBusiness, WithChoicesItOpensOnTheSlotWithBothOptionsFilled) {
    m_screen->show({&slot(BusinessSlot00_01)});
    run_seconds(1);
    ASSERT_TRUE(m_screen->Owner().IsActiveSelf());
    EXPECT_EQ(m_screen->BusinessSlot(), &slot(BusinessSlot00_01));
    EXPECT_NE(m_screen->OptionA().Business, nullptr);
    EXPECT_NE(m_screen->OptionB().Business, nullptr);
    EXPECT_GE(m_screen->OptionA().LoadoutIndex, 0);
    // The small test worlds draw no portraits; the screen itself reports nothing.
    for (const auto& error : m_log.Errors()) EXPECT_THAT(error, testing::Not(HasSubstr("choices")));
}

TEST_F(ChooseBusiness, WithoutASlotNothingHappens) {
    // Only a UI source is passed, so show() gets no slot; the screen stays closed and, unlike the
    // case without choices, logs no error.
    m_screen->show({UISource::NavigationButton});
    run_seconds(1);
    EXPECT_FALSE(m_screen->Owner().IsActiveSelf());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(ChooseBusiness, EachLanguageSeesTheLogoLetteredInItsOwn) {
    ThemeManager::load_manager()->setup_async();
    // setup_async may return before its work is done, so the pending work is run to its end before
    // a language is set.
    finish_pending_work();
    LocalizationManager::load_manager()->setup();
    struct Case {
        const char* language;
        const char* suffix;
    };
    // English uses the bare sprite name, so its suffix is empty; German expects the same name with
    // _German at the end.
    for (const auto [language, suffix] : {Case{"[VZ]German", "_German"}, Case{"[VZ]English", ""}}) {
        LocalizationManager::set_language(language);
        // A fresh screen is built after each change of language, so no pass reads logos left from
        // the one before.
        const auto screen = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenChooseBusiness"/>)")
                                ->get_component<ScreenChooseBusiness>();
        screen->show({&slot(BusinessSlot00_01)});
        run_seconds(1);
        for (const auto* option : {&screen->OptionA(), &screen->OptionB()}) {
            ASSERT_TRUE(option->Business && option->m_icon_logo) << language;
            EXPECT_EQ(option->m_icon_logo->SpriteName(), option->Business->SpriteNameLogo() + suffix) << language;
        }
    }
}

TEST_F(ChooseBusiness, ItsDebugTableAndAdvisorIdsWaitForTheEndOfTheIntroAndOnlyInADebugBuild) {
    for (const bool is_debug_build : {true, false}) {
        Engine::Device::set_profile({.is_debug_build = is_debug_build});
        // The prefab is changed on the way in: an object with a KitTable is added and bound by
        // name to m_tables_debug, so the test has a table to watch.
        const auto screen = m_stage
                                .add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenChooseBusiness">
            <Change><ScreenChooseBusiness m_tables_debug="DebugTable"/><Object name="DebugTable"><KitTable/></Object>
            </Change></Use>)")
                                ->get_component<ScreenChooseBusiness>();
        const auto table = screen->Owner().find_child("DebugTable");
        screen->show({&slot(BusinessSlot00_01)});
        // A fifth of a second is long enough for the screen to be active and short enough to fall
        // inside the intro.
        run_seconds(0.2);
        ASSERT_TRUE(screen->Owner().IsActiveSelf());
        EXPECT_FALSE(table->IsActiveSelf()) << "during the intro, debug build " << is_debug_build;
        // The advisor's id on each card is for the makers alone, and only while the cards come in.
        for (const auto* option : {&screen->OptionA(), &screen->OptionB()}) {
            ASSERT_TRUE(option->m_label_debug_advisor_id);
            EXPECT_EQ(option->m_label_debug_advisor_id->Owner().IsActiveSelf(), is_debug_build)
                << "during the intro, debug build " << is_debug_build;
        }
        // Every tap that the clips allow, until both intro clips have played out.
        for (int tap = 0; tap < 20; ++tap) {
            screen->advance();
            run_seconds(1);
        }
        EXPECT_EQ(table->IsActiveSelf(), is_debug_build) << "after the intro, debug build " << is_debug_build;
        for (const auto* option : {&screen->OptionA(), &screen->OptionB()})
            EXPECT_FALSE(option->m_label_debug_advisor_id->Owner().IsActiveSelf()) << "after the intro";
        // Hides this pass's screen before the next pass adds another to the same stage.
        screen->Owner().set_active(false);
    }
}

TEST_F(ChooseBusiness, ThePerkValueAloneChoosesWhichBarFills) {
    const auto bars = m_stage.add(R"(<Object name="Bars">
        <Object name="Small"><KitSprite size="10"/></Object>
        <Object name="Medium"><KitSprite size="10"/></Object>
        <Object name="Large"><KitSprite size="10"/></Object></Object>)");
    ScreenChooseBusiness::BusinessPerkBar bar;
    bar.m_sprite_fill_small = bars->find_child("Small")->get_component<Engine::KitSprite>();
    bar.m_sprite_fill_medium = bars->find_child("Medium")->get_component<Engine::KitSprite>();
    bar.m_sprite_fill_large = bars->find_child("Large")->get_component<Engine::KitSprite>();

    struct Case {
        PerkType type;
        int value;
        int filled;  // 0 small, 1 medium, 2 large
    };
    // Every perk compares its raw value, so a crit bonus of 100 counts as large.
    for (const auto [type, value, filled] :
         {Case{PerkType::BusinessPower, 6, 0}, Case{PerkType::BusinessPower, 7, 1}, Case{PerkType::BusinessPower, 8, 1},
          Case{PerkType::BusinessPower, 9, 2}, Case{PerkType::BusinessCritBonus, 100, 2}}) {
        const BusinessSlotLoadoutPerk perk(type, value);
        // The limits 7 and 9 split the values in three: 6 is below 7 and fills the small bar, 7
        // and 8 fill the medium one, and 9 or more fills the large one.
        ScreenChooseBusiness::populate_perk_bar(bar, perk, 7, 9);
        const float fills[] = {bar.m_sprite_fill_small->FillAmount(), bar.m_sprite_fill_medium->FillAmount(),
                               bar.m_sprite_fill_large->FillAmount()};
        // One bar serves all the cases, so the zeros also show that an earlier fill is cleared:
        // after 6 has filled the small bar, 7 must empty it while it fills the medium one.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(fills[i], i == filled ? perk.ValuePercent() : 0.0f) << "value " << value << " bar " << i;
        }
    }
}

TEST_F(ChooseBusiness, EachSizeOfBarShowsItsFill) {
    // The venture's own bar, as the screen shows it: whichever of the three fills a perk takes is drawn, and the
    // other two are empty.
    const auto bars = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/Business/ChooseBusinessPerkBar"/>)");
    ScreenChooseBusiness::BusinessPerkBar bar;
    const std::array<std::string, 3> sizes = {"Small", "Medium", "Large"};
    std::array<Engine::Ref<Engine::KitSprite>, 3> fills;
    for (int i = 0; i < 3; ++i) {
        // Here each size is a parent object with its sprite in a child named Fill, unlike the flat
        // objects of the test above.
        fills[i] = bars->find_child(sizes[i])->find_child("Fill")->get_component<Engine::KitSprite>();
        ASSERT_TRUE(fills[i]) << sizes[i];
    }
    bar.m_sprite_fill_small = fills[0];
    bar.m_sprite_fill_medium = fills[1];
    bar.m_sprite_fill_large = fills[2];
    // Different kinds of perk meet the same limits: 2 is under 7, 7 just reaches the lower limit,
    // and 10 and 100 both pass 9.
    for (const auto [type, value, filled] :
         {std::tuple{PerkType::BusinessDiscount, 2, 0}, std::tuple{PerkType::BusinessSpeed, 7, 1},
          std::tuple{PerkType::BusinessCritChance, 10, 2}, std::tuple{PerkType::BusinessCritBonus, 100, 2}}) {
        ScreenChooseBusiness::populate_perk_bar(bar, BusinessSlotLoadoutPerk(type, value), 7, 9);
        for (int i = 0; i < 3; ++i) {
            // The chosen bar must be both above 0 and visible; for the other two it is enough that
            // one of these fails.
            EXPECT_EQ(fills[i]->FillAmount() > 0 && fills[i]->IsVisible(), i == filled)
                << "value " << value << ", " << sizes[i] << " bar";
        }
    }
}

}  // namespace
}  // namespace Trel
