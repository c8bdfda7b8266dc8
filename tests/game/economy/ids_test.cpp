/*
 * Checks the conversions between ids, names, lineages, worlds and currencies, and then the
 * arithmetic of CurrencyDelta. The tests need no fixture or running game, as they use only static
 * tables and plain values.
 */
#include <gmock/gmock.h>

#include "game/economy/currencies/currency_delta.h"

namespace Trel {
namespace {

TEST(BusinessEnums, EveryIdDecodesToTheLineageAndWorldInItsName) {
    EXPECT_EQ(CurrencyType::CURRENCIES_BUSINESS().size(), 342u);
    EXPECT_EQ(CurrencyType::CURRENCIES_LINEAGE().size(), 39u);

    int businesses = 0;
    for (const auto& [lineage, ids] : BusinessEnums::LINEAGE_BUSINESS_IDS()) {
        // Cuts off the 7 letters of "Lineage", so LineageF08_00 leaves F08_00 and its first
        // business must be called BusinessF08_00_00. The position starts again at 0 for each
        // lineage.
        const auto suffix = Engine::enum_name(lineage).substr(7);
        for (int position = 0; const BusinessID id : ids) {
            EXPECT_EQ(Engine::enum_name(id), fmt::format("Business{}_{:02}", suffix, position++));
            EXPECT_EQ(BusinessEnums::get_world_type(id), LineageEnums::get_world(lineage));
            ++businesses;
        }
    }
    EXPECT_EQ(businesses, 255);
    // In hexadecimal this is 0x0F110103: 0F marks a festival, then come 11, lineage 01 and slot
    // 03. The festival's number is written so that its hex digits read as the decimal number. In
    // the next check 0x12 would be a festival 12, which does not exist.
    EXPECT_EQ(static_cast<int>(BusinessSlotID::BusinessSlotF11_01_03), 252772611);
    EXPECT_EQ(BusinessEnums::get_world_type(0x0F120000), WorldType::Invalid);
    EXPECT_EQ(BusinessEnums::get_lineage_type(0x0500), LineageType::Invalid);
}

TEST(LineageEnums, TheOrderEndsInZero) {
    EXPECT_EQ(LineageEnums::get_next(WorldType::F08, LineageType::LineageF08_00), LineageType::LineageF08_01);
    EXPECT_EQ(LineageEnums::get_next(WorldType::Main, LineageType::Lineage04), LineageType{0});
    // A lineage of another world is not found in Main's order, and the search then begins with
    // Main's first lineage.
    EXPECT_EQ(LineageEnums::get_next(WorldType::Main, LineageType::LineageF08_00), LineageType::Lineage00);
    EXPECT_EQ(LineageEnums::get_previous(WorldType::Main, LineageType::Lineage00), LineageType{0});
}

TEST(CurrencyType, IdsLeadBackToWhatTheyWereMadeFrom) {
    EXPECT_EQ(CurrencyType::get_business_slot_id("CurrencyBusinessSlot01_03"), BusinessSlotID::BusinessSlot01_03);
    // A slot's currency does not count as a lineage currency, even though its name contains the
    // lineage's number.
    EXPECT_EQ(CurrencyType::get_lineage_type("CurrencyBusinessSlot00_00"), LineageType::Invalid);
    EXPECT_EQ(CurrencyType::create_time_warp(4), CurrencyType::TIME_WARP_0004);
    EXPECT_EQ(CurrencyType::get_time_warp_amount(CurrencyType::TIME_WARP_0024), 24);
    EXPECT_EQ(CurrencyType::create_advisor_duplicate("Advisor050"), "CurrencyAdvisorDuplicate050");
    // The digits at the end of the advisor's name are carried over, so a name without them gives
    // an invalid currency.
    EXPECT_FALSE(CurrencyType::create_advisor_duplicate("Advisor").IsValid());
    EXPECT_EQ(CurrencyType::get_festival_size(CurrencyType::FESTIVAL_PASS_MEDIUM), FestivalSize::Medium);
}

TEST(CurrencyType, CollectionSoundsFollowTheirTableSoFestivalSoftMoneyHasNone) {
    const std::pair<CurrencyType, SoundType> cases[] = {
        {CurrencyType::CURRENCY_SOFT, SoundType::CurrencySoftCollection},
        {CurrencyType::CURRENCY_FESTIVAL_SOFT, SoundType::Invalid},
        {CurrencyType::CURRENCY_FESTIVAL_ADVISOR, SoundType::CurrencyAdvisorCollection},
        {CurrencyType::CURRENCY_PREMIUM, SoundType::CurrencyPremiumCollection},
        {"CurrencyLineageF03_02", SoundType::LineageProduct00},
        {"CurrencyBusinessSlot01_03", SoundType::Invalid},
    };
    for (const auto& [currency, sound] : cases) {
        EXPECT_EQ(CurrencyType::get_currency_sound_type(currency), sound) << currency.to_string();
    }
}

TEST(CurrencyDelta, RoundsToTheNearerMultipleAndUpOnATie) {
    for (const auto [amount, rounded] : {std::pair{12.0, 10.0}, {13.0, 15.0}, {12.5, 15.0}}) {
        CurrencyDelta delta("Soft", amount, "Quest");
        EXPECT_EQ(delta.round_to_multiple(5), rounded) << amount;
        // Rounding changes the delta itself, so this second call starts from the rounded amount,
        // and a multiple of 0 leaves it alone.
        EXPECT_EQ(delta.round_to_multiple(0), rounded);
    }
}

TEST(CurrencyDelta, IsCappedAndCombinesOnlyWithItsOwnKind) {
    const CurrencyDelta soft("Soft", 5, "Quest"), lineage("Lineage", 2, "Quest");
    // The plain product would overflow to infinity.
    EXPECT_EQ((soft * 1e300 * 1e300).Amount(), 1e308);
    EXPECT_FALSE((soft + lineage).IsValid());
    // The type and the source must both match; here only the source differs.
    EXPECT_FALSE((soft + CurrencyDelta("Soft", 1, "Shop")).IsValid());

    std::vector deltas = {soft, lineage, CurrencyDelta::INVALID, soft + 2, lineage - 1};
    // Deltas of one kind are merged at the place of the first one, and the invalid one is dropped:
    // 5 + 7 makes 12, which is soft + 7, and 2 + 1 makes 3.
    CurrencyDelta::consolidate(deltas);
    EXPECT_THAT(deltas, testing::ElementsAre(soft + 7, lineage + 1));
}

}  // namespace
}  // namespace Trel
