/*
 * Steps the banter view of the bidding screen through a written three-line pitch and checks when
 * lines advance, when an investor is reported as out, and how the backdrop fades. The fixture puts
 * the pitch into the data, starts the economy, and fills the view found inside the real screen
 * template. Tests then alternate calls to the view with play, which moves time on in sixtieths of
 * a second. A static event collects the sectors that leave.
 */
#include "ui/bidding/pitch_banter_view.h"

#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_rect.h"
#include "game/events/bidding/bidding_pitch.h"
#include "game/events/bidding/bidding_pitch_definition.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

/// A pitch of three lines whose second sends the technology investor away, on the bidding screen's own view.
class Banter : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        // The data is put in place before start, so that the manager loaded afterwards finds this
        // pitch. The out phrase counts from zero: 1 is the second line, spoken by Tech.
        put_data("Managers/BiddingMinigame/Pitches/BiddingPitchManager_Main_Default", R"(
            <BiddingPitchManager><m_definitions>
              <Pitch m_pitch_id="PRODUCT_000" m_sector="Travel" m_out_phrase_tech="1"><m_phrases>
                <Phrase m_key="PHRASE_PITCH_PRODUCT_000_00" m_character="Entrepreneur" m_pose="Talk" m_position="Bottom"/>
                <Phrase m_key="PHRASE_PITCH_PRODUCT_000_01" m_character="Tech" m_pose="Reject" m_position="Left"/>
                <Phrase m_key="PHRASE_PITCH_PRODUCT_000_02" m_character="Homegoods" m_pose="Happy" m_position="Right"/>
              </m_phrases></Pitch>
            </m_definitions></BiddingPitchManager>)");
        start();
        const auto manager = BiddingPitchManager::load_manager();
        ASSERT_TRUE(manager);
        m_pitch = std::make_shared<BiddingPitch>(&manager->Definitions().at(0), BiddingPitchVorskList(), nullptr,
                                                 nullptr, BiddingPitchState::Starting);
        const auto screen = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenBiddingGame"/>)");
        screen->set_active(true);
        m_view = screen->find_child("Frame/SafeArea/BetweenBars/Body/Banter")->get_component<PitchBanterView>();
        m_view->populate_async(m_pitch);
        Testing::finish_pending_work();
        // Kept in a member because TearDown needs the same listener to unsubscribe.
        m_out_listener = [this](SectorID sector) { m_outs.push_back(sector); };
        PitchBanterView::on_out_phrase_shown_event.subscribe(m_out_listener);
    }

    // The event is static and the listener captures this test, so a listener left subscribed could
    // be called after the test object is gone.
    void TearDown() override { PitchBanterView::on_out_phrase_shown_event.unsubscribe(m_out_listener); }

    /// The next line, once the last one has had its time.
    bool next() const {
        // 0.6 seconds is longer than a line's shortest time, so the call that follows is not
        // absorbed.
        play(0.6, 1.0 / 60);
        return m_view->show_next_phrase();
    }

    std::string label(std::string_view side) const {
        return m_view->Owner()
            .find_child(std::string(side) + "/Bubble/Label")
            ->get_component<Engine::KitLabel>()
            ->Text();
    }

    Testing::UIStage m_stage;
    std::shared_ptr<BiddingPitch> m_pitch;
    Engine::Ref<PitchBanterView> m_view;
    std::vector<SectorID> m_outs;
    decltype(PitchBanterView::on_out_phrase_shown_event)::Listener m_out_listener;
};

TEST_F(Banter, AnInvestorLeavesWhenTheDialogueMovesPastTheirLine) {
    ASSERT_TRUE(next());
    ASSERT_TRUE(next());
    EXPECT_EQ(m_view->PhraseIndex(), 1);
    EXPECT_TRUE(m_outs.empty()) << "the out line is showing, not yet left";
    ASSERT_TRUE(next());
    EXPECT_EQ(m_outs, std::vector<SectorID>{SectorID::Tech});
    // The left bubble keeps the line before, while the right one speaks.
    EXPECT_EQ(label("Left"), Engine::Localization::Get("PHRASE_PITCH_PRODUCT_000_01"));
    EXPECT_EQ(label("Right"), Engine::Localization::Get("PHRASE_PITCH_PRODUCT_000_02"));
    // After the last line the view answers false, and the dialogue starts to close.
    EXPECT_FALSE(next());
    play(1, 1.0 / 60);
    EXPECT_FALSE(m_view->Owner().find_child("Left/Bubble")->IsActiveSelf());
    EXPECT_FALSE(m_view->Owner().find_child("Backdrop")->IsActiveSelf());
}

TEST_F(Banter, CallsWithinAPhrasesShortestTimeAreAbsorbed) {
    ASSERT_TRUE(m_view->show_next_phrase());
    play(0.35, 1.0 / 60);
    // Absorbed calls still return true, so the result alone does not tell that the line changed;
    // the index does. It stays at 0 after 0.35 seconds and moves to 1 once 0.65 have passed.
    EXPECT_TRUE(m_view->show_next_phrase());
    EXPECT_EQ(m_view->PhraseIndex(), 0);
    play(0.3, 1.0 / 60);
    EXPECT_TRUE(m_view->show_next_phrase());
    EXPECT_EQ(m_view->PhraseIndex(), 1);
}

TEST_F(Banter, ATapFirstFinishesTheTextThenMovesOn) {
    ASSERT_TRUE(m_view->show_next_phrase());
    play(0.3, 1.0 / 60);
    ASSERT_TRUE(m_view->are_speech_tweens_playing());
    // The first tap completes the running text and keeps index 0; with no speech tween left
    // playing, the next one moves to 1.
    EXPECT_TRUE(m_view->advance());
    EXPECT_FALSE(m_view->are_speech_tweens_playing());
    EXPECT_EQ(m_view->PhraseIndex(), 0);
    play(0.3, 1.0 / 60);
    EXPECT_TRUE(m_view->advance());
    EXPECT_EQ(m_view->PhraseIndex(), 1);
}

TEST_F(Banter, TheWinnersLineBringsBackABackdropThatWasFadingOut) {
    const auto backdrop = m_view->Owner().find_child("Backdrop");
    const auto call = backdrop->find_child("TapToContinue");
    while (next()) {
    }
    // The winner is named while the backdrop of the dialogue still fades out.
    play(0.1, 1.0 / 60);
    ASSERT_TRUE(backdrop->IsActiveSelf());
    // Proves that the fade is really under way: active but already below full alpha. Outside that
    // window the winner's line would not meet a running fade-out.
    ASSERT_LT(backdrop->get_component<Engine::KitRect>()->FinalAlpha(), 1);
    m_view->show_winner_phrase(VorskID::Player);
    play(1, 1.0 / 60);
    EXPECT_TRUE(backdrop->IsActiveSelf());
    EXPECT_FLOAT_EQ(backdrop->get_component<Engine::KitRect>()->FinalAlpha(), 1) << "shown whole, not left half faded";
    EXPECT_TRUE(call->IsActiveInHierarchy());
}

}  // namespace
}  // namespace Trel
