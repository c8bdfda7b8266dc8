/*
 * Checks how the offerwall's sale end is read from its text variable and turned into remaining
 * seconds. The variable is overridden between the checks, and each read parses its current text
 * again.
 */
#include "ui/incentives/popup_offerwall.h"

#include <gtest/gtest.h>

#include "engine/core/text/format.h"
#include "game/spine/time/time_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using namespace Testing;
using Ostrik::ABVariables;

class OfferwallSale : public EconomyFixture {};

TEST_F(OfferwallSale, TheSaleEndsAtTheDateWrittenWithTheHourAndItsDesignator) {
    // The default has minutes, which the format does not take: no sale, and every read says why.
    EXPECT_EQ(PopupOfferwall::DateSaleEnd(), Engine::DateTime::MIN);
    // Asks for the date once more, so a second error is logged. A sale without a valid end counts
    // as having no time left.
    EXPECT_EQ(PopupOfferwall::SecondsRemaining(), 0);
    ASSERT_EQ(m_log.Errors().size(), 2u);
    EXPECT_NE(m_log.Errors()[0].find("Invalid Offerwall.TapJoy.SaleDate \"9/2/2021 12:00\""), std::string::npos);

    override_variable(*ABVariables::OFFERWALL_TAPJOY_SALE_DATE, "9/30/2021 5PM");
    const auto end = PopupOfferwall::DateSaleEnd();
    EXPECT_EQ(end.Year(), 2021);
    EXPECT_EQ(end.Month(), 9);
    EXPECT_EQ(end.Day(), 30);
    EXPECT_EQ(end.Hour(), 17);
    EXPECT_EQ(m_log.Errors().size(), 2u);
    // Long past by the game's clock.
    EXPECT_EQ(PopupOfferwall::SecondsRemaining(), 0);

    const auto now = TimeManager::DateDevice();
    // Builds 11PM of the current day, which leaves the rest of the evening: at 15:00 that would be
    // 8 hours, or 28800 seconds.
    override_variable(*ABVariables::OFFERWALL_TAPJOY_SALE_DATE,
                      Engine::format("{0}/{1}/{2} 11PM", now.Month(), now.Day(), now.Year()));
    const double seconds = PopupOfferwall::SecondsRemaining();
    EXPECT_GT(seconds, 0);
    EXPECT_DOUBLE_EQ(seconds, (PopupOfferwall::DateSaleEnd() - now).TotalSeconds());
}

}  // namespace
}  // namespace Trel
