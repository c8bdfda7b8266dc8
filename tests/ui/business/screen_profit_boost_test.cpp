/*
 * Opens the profit boost screen from its prefab and checks that its label, video button and
 * added-time animation follow the time held by ProfitBoostManager. Time comes in through a
 * finished video in on_incent_complete, a member's tap in on_activate_click, or a direct call to
 * activate_boost. The manager then raises its activation event, which the fixture records, and the
 * screen reports IsAddingTime() until its animation is over. Tests that read the final label
 * therefore run time forward first.
 */
#include "ui/business/screen_profit_boost.h"

#include <algorithm>
#include <cctype>

#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_button.h"

namespace Trel {
namespace {

using namespace Testing;

class ProfitBoost : public EconomyFixture {
protected:
    static constexpr std::string_view CARD = "Frame/SafeArea/BetweenBars/Body/Card/";

    void SetUp() override {
        EconomyFixture::SetUp();
        m_screen = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenProfitBoost"/>)")
                       ->get_component<ScreenProfitBoost>();
        // Activations are kept in the order they are raised, whichever world they are for, so
        // tests can read the amount and source that a call on the screen led to.
        ProfitBoostManager::on_profit_boost_activated_event.subscribe(
            [this](WorldType world, double added, ProfitBoostSource source) {
                m_activations.push_back({world, added, source});
            });
    }

    void open() {
        m_screen->show({UISource::NavigationButton});
        run_seconds(1);
    }

    std::string text(std::string_view path) const {
        return m_screen->Owner().find_child(std::string(CARD).append(path))->get_component<Engine::KitLabel>()->Text();
    }

    bool is_video_available() const {
        return m_screen->Owner()
            .find_child(std::string(CARD).append("Video"))
            ->get_component<WidgetButtonAdVIP>()
            ->IsAvailable();
    }

    static double remaining() { return ProfitBoostManager::get_seconds_remaining(WorldType::Main); }

    struct Activation {
        WorldType world;
        double added;
        ProfitBoostSource source;
    };

