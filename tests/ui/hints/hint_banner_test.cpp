#include "engine/kit/widgets/kit_label.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/hints/widget_hint_banner.h"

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
    for (int step = 1; step <= 4; ++step) {
        play(2.05, Testing::FRAME_SECONDS);
        EXPECT_EQ(tip(), tips[(start + step) % 3]) << "after " << step << " turns";
    }
    EXPECT_EQ(banner->HintIndex(), (start + 4) % 3);

    ranks().set_rank_internal(5);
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
    play(2.05, Testing::FRAME_SECONDS);
    EXPECT_NE(tip(), first) << "the next tip came";
}

}  // namespace
}  // namespace Trel
