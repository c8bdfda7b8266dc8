/*
 * Checks how a placement picks ad providers by priority, breaks ties at random and matches names.
 * The mediation remembers its current priority and picks move it, so the order of calls within a
 * test matters: the first pick takes the highest priority and the next ones go down from there.
 */
#include "framework/ads/ad_mediation.h"

#include <bit>
#include <map>

#include <gmock/gmock.h>

namespace Ostrik {
namespace {

std::shared_ptr<AdProvider> provider(std::string name, int priority, std::string placement_id = "") {
    auto entry = std::make_shared<AdProvider>();
    entry->m_provider = std::move(name);
    entry->m_priority = priority;
    entry->m_provider_placement_id = std::move(placement_id);
    return entry;
}

AdMediation placement(std::initializer_list<std::pair<const char*, int>> entries) {
    AdMediation mediation("Shop", AdMediation::ServiceType::IncentVideo);
    for (const auto& [name, priority] : entries) mediation.add_provider(provider(name, priority));
    return mediation;
}

TEST(AdMediation, WalksPrioritiesDownAndNeverBack) {
    auto mediation = placement({{"Low", 0}, {"High", 2}, {"Mid", 1}});
    EXPECT_EQ(mediation.get_highest_priority(), 2);
    EXPECT_EQ(mediation.get_first_provider()->m_provider, "High");
    EXPECT_EQ(mediation.get_next_provider()->m_provider, "Mid");
    EXPECT_EQ(mediation.get_next_provider()->m_provider, "Low");
    EXPECT_EQ(mediation.get_next_provider(), nullptr);
    // A finished walk ends at -1, the value that an empty placement gives as its highest priority.
    EXPECT_EQ(mediation.get_curr_priority(), -1);

    EXPECT_EQ(mediation.get_provider(7), nullptr);
    // Asking for a priority moves the walk there even when no provider has it.
    EXPECT_EQ(mediation.get_curr_priority(), 7);

    AdMediation empty("Shop", AdMediation::ServiceType::IncentVideo);
    EXPECT_EQ(empty.get_highest_priority(), -1);
    EXPECT_EQ(empty.get_first_provider(), nullptr);
}

TEST(AdMediation, TieBreakIsFairAndFallsBelowTheTiedPriority) {
    std::map<std::string, int> first_choices;
    for (int round = 0; round < 2000; ++round) {
        auto mediation = placement({{"A", 5}, {"B", 5}, {"C", 3}});
        mediation.m_random.set_seed(round);
        ++first_choices[mediation.get_first_provider()->m_provider];
        // One pick uses up the whole tied priority, so C follows and not the other of A and B.
        EXPECT_EQ(mediation.get_next_provider()->m_provider, "C");
    }
    EXPECT_EQ(first_choices.size(), 2u);
    // The spread of 2000 fair draws is about 22, so 150 is a wide margin, and the fixed seeds give
    // the same counts on every run.
    EXPECT_NEAR(first_choices["A"], 1000, 150);
}

TEST(AdMediation, DrawJustBelowOneTakesTheLastTiedProvider) {
    // Six shares of 1/6 sum to a hair under 1, so the largest draw outlasts them all.
    auto mediation = placement({{"P0", 4}, {"P1", 4}, {"P2", 4}, {"P3", 4}, {"P4", 4}, {"P5", 4}, {"Other", 1}});
    // xoshiro128** answers rotl(s1 * 5, 7) * 9 and keeps s1 when s0 ^ s2 is zero: both halves become all ones.
    const std::uint32_t s1 = std::rotr(0xFFFFFFFFu * 0x38E38E39u, 7) * 0xCCCCCCCDu;
    mediation.m_random.set_current_state({0u, s1, 0u, 12345u});
    // A copy, so the trial draw leaves the placement's own generator where it was.
    Engine::Random probe = mediation.m_random;
    ASSERT_EQ(probe.next_double(), 1.0 - 0x1p-53);

    const auto chosen = mediation.get_first_provider();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->m_provider, "P5");
}

TEST(AdMediation, LoadFailureBelongsToCurrentProviderByKeyOrPrefix) {
    const auto current = provider("AppLovinMax", 1, "unit-7");
    struct Case {
        const char* name;
        const char* alias;
        bool belongs;
    };
    // A longer name that begins with the current provider's name belongs to it too, while an empty
    // name belongs to none.
    for (const Case& c : {Case{"AppLovinMax", "Shop", true}, Case{"AppLovinMaxBeta", "other", true},
                          Case{"Tapjoy", "Shop", false}, Case{"", "Shop", false}, Case{"", "", false}}) {
        EXPECT_EQ(AdMediation::failure_matches_provider(c.name, c.alias, *current), c.belongs) << c.name;
    }
}

TEST(AdMediation, MatchIsExactOnAliasAndKind) {
    const auto mediation = placement({});
    EXPECT_TRUE(mediation.is_match("Shop", AdMediation::ServiceType::IncentVideo));
    EXPECT_FALSE(mediation.is_match("shop", AdMediation::ServiceType::IncentVideo));
    EXPECT_FALSE(mediation.is_match("Shop", AdMediation::ServiceType::Interstitial));
}

}  // namespace
}  // namespace Ostrik
