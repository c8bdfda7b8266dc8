/*
 * Plays a banner of three tips with a two-second delay and checks when it may show, how its tips
 * turn, and how it leaves. Whether it may show is a static question that needs no banner on the
 * stage; the turning is driven by simulated frames, so the waits are picked against the two
 * seconds. The last test adds the flyoff manager and watches a rising text and the fading strip
 * frame by frame.
 */
#include "engine/kit/widgets/kit_label.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/hints/widget_hint_banner.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/flyoffs/flyoffs.h"

namespace Trel {
namespace {

using enum BusinessSlotID;

class HintBanner : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        put_data("TrelSettings",
                 R"(<TrelSettings m_hint_banner_delay="2" m_hint_banner_strings="TIP_A, TIP_B, TIP_C"/>)");
        start();
    }

    void make_banner() {
        banner =
            stage.add(R"(<Use template="Assets/Prefabs/UI/Map/WidgetHintBanner"/>)")->get_component<WidgetHintBanner>();
    }

    std::string tip() const { return banner->Owner().find_child("Card/Tip")->get_component<Engine::KitLabel>()->Key(); }

    Testing::UIStage stage;
    Engine::Ref<WidgetHintBanner> banner;
};

TEST_F(HintBanner, ItNeedsTheSecondBusinessAndAnEarlyRank) {
    EXPECT_FALSE(WidgetHintBanner::IsAvailable()) << "the second business is still locked";
    build(BusinessSlot00_01);
    EXPECT_TRUE(WidgetHintBanner::IsAvailable());
    ranks().set_rank_internal(5);
    EXPECT_FALSE(WidgetHintBanner::IsAvailable());
}

TEST_F(HintBanner, TipsTakeTurnsInListOrderFromARandomFirst) {
    build(BusinessSlot00_01);
    make_banner();
    banner->show();
    Testing::finish_pending_work();
    const std::vector<std::string> tips{"TIP_A", "TIP_B", "TIP_C"};
    const auto first = std::ranges::find(tips, tip());
    ASSERT_NE(first, tips.end());
    const int start = static_cast<int>(first - tips.begin());
    // Four steps on three tips pass the end of the list wherever the first one falls: from a start
    // of 2 they give 0, 1, 2, 0. Each wait of 2.05 s overshoots the delay by 0.05 s, so after four
    // the drift is 0.2 s, still well inside a tip's turn.
    for (int step = 1; step <= 4; ++step) {
        play(2.05, Testing::FRAME_SECONDS);
        EXPECT_EQ(tip(), tips[(start + step) % 3]) << "after " << step << " turns";
    }
    EXPECT_EQ(banner->HintIndex(), (start + 4) % 3);

    ranks().set_rank_internal(5);
    // The rank is already 5 when the event is raised, so a listener that asks for it gets the new
    // one.
    PlayerRankManager::on_player_rank_changed_event.raise(WorldType::Main, 4, 5, {});
    play(0.5, Testing::FRAME_SECONDS);
    EXPECT_FALSE(banner->Owner().IsActiveSelf()) << "the rank-up took it away";
}

TEST_F(HintBanner, AShowingAgainWhileItComesKeepsTheTipsTurning) {
    build(BusinessSlot00_01);
    make_banner();
    banner->show();
    Testing::finish_pending_work();
    const std::string first = tip();
    // The tab bar asks for the strip again, as a business's opening is seen, while it is still coming in.
    play(0.1, Testing::FRAME_SECONDS);
    banner->show();
    play(0.5, Testing::FRAME_SECONDS);
    EXPECT_EQ(tip(), first) << "the same showing goes on";
    // About 2.65 s after the first show: past one turn of 2 s and short of three, which would
    // bring the first tip back.
    play(2.05, Testing::FRAME_SECONDS);
    EXPECT_NE(tip(), first) << "the next tip came";
}

TEST_F(HintBanner, NoRisingTextStandsOnTheTipWhileTheStripFadesOut) {
    stage.add(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)");
    std::vector<Engine::AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    build(BusinessSlot00_01);
    make_banner();
    banner->show();
    Testing::finish_pending_work();
    // Up from the window's foot, where the rising texts keep clear of the edge, to where they rise.
    const auto strip = banner->Owner().get_component<Engine::KitWidget>();
    strip->set_pixel_offset(strip->PixelOffset() + Engine::Vec2(0, -1000));
    play(0.5, Testing::FRAME_SECONDS);
    const auto tip = banner->Owner().find_child("Card/Tip")->get_component<Engine::KitLabel>();

    // The strip goes, as a business's choice opens over the map; an amount that sets out on its tip as it fades out
    // sets out clear of it or plays unseen.
    banner->dismiss();
    play(Testing::FRAME_SECONDS, Testing::FRAME_SECONDS);
    FlyoffManager::show_text_up_flyoff({.BezierOptions = {.Start = tip->Owner().Position()}, .Text = "+3,99 B"});
    int frames_on_the_tip = 0, frames_tip_shown = 0;
    for (int frame = 0; frame < 12; ++frame) {
        play(Testing::FRAME_SECONDS, Testing::FRAME_SECONDS);
        // Once the tip is gone nothing can stand on it; the count of frames in which it was seen
        // guards against a pass with no frame judged.
        if (!tip->IsVisible()) continue;
        ++frames_tip_shown;
        for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffVertical>()) {
            const auto target = flyoff->BezierPath().Target();
            const auto label = target ? target->get_component_in_children<Engine::KitLabel>() : nullptr;
            // An alpha of zero is a text that plays unseen, which is allowed to lie over the tip.
            if (label && label->IsVisible() && label->Alpha() > 0 && label->ScreenRect().overlaps(tip->ScreenRect()))
                ++frames_on_the_tip;
        }
    }
    EXPECT_GT(frames_tip_shown, 0) << "the strip faded out at once";
    EXPECT_EQ(frames_on_the_tip, 0);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Trel