    UIStage m_stage;
    Engine::Ref<ScreenProfitBoost> m_screen;
    std::vector<Activation> m_activations;
};

TEST_F(ProfitBoost, TheDeltaAndTheVideoFollowTheRoomLeftUnderTheMaximum) {
    open();
    // An empty tank offers one video's worth: 4 hours of 3600 seconds are 14400.
    EXPECT_EQ(text("Delta/Label"), Engine::Localization::Format("LABEL_ADD_TIME", StringHelper::build_timer(14400)));
    EXPECT_TRUE(is_video_available());

    // Each video adds four hours up to twelve; the last one fills the tank to the brim.
    for (int video = 1; video <= 3; ++video) {
        // The call returns true when the reward is taken. Three rounds of 14400 come to 43200
        // seconds, exactly twelve hours, and then the button is no longer available.
        EXPECT_TRUE(m_screen->on_incent_complete(IncentType::VideoProfitBoost, IncentRewardStatus::Succeeded, 1, {}));
        run_seconds(2);
    }
    EXPECT_DOUBLE_EQ(remaining(), 43200);
    EXPECT_EQ(text("Delta/Label"), Engine::Localization::Get("LABEL_MAX_TIMER"));
    EXPECT_FALSE(is_video_available());
    EXPECT_FALSE(m_screen->IsAddingTime());
}

TEST_F(ProfitBoost, AMembersDeltaSaysWhatTheirTapGives) {
    // Adding the difference brings the rank to 8 from wherever it starts. The expiry is set ten
    // days of 86400 seconds ahead, and the assert stops the test if the two do not make the player
    // a member.
    ranks().add_ranks(8 - ranks().Rank());
    VIPManager::set_expire_time(TimeManager::CurrentTime() + 10 * 86400);
    ASSERT_TRUE(VIPManager::IsActive());
    open();
    // A member's tap fills the tank, so the label names the whole twelve hours, not one video's four.
    const std::string said = text("Delta/Label");
    EXPECT_EQ(said, Engine::Localization::Format("LABEL_ADD_TIME", StringHelper::build_timer(43200)));
    m_screen->on_activate_click();
    run_seconds(2);
    EXPECT_DOUBLE_EQ(remaining(), 43200);
    ASSERT_EQ(m_activations.size(), 1u);
    // The label read before the tap must match the amount that the event reports, so a promise
    // that differs from the real gain fails; from an empty tank both are 43200.
    EXPECT_EQ(said, Engine::Localization::Format("LABEL_ADD_TIME", StringHelper::build_timer(m_activations[0].added)));
    // Full, the tank takes no more, and the label says so rather than "+0s".
    EXPECT_EQ(text("Delta/Label"), Engine::Localization::Get("LABEL_MAX_TIMER"));
}

TEST_F(ProfitBoost, OnlyAPlayerWhoseTapPlaysAVideoIsToldOfOne) {
    // Whether the video's picture shows on the button, and whether the words speak of a video, for each player.
    const auto says_video = [this] {
        bool has_picture = false;
        for (const auto& sprite : m_screen->Owner()
                                      .find_child(std::string(CARD).append("Video"))
                                      ->get_components_in_children<Engine::KitSprite>()) {
            has_picture |= sprite->SpriteName() == "Common/Video";
        }
        bool has_words = false;
        for (const auto& label : m_screen->Owner().get_components_in_children<Engine::KitLabel>()) {
            std::string text = label->Text();
            // tolower needs a value that fits an unsigned char, so the parameter type keeps bytes
            // above 127, as in UTF-8 text, from reaching it as negative numbers.
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
            has_words |= text.find("video") != std::string::npos;
        }
        return std::pair{has_picture, has_words};
    };
    open();
    EXPECT_EQ(says_video().first, true) << "a non-member's tap plays a video";
    // The screen is closed and later shown again, so that it opens afresh with the new rank and
    // membership in place.
    m_screen->dismiss(UISource::Invalid);
    run_seconds(1);

    ranks().add_ranks(8 - ranks().Rank());
    VIPManager::set_expire_time(TimeManager::CurrentTime() + 10 * 86400);
    ASSERT_TRUE(VIPManager::IsActive());
    open();
    EXPECT_EQ(says_video(), std::pair(false, false)) << "a member's tap plays none";
    const auto vip = m_screen->Owner().find_child(std::string(CARD).append("Video/VIP"));
    ASSERT_TRUE(vip);
    EXPECT_TRUE(vip->IsActiveInHierarchy());
}

TEST_F(ProfitBoost, AResultWithoutPointsOrOfAnotherKindChangesNothing) {
    open();
    // A failed video with 0 points and a successful one of another IncentType are both refused
    // with false, and neither may add time or raise an activation.
    EXPECT_FALSE(m_screen->on_incent_complete(IncentType::VideoProfitBoost, IncentRewardStatus::Failed, 0, {}));
    EXPECT_FALSE(m_screen->on_incent_complete(IncentType::VideoAdvisor, IncentRewardStatus::Succeeded, 1, {}));
    EXPECT_TRUE(m_activations.empty());
    EXPECT_EQ(remaining(), 0);
}

TEST_F(ProfitBoost, AConsolationCountsAsAFullVideoWithItsOwnSource) {
    open();
    EXPECT_TRUE(m_screen->on_incent_complete(IncentType::VideoProfitBoost, IncentRewardStatus::Consolation, 1, {}));
    ASSERT_EQ(m_activations.size(), 1u);
    // A consolation gives the same 14400 seconds as a watched video, so the source is what tells
    // the two apart.
    EXPECT_EQ(m_activations[0].source, ProfitBoostSource::VideoConsolation);
    EXPECT_DOUBLE_EQ(m_activations[0].added, 14400);
}

TEST_F(ProfitBoost, ABoostInAnotherWorldDoesNotAnimateTheScreen) {
    open();
    // Raised by hand for F08, the event must leave the screen still; the activation in the main
    // world that follows shows that the screen does listen.
    ProfitBoostManager::on_profit_boost_activated_event.raise(WorldType::F08, 14400, ProfitBoostSource::Video);
    EXPECT_FALSE(m_screen->IsAddingTime());
    ProfitBoostManager::activate_boost(WorldType::Main, ProfitBoostSource::Video);
    EXPECT_TRUE(m_screen->IsAddingTime());
}

TEST_F(ProfitBoost, AddedTimeWaitsForItsAnimationBeforeItFillsIn) {
    open();
    const auto animation =
        m_screen->Owner().find_child(std::string(CARD).append("Hero/TimeAdded"))->get_component<Engine::Animation>();
    ASSERT_TRUE(animation && animation->Clip());
    ProfitBoostManager::activate_boost(WorldType::Main, ProfitBoostSource::Video);
    run_frames(1);
    EXPECT_TRUE(animation->IsPlaying());
    // The clip runs for longer than the fill takes; until it ends the time is still being added.
    run_seconds(animation->Clip()->Length() * 0.8);
    EXPECT_TRUE(m_screen->IsAddingTime());
    // With 0.8 of the clip gone, this further second has to cover the last fifth, which works for
    // clips of up to about five seconds.
    run_seconds(1);
    EXPECT_FALSE(m_screen->IsAddingTime());
    EXPECT_DOUBLE_EQ(remaining(), 14400);
}

}  // namespace
}  // namespace Trel
