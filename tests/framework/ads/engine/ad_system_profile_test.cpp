/*
 * Checks how profile JSON becomes placements with ordered providers, and how it is written back.
 * Priority is not stored as a number: a provider's place in its list decides it, and writing puts
 * the highest first. Reading is lenient inside a document, where faulty parts are logged and
 * skipped, but a document that yields nothing gives a null profile. The log checks need their
 * capture to be alive before parse is called.
 */
#include "framework/ads/engine/ad_system_profile.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

using Ostrik::AdMediation;
using Ostrik::AdSystemProfileParserJSON;
using Type = AdMediation::ServiceType;

// Matches a part of a message, so a test needn't repeat the whole line. Only captured errors are
// searched, not warnings or plain messages.
bool logged(const Testing::LogCapture& log, const std::string& text) {
    for (const auto& error : log.Errors()) {
        if (error.find(text) != std::string::npos) return true;
    }
    return false;
}

// The first provider gets the highest priority, which is the list's length minus one minus its
// index: two video providers get 1 and 0, three banners get 2, 1 and 0.
TEST(AdSystemProfileParserJSON, ReadsEveryKindWithPositionalPriorities) {
    const auto profile = AdSystemProfileParserJSON::parse("AdProfile", R"({
        "IncentVideo": {"VideoPack": [{"Provider": "AppLovinMax", "ProviderPlacementID": "pack"},
                                      {"Provider": "Other", "ProviderPlacementID": "p2"}]},
        "Banner": {"Main": ["A", "B", "C"]},
        "Offerwall": {"Tapjoy": [{"Provider": "Tapjoy", "ProviderPlacementID": "wall"}]}
    })");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Name(), "AdProfile");
    // The text names three kinds, yet four are present: the unnamed Interstitial has an empty
    // entry, so at() doesn't throw for it.
    EXPECT_EQ(profile->Placements().size(), 4u);
    EXPECT_TRUE(profile->Placements().at(Type::Interstitial).empty());

    const auto video = profile->get_mediation("VideoPack", Type::IncentVideo);
    ASSERT_TRUE(video);
    ASSERT_EQ(video->m_list_providers.size(), 2u);
    EXPECT_EQ(video->m_list_providers[0]->m_provider, "AppLovinMax");
    EXPECT_EQ(video->m_list_providers[0]->m_provider_placement_id, "pack");
    EXPECT_EQ(video->m_list_providers[0]->m_priority, 1);
    EXPECT_EQ(video->m_list_providers[1]->m_priority, 0);

    const auto banner = profile->get_mediation("Main", Type::Banner);
    ASSERT_TRUE(banner);
    std::vector<int> priorities;
    for (const auto& provider : banner->m_list_providers) priorities.push_back(provider->m_priority);
    EXPECT_EQ(priorities, (std::vector<int>{2, 1, 0}));
    // Banner providers are written as bare names, which leaves no room for a placement ID.
    EXPECT_TRUE(banner->m_list_providers[0]->m_provider_placement_id.empty());

    // Lookup needs the exact name, case included, and the matching kind; otherwise it gives null.
    EXPECT_FALSE(profile->get_mediation("videopack", Type::IncentVideo));
    EXPECT_FALSE(profile->get_mediation("VideoPack", Type::Interstitial));
}

TEST(AdSystemProfileParserJSON, GivesNothingForAnEmptyOrBrokenDocument) {
    // "{}" is valid JSON but holds no kinds, and "[1, 2]" is valid but no object; both count as
    // failures with the same message as broken text.
    for (const char* text : {"{}", "not json", "[1, 2]", ""}) {
        // Made anew for each text, so a message from an earlier round can't satisfy the check.
        Testing::LogCapture log;
        EXPECT_FALSE(AdSystemProfileParserJSON::parse("P", text)) << text;
        EXPECT_TRUE(logged(log, "AdSystemProfileParserJSON: parse: Failed to decode JSON")) << text;
    }
}

