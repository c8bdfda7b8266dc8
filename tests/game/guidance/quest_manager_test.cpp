#include "game/guidance/quests/quest_manager.h"

#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

const CurrencyType ADVISOR("CurrencyAdvisor"), PREMIUM("CurrencyPremium");

class Quests : public Testing::EconomyFixture {
protected:
    void SetUp() override {}

    static void start_with_quests() {
        start();
        CurrencyManager::remove_amount(ADVISOR, amount(ADVISOR), "Test");
        QuestManager::setup(WorldType::Main);
    }
    static QuestManager& quests() { return *QuestManager::CurrentWorldSpecific(); }
    static std::vector<std::string> active_ids() {
        std::vector<std::string> ids;
        for (const auto& quest : quests().get_quests_active()) ids.push_back(quest ? quest->UniqueID() : "");
        return ids;
    }
};

TEST_F(Quests, EachKindCountsWhatItIsAbout) {
    start_with_quests();
    ASSERT_EQ(active_ids(), (std::vector<std::string>{"Earn", "Hold", "Spend"}));

    give(ADVISOR, 8);
    give(PREMIUM, 100);
    CurrencyManager::remove_amount(ADVISOR, 3, "Test");
    EXPECT_EQ(quests().get_quest(0)->Progress(), 8);
    EXPECT_EQ(quests().get_quest(1)->Progress(), 5) << "what is held falls with the balance";
    EXPECT_EQ(quests().get_quest(2)->Progress(), 3);

    give(ADVISOR, 20);
    EXPECT_EQ(quests().get_quest(0)->Progress(), 10);
    EXPECT_EQ(quests().NumCompleteQuests(), 1);
    EXPECT_FALSE(quests().claim(quests().get_quest(1))) << "it is not complete";
}

TEST_F(Quests, ASecondClaimPaysNothingAndSparesTheSlotsNextQuest) {
    start_with_quests();
    const double before = amount(PREMIUM);
    give(ADVISOR, 10);
    const auto first = quests().get_quest(0);
    ASSERT_TRUE(quests().claim(first));
    EXPECT_EQ(ranks().RankProgress(), 1);

    // The successor is now past the old quest's target.
    give(ADVISOR, 20);
    EXPECT_FALSE(quests().claim(first));
    EXPECT_EQ(amount(PREMIUM), before + 1);
    EXPECT_EQ(active_ids()[0], "EarnMore");
    EXPECT_EQ(quests().get_quest(0)->Progress(), 20);
}

TEST_F(Quests, ARankUpBringsTheNextRanksQuests) {
    start_with_quests();
    give(ADVISOR, 50);
    ASSERT_TRUE(quests().claim(quests().get_quest(0)));
    ASSERT_TRUE(quests().claim(quests().get_quest(1)));
    ASSERT_TRUE(ranks().prestige());
    EXPECT_EQ(active_ids(), (std::vector<std::string>{"EarnAgain", "", ""}));
}

TEST_F(Quests, AQuestOutsideTheSlotsStartsNothing) {
    start_with_quests();
    give(ADVISOR, 30);
    const auto* hold = quests().get_definition("Hold");
    ASSERT_TRUE(hold);

    const auto in_slot = Quest::create(WorldType::Main, *hold, 2);
    EXPECT_EQ(in_slot->Progress(), 30) << "what is held counts at once";
    EXPECT_TRUE(SaveSystem::has_key("Quest::00000002UniqueID", SaveKeyType::String));

    const auto outside = Quest::create(WorldType::Main, *hold, -1);
    EXPECT_EQ(outside->Progress(), 0);
    EXPECT_FALSE(SaveSystem::has_key(outside->SaveKeyPrefix() + "UniqueID", SaveKeyType::String));
    EXPECT_FALSE(SaveSystem::has_key(outside->SaveKeyPrefix() + "Progress", SaveKeyType::Double));
}

TEST_F(Quests, AnyChangeOfBalanceUnlocksThemOnceTheFirstBusinessHasTwoLevels) {
    start_with_quests();
    const CurrencyType first_business(QuestManager::UNLOCK_CURRENCY_BUSINESS_TYPE);

    give(first_business, 1);
    EXPECT_FALSE(quests().IsUnlocked());
    give(first_business, 1);
    EXPECT_TRUE(quests().IsUnlocked());

    // A flag that was lost comes back with the next change of any balance.
    SaveSystem::set_bool("QuestManager::IsUnlocked", false);
    give(ADVISOR, 1);
    EXPECT_TRUE(quests().IsUnlocked());
}

TEST_F(Quests, SlotsAndProgressOutlastARestart) {
    ASSERT_TRUE(Testing::run_in_child([] {
        start_with_quests();
        give(ADVISOR, 10);
        quests().claim(quests().get_quest(0));
        give(ADVISOR, 7);
        save();
    }));
    start();
    QuestManager::setup(WorldType::Main);
    EXPECT_EQ(active_ids(), (std::vector<std::string>{"EarnMore", "Hold", "Spend"}));
    EXPECT_EQ(quests().get_quest(0)->Progress(), 7);
}

}  // namespace
}  // namespace Trel
