/*
 * Feeds gift packets through the support manager's two callbacks and checks what is held,
 * announced and paid. The receive listener turns packets into pending gifts without touching the
 * balance; the consume answer later names ids as paid, rejected or failed, and only then does
 * currency move. The second test needs that order, since an answer is matched against gifts
 * already pending.
 */
#include "game/messaging/support/customer_support_manager.h"

#include <gmock/gmock.h>

#include "support/economy_fixture.h"

namespace Trel {
namespace {

using Packet = Ostrik::UserPacketManager::Packet;
using Result = Ostrik::UserPacketManager::HandlePacketResult;

class SupportGifts : public Testing::EconomyFixture {
protected:
    static Packet gift(std::string id, std::string rewards, std::string type = "CustomerService") {
        // The rewards text goes into the JSON unescaped, so it must hold no quotes or backslashes.
        return {std::move(id), std::move(type), "Support", R"({"rewards":")" + rewards + R"(","message":"Hi"})"};
    }

    static std::vector<std::string> pending_ids() {
        std::vector<std::string> ids;
        for (const auto& packet : CustomerSupportManager::PendingPackets()) ids.push_back(packet->PacketID);
        return ids;
    }
};

TEST_F(SupportGifts, OnlyGiftsAreTakenAndEachIsAnnouncedOnce) {
    int announced = 0;
    CustomerSupportManager::on_packets_available_event.subscribe([&] { ++announced; });
    const auto taken =
        CustomerSupportManager::on_packets_received_listener({gift("a", "CurrencyPremium, A:5|| CurrencySoft, A:7 "),
                                                              gift("b", "CurrencyPremium, A:1", "Offerwall"),
                                                              gift("c", "CurrencyPremium, A:2"),
                                                              {"d", "CustomerService", "Support", "not json"}});
    // Packet "d" is taken for its type although its body does not parse, but it never becomes
    // pending; "b" is left alone as an Offerwall packet.
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_THAT(pending_ids(), testing::ElementsAre("a", "c"));
    EXPECT_EQ(CustomerSupportManager::PendingPackets()[0]->Rewards.size(), 2u);
    EXPECT_EQ(announced, 1);
}

TEST_F(SupportGifts, OnlyAHandledGiftPaysAndAFailedOneCanBeClaimedAgain) {
    CustomerSupportManager::on_packets_received_listener({gift("paid", "CurrencyPremium, A:5"),
                                                          gift("bad", "CurrencyPremium, A:50"),
                                                          gift("failed", "CurrencyPremium, A:500")});
    // Set by hand so that the later check proves the failed answer cleared it.
    for (const auto& packet : CustomerSupportManager::PendingPackets()) packet->IsConsuming = true;
    const double before = amount(CurrencyType::CURRENCY_PREMIUM);

    // The amounts 5, 50 and 500 differ so that the balance shows which gift paid: a rise of
    // exactly 5 means only the first list did.
    CustomerSupportManager::on_consume_packets(
        Result{std::vector<std::string>{"paid"}, std::vector<std::string>{"bad"}, std::vector<std::string>{"failed"}},
        {});
    EXPECT_EQ(amount(CurrencyType::CURRENCY_PREMIUM), before + 5);
    EXPECT_THAT(pending_ids(), testing::ElementsAre("failed"));
    EXPECT_FALSE(CustomerSupportManager::PendingPackets()[0]->IsConsuming);
    ASSERT_EQ(CustomerSupportManager::LastHandledPackets().size(), 1u);

    // The same answer again pays nothing more.
    CustomerSupportManager::on_consume_packets(Result{std::vector<std::string>{"paid"}, {}, {}}, {});
    EXPECT_EQ(amount(CurrencyType::CURRENCY_PREMIUM), before + 5);
}

}  // namespace
}  // namespace Trel