TEST(AdSystemProfileParserJSON, LogsAndSkipsFaultyParts) {
    Testing::LogCapture log;
    // "VideoPack" at the top level is a placement name where a kind belongs, so it is dropped and
    // the rest is still read. "Mixed" has five entries, of which only the last two survive.
    const auto profile = AdSystemProfileParserJSON::parse("P", R"({
        "VideoPack": [{"Provider": "AppLovinMax"}],
        "1": {"Empty": [],
              "Mixed": [{"ProviderPlacementID": "x"}, 7, {}, {"Provider": "NoId"}, {"Provider": 5, "ProviderPlacementID": "y"}]}
    })");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(logged(log, "AdSystemProfileParserJSON: parse: Failed to parse service type: VideoPack"));

    // The kind's number is read as the kind.
    const auto empty = profile->get_mediation("Empty", Type::IncentVideo);
    // A placement with an empty list is logged but kept, so callers may meet a mediation without
    // providers.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->m_list_providers.empty());
    EXPECT_TRUE(logged(log, "could not parse providers for Empty"));

    const auto mixed = profile->get_mediation("Mixed", Type::IncentVideo);
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(logged(log, "could not parse Provider key for Mixed"));
    EXPECT_TRUE(logged(log, "could not parse ProviderID or deprecated PlacementID key for Mixed"));
    // The entry without a Provider key, the number 7 and the empty object are gone. "NoId" stays
    // without a placement ID, and the entry whose Provider is the number 5 stays with an empty
    // name, as a number isn't taken as text. They end with priorities 1 and 0.
    ASSERT_EQ(mixed->m_list_providers.size(), 2u);
    EXPECT_EQ(mixed->m_list_providers[0]->m_provider, "NoId");
    EXPECT_EQ(mixed->m_list_providers[0]->m_priority, 1);
    EXPECT_TRUE(mixed->m_list_providers[0]->m_provider_placement_id.empty());
    EXPECT_TRUE(mixed->m_list_providers[1]->m_provider.empty());
    EXPECT_EQ(mixed->m_list_providers[1]->m_priority, 0);
}

TEST(AdSystemProfileParserJSON, WritesProvidersByPriorityAndReadsBackTheSame) {
    Ostrik::AdSystemProfile profile("P");
    auto video = std::make_shared<AdMediation>("Video", Type::IncentVideo);
    // Added out of order, so that the order found after writing can't come from the order of
    // adding.
    for (int priority : {1, 5, 3}) {
        auto provider = std::make_shared<Ostrik::AdProvider>();
        provider->m_provider = "N" + std::to_string(priority);
        provider->m_priority = priority;
        provider->m_provider_placement_id = "id" + std::to_string(priority);
        video->add_provider(provider);
    }
    profile.add_mediation(video);
    auto banner = std::make_shared<AdMediation>("Main", Type::Banner);
    auto strip = std::make_shared<Ostrik::AdProvider>();
    strip->m_provider = "B";
    // Set to show that a banner's placement ID doesn't survive: banners are written by name alone,
    // and it reads back empty below.
    strip->m_provider_placement_id = "dropped";
    banner->add_provider(strip);
    profile.add_mediation(banner);

    const std::string text = AdSystemProfileParserJSON::generate_profile_file(profile);
    // After writing, the caller's own mediation lists its providers as 5, 3, 1.
    EXPECT_EQ(video->m_list_providers[0]->m_priority, 5);
    EXPECT_EQ(video->m_list_providers[2]->m_priority, 1);
    // A kind without placements is still written, as an empty object.
    EXPECT_NE(text.find(R"("Interstitial":{})"), std::string::npos) << text;

    const auto read = AdSystemProfileParserJSON::parse("P", text);
    ASSERT_TRUE(read);
    const auto again = read->get_mediation("Video", Type::IncentVideo);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->m_list_providers.size(), 3u);
    EXPECT_EQ(again->m_list_providers[0]->m_provider, "N5");
    EXPECT_EQ(again->m_list_providers[0]->m_provider_placement_id, "id5");
    // Only the order survives the round trip: priorities 5, 3 and 1 come back as 2, 1 and 0.
    EXPECT_EQ(again->m_list_providers[0]->m_priority, 2);
    EXPECT_TRUE(read->get_mediation("Main", Type::Banner)->m_list_providers[0]->m_provider_placement_id.empty());

    // A second mediation of the same name and kind doesn't replace the first, which lookup still
    // returns. Writing then throws, as one JSON object can't hold both under a single key.
    profile.add_mediation(std::make_shared<AdMediation>("Video", Type::IncentVideo));
    EXPECT_EQ(profile.get_mediation("Video", Type::IncentVideo), video);
    EXPECT_THROW(AdSystemProfileParserJSON::generate_profile_file(profile), Engine::Error);
    // Removal by name takes out both, so no duplicate surfaces afterwards.
    profile.remove_mediation(Type::IncentVideo, "Video");
    EXPECT_FALSE(profile.get_mediation("Video", Type::IncentVideo));
}

}  // namespace
