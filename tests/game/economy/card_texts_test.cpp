/*
 * Checks that the texts shown for perks, rewards, crates and investors exist in each tested
 * language. The fixture gives the festival world one made-up advisor for each perk type, then
 * selects the language of the current run. The tests walk through the types, rarities, counts and
 * crate visuals and pass each resulting text to the same check, which recognises a key that was
 * never translated.
 */
#include <set>

#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_rank.h"
#include "game/economy/trades/trade_speech_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

using Engine::Localization;
constexpr auto MAIN = WorldType::Main;

/// Every key is written with underscores and no text is, so a missing text shows as its key.
class CardTexts : public Testing::CardsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The descriptions of crate perks are those of an advisor who has exactly that perk.
        std::string rows;
        // Building the rows from the enum means that a newly added perk type is covered without
        // touching this test.
        for (const auto type : EnumList::valid<PerkType>()) {
            rows += fmt::format(
                R"(<Advisor m_unique_id="Has{0}" m_advisor_id="Has{0}" m_rarity_type="Rare" m_perk_type="{0}"
                m_perk_target_types="Crate03,Crate04" m_perk_power_levels="2"/>)",
                type);
        }
        // Only the festival world gets these rows and the main world keeps the fixture's advisors,
        // which the tests look up by number. The data has to be in place before the start and
        // before the world's advisors are set up.
        put_data("Managers/Advisor/AdvisorManager_F08_Default",
                 "<AdvisorManager><m_advisor_definitions>" + rows + "</m_advisor_definitions></AdvisorManager>");
        start();
        AdvisorManager::setup(WorldType::F08);
        Localization::set_language(GetParam());
    }

    // An empty text fails as well, since it contains no underscore and would otherwise pass.
    static void expect_text(const std::string& text) {
        EXPECT_TRUE(!text.empty() && !Engine::contains(text, "_")) << text;
    }
};

TEST_P(CardTexts, OfPerks) {
    const auto slot_id = build(BusinessSlotID::BusinessSlot00_00).SlotID();
    for (const auto* holder : AdvisorManager::get_world_specific(WorldType::F08)->Advisors()) {
        const auto type = holder->PerkType();
        expect_text(holder->Perk().DisplayName());
        expect_text(Perk::get_display_name(type));
        expect_text(Perk::get_value_description(&holder->PerkNextLevel()));
        for (const bool is_short : {false, true}) {
            // A crate perk is described from the advisor that holds it, so it goes through the
            // holder. The other types take a bare target and are tried with a slot, a business, a
            // lineage and the whole world.
            if (Engine::enum_name(type).starts_with("Crate")) {
                expect_text(Perk::get_description(*holder, is_short));
                continue;
            }
            for (const char* target : {"BusinessSlot00_00", "Business00_03", "Lineage02", "Main"}) {
                expect_text(Perk::get_description(MAIN, is_short, type, {target}));
            }
            // For this target only the fallback to the key is ruled out, which would begin with
            // "DESCRIPTION"; the text is not held to the stricter check.
            EXPECT_FALSE(Perk::get_description(MAIN, is_short, type, {"Tech"}).starts_with("DESCRIPTION"));
        }
    }
    for (const int number : {61, 65, 67}) expect_text(Perk::get_display_name(MAIN, advisor(number).PerkTargetTypes()));
    expect_text(Perk::get_description_summary_business_speed(MAIN, slot_id));
    // The speed summary is read twice, at advisor level 1 and again after a second card, so that
    // both states of the slot have a text.
    give_cards(0);
    expect_text(Perk::get_description_summary_business_speed(MAIN, slot_id));
}

TEST_P(CardTexts, OfRaritiesRewardsAndCrates) {
    for (const auto rarity : AdvisorEnums::RARITY_TYPES) {
        expect_text(RewardAdvisorRarity(MAIN, rarity, 2).DisplayName());
        expect_text(Localization::Get(AdvisorEnums::get_num_rarity_localization_key(rarity)));
        // One and two select the singular and the plural wording.
        for (const int count : {1, 2})
            expect_text(Localization::Get(AdvisorEnums::get_advisor_rarity_localization_key(rarity, count)));
    }
    expect_text(RewardAdvisor(&advisor(60), 2, "Test").DisplayName());
    expect_text(RewardRank(MAIN, 1, 2).DisplayName());

    for (int visual = 0; visual < 10; ++visual) {
        CrateStaticDefinition row;
        // The number is padded to two digits, giving Crate00 to Crate09, and each visual is tried
        // in both worlds because names are looked up by world.
        row.m_crate_visual_id = fmt::format("Crate{:02}", visual);
        for (const auto world : {MAIN, WorldType::F08}) {
            const CrateStatic box(world, row);
            for (const auto& name : {box.DisplayName(), box.DisplayNameShort(), box.DisplayNameVideo()})
                expect_text(name);
        }
    }
}

TEST_P(CardTexts, OfTheInvestors) {
    using enum TradeSpeechType;
    std::set<std::string> lines;
    for (const auto& [type, count] :
         {std::pair(FirstTradeAvailable, 1), {TradeAvailable, 12}, {TradeNotAvailable, 13}}) {
        for (const auto& speaker :
             TradeSpeechManager::create_world_definition(MAIN, type, count).m_speech_definitions) {
            // The check reads the entry held by the set, which exists whether the line was just
            // inserted or already there, so repeated lines are checked too.
            for (const auto& key : speaker.Speeches()) expect_text(*lines.insert(Localization::Get(key)).first);
        }
    }
    // The set keeps each text once, so the total drops below 130 if a line is lost or if two keys
    // lead to the same wording.
    EXPECT_EQ(lines.size(), 130);
}

// Every test above runs once for each language, and the language becomes part of the test's name,
// so a failure shows which translation is at fault.
INSTANTIATE_TEST_SUITE_P(Languages, CardTexts, ::testing::Values("English", "German"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace Trel
