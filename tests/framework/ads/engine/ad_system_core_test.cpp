/*
 * Checks the ad core against three fake networks, two of which share the name "Net". The fixture
 * publishes the networks through a config in Resources, and adding the core to a scene object
 * makes it pick them up and start them. From then on a network's state changes only when the test
 * calls finish() on it, so the tests decide the order in which networks become ready. The
 * remaining tests cover profiles, loaded by name or from inline text, and the decoding of event
 * details.
 */
#include "framework/ads/engine/ad_system_core.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/ads/engine/ad_system_config.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using testing::ElementsAre;

/// A network that serves rewarded videos and reports its start-up when told.
class VideoNetwork : public AdWrapperBase, public IIncentVideo {
public:
    explicit VideoNetwork(std::string name) : m_name(std::move(name)) {}

    std::string identity() const override { return m_name; }
    void initialize() override { ++m_initialized; }
    void enable_test_mode() override { m_test_mode = true; }
    // Stands for the late start-up callback: initialize() only counts its calls, so a network
    // stays unready until the test calls this.
    void finish() { finish_initialize(); }

    void show(const std::string&, const std::string&) override {}
    void cache(const std::string&, const std::string&) override {}
    bool has_cached(const std::string&) override { return false; }
    void on_pause() override {}
    void on_unpause() override {}
    void on_quit() override {}

    std::string m_name;
    int m_initialized = 0;
    bool m_test_mode = false;
};

class AdSystemCoreTest : public testing::Test {
protected:
    AdSystemCoreTest() {
        App::register_types();
        UserIDs::initialize();
        SessionManager::initialize();
        auto config = std::make_shared<AdSystemConfig>();
        // The first two networks report the same name, so this list tests both a repeated name
        // and, by its order, which of the two a lookup finds.
        config->set_ad_sdks({Ref<AdWrapperBase>(m_first), Ref<AdWrapperBase>(m_twin), Ref<AdWrapperBase>(m_other)});
        Resources::add(DataAsset::KIND, AdSystemConfig::ASSET_FILE_NAME, config);
        // The event is static, so the counter is attached before any core exists and can't miss an
        // early completion.
        AdSystemCore::on_initialization_complete_event.subscribe(m_first.get(), [this] { ++m_completions; });
    }

    // Declared first, so it is set up before the other members and torn down after them.
    Testing::Sandbox m_sandbox;
    std::shared_ptr<VideoNetwork> m_first = std::make_shared<VideoNetwork>("Net");
    std::shared_ptr<VideoNetwork> m_twin = std::make_shared<VideoNetwork>("Net");
    std::shared_ptr<VideoNetwork> m_other = std::make_shared<VideoNetwork>("Other");
    int m_completions = 0;
};

TEST_F(AdSystemCoreTest, RegistersAdaptersAndWaitsForEachToStart) {
    const auto core = SceneObject::create("AdSystem")->add_component<AdSystemCore>();
    // No frame has run yet: adding the component alone starts the networks, and the twin is
    // started too although its name is taken.
    EXPECT_EQ(m_first->m_initialized, 1);
    EXPECT_EQ(m_twin->m_initialized, 1);
    EXPECT_FALSE(m_first->m_test_mode);
    // The shared name is listed once, at its first position.
    EXPECT_THAT(core->AdapterNames(), ElementsAre("Net", "Other"));
    EXPECT_TRUE(core->ImplementsIncentVideos());
    EXPECT_FALSE(core->ImplementsBanners());
    // The later network of that name wins the lookup. The cast is needed because IIncentVideo is a
    // second base, so its address can differ from that of the object.
    EXPECT_EQ(core->get_sdk_as<IIncentVideo>("Net"), static_cast<IIncentVideo*>(m_twin.get()));
    // A known name without the wanted interface gives null, just as an unknown name does.
    EXPECT_FALSE(core->get_sdk_as<IBanner>("Net"));
    EXPECT_FALSE(core->get_sdk_as<IIncentVideo>("Missing"));

    EXPECT_FALSE(core->is_sdk_initialized("Other"));
    m_other->finish();
    EXPECT_TRUE(core->is_sdk_initialized("Other"));
    EXPECT_FALSE(core->is_sdk_initialized("Net"));
    // A name counts as started only when all its networks are. With the first done and the twin
    // pending, "Net" stays false and nothing is complete; the twin's finish below settles both.
    m_first->finish();
    EXPECT_FALSE(core->is_sdk_initialized("Net"));
    EXPECT_EQ(m_completions, 0);
    m_twin->finish();
    EXPECT_TRUE(core->is_sdk_initialized("Net"));
    EXPECT_FALSE(core->is_sdk_initialized("Missing"));
    EXPECT_EQ(m_completions, 1);
    // A repeated report from a started network must not raise completion again.
    m_other->finish();
    EXPECT_EQ(m_completions, 1);
}

TEST_F(AdSystemCoreTest, LoadsStoredProfilesByName) {
    const auto core = SceneObject::create("AdSystem")->add_component<AdSystemCore>();
    EXPECT_FALSE(core->request_profile("Missing"));
    EXPECT_FALSE(core->CurrentProfileName());
    ASSERT_TRUE(core->request_profile("AdProfile"));
    EXPECT_EQ(core->CurrentProfileName(), "AdProfile");
    // These counts belong to the stored AdProfile, so a change to its placements has to be
    // followed here.
    EXPECT_EQ(core->get_placements_for_service_type(AdMediation::ServiceType::IncentVideo).size(), 7u);
    EXPECT_TRUE(core->get_placements_for_service_type(AdMediation::ServiceType::Interstitial).size() == 1u);

    // The same name is not read again, even once the profile has been dropped.
    core->uninit_profile();
    // True here means that the name is known, not that a profile is current; queries without one
    // give an empty list.
    EXPECT_TRUE(core->request_profile("AdProfile"));
    EXPECT_FALSE(core->CurrentProfile());
    EXPECT_TRUE(core->get_placements_for_service_type(AdMediation::ServiceType::IncentVideo).empty());

    // Text handed over directly becomes the current profile without a stored file.
    core->load_profile("Inline", R"({"Banner": {"Main": ["Net"]}})");
    EXPECT_EQ(core->get_placements_for_service_type(AdMediation::ServiceType::Banner).size(), 1u);
    // Unlike uninit_profile, removal makes the name unknown, so the next request fails.
    core->remove_profile("AdProfile");
    EXPECT_FALSE(core->request_profile("AdProfile"));
}

TEST(AdSystemCoreDetails, AlwaysHoldProviderAndAlias) {
    // Empty text, broken text and valid JSON that is no object all end in the same two empty
    // entries, so callers can use at() on either key.
    for (const char* text : {"", "garbage", "[1]"}) {
        const auto details = AdSystemCore::parse_event_details_json(text);
        EXPECT_EQ(details.size(), 2u) << text;
        EXPECT_EQ(details.at("QV_PROVIDER_NAME"), Value("")) << text;
        EXPECT_EQ(details.at("QV_PLACEMENT_ALIAS"), Value("")) << text;
    }
    // Given keys replace the defaults, extra keys are carried along, and the absent alias keeps
    // its empty text.
    const auto details = AdSystemCore::parse_event_details_json(R"({"QV_PROVIDER_NAME":"Net","REWARD_AMOUNT":"1"})");
    EXPECT_EQ(details.at("QV_PROVIDER_NAME"), Value("Net"));
    EXPECT_EQ(details.at("REWARD_AMOUNT"), Value("1"));
    EXPECT_EQ(details.at("QV_PLACEMENT_ALIAS"), Value(""));
}

}  // namespace
}  // namespace Ostrik
