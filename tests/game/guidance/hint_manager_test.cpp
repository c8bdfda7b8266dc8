#include "game/guidance/hints/hint_manager.h"

#include <optional>

#include <glm/common.hpp>

#include "engine/assets/template.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/economy/trades/trade.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/scripts/tutorial_trade.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/hints/widget_hint_banner.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/map/city/world_objects.h"
#include "ui/map/panels/widget_map_business.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/sockets/widget_business_socket.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

/// The real UI root and map over the small economy of the tests, with the hint manager set up as the game does.
class Hints : public EconomyFixture {
protected:
    void SetUp() override {
        put_data(
            "Managers/Lineage/LineageMapManager",
            R"(<LineageMapManager m_fallback_map="Assets/Prefabs/WorldObjects/Maps/WorldObjectMapLineage00_00.prefab"/>)");
        start();
        // The tutorials that gate the hints are done.
        for (const char* tutorial : {"TutorialIntro_04", "TutorialBusinessProduce_00", "TutorialQuest_03"})
            SaveSystem::set_bool(TutorialManager::get_save_key(tutorial), true);
        LineageMapManager::load_manager()->setup();
        Engine::Screen::set_size(540, 960);
        m_root =
            Template(
                Markup::parse(
                    R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/><Use template="UI/FlyoffManager" name="Flyoffs"/></Object>)",
                    "ui.xml"))
                .instantiate(nullptr);
        finish_first_start();
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
        ScreenManager::set_home_screen_id(ScreenID::from_class<ScreenMap>());
    }

    /// Frames with the game clock running, as the game's tick moves it.
    static void settle(double seconds = 0.6) {
        finish_pending_work();
        play(seconds, FRAME_SECONDS);
        finish_pending_work();
    }

    static void show_map_with_hints() {
        // The output tutorial's own produce hint, which comes first at rank 1, is over.
        slot(BusinessSlotID::BusinessSlot00_01)
            .set_times_started_maturation(TrelSettings::OutputTutorialManualDeliveries());
        ScreenManager::show<ScreenMap>();
        settle();
        HintManager::setup();
    }

    /// Built and already seen, so that the map plays no opening for it.
    static BusinessSlot& open_first() {
        BusinessSlot& first = build(BusinessSlotID::BusinessSlot00_00);
        first.set_is_new(false);
        return first;
    }

    /// Where the current arrow stands in the order of drawing; -1 while none is drawn.
    static int arrow_queue() {
        DrawOrder::refresh();
        const auto hint = HintManager::CurrentHint();
        const auto sprite = hint ? hint->Owner().get_component_in_children<KitSprite>() : nullptr;
        return sprite ? sprite->RenderQueue() : -1;
    }

    static HintType current_kind() {
        const auto hint = HintManager::CurrentHint();
        return hint ? hint->HintType() : HintType::Invalid;
    }

    Ref<SceneObject> m_root;
};

TEST_F(Hints, TheIdleMapPointsAtTheFirstBusinessesProduceButtonAndAPurchaseTakesTheArrowAway) {
    BusinessSlot& first = open_first();
    ASSERT_FALSE(first.IsMaturationAutomated());
    show_map_with_hints();
    settle(1.5);

    ASSERT_EQ(current_kind(), HintType::Business00Produce);
    const auto hint = HintManager::CurrentHint();
    EXPECT_EQ(hint->BusinessSlot(), &first);
    const auto panel = WidgetHint::get_widget_map_business(&first);
    ASSERT_TRUE(panel);
    // A point of the produce button that the card names, which an arrow comes down to beside the name and level.
    ASSERT_TRUE(panel->AnchorHintProduce());
    EXPECT_EQ(hint->Anchor(), panel->AnchorHintProduce());
    EXPECT_EQ(panel->AnchorHintProduce()->Parent(), &panel->ButtonProduce().front()->Owner());
    EXPECT_TRUE(hint->Owner().IsActiveInHierarchy());

    give(first.PurchaseCostCurrencyLineageType(), 1e6);
    give(first.PurchaseCostCurrencySoftType(), 1e6);
    ASSERT_TRUE(first.purchase(1));
    EXPECT_FALSE(HintManager::CurrentHint()) << "the purchase dismissed it";
    EXPECT_TRUE(HintManager::CooldownConstant().IsActive());
    settle(0.2);
    EXPECT_FALSE(hint->Owner().IsActiveSelf());
}

TEST_F(Hints, AnArrowAtTheBuyButtonComesUpToThePointOfItThatTheCardNames) {
    BusinessSlot& first = open_first();
    show_map_with_hints();
    settle(1.5);
    HintManager::show_hint(HintType::BusinessUpgrade, {&first});
    settle(0.1);
    ASSERT_EQ(current_kind(), HintType::BusinessUpgrade);
    const auto panel = WidgetHint::get_widget_map_business(&first);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->AnchorHintBuy());
    EXPECT_EQ(HintManager::CurrentHint()->Anchor(), panel->AnchorHintBuy());
    EXPECT_EQ(panel->AnchorHintBuy()->Parent(), &panel->ButtonBuy()->Owner());

    // It is drawn over the card and under what rises from the city and beside its cards, and under the bars.
    const auto rising =
        Template(Markup::parse(R"(<Object name="Rising"><KitBox size="10,10"/></Object>)", "rising.xml"))
            .instantiate(FlyoffManager::get_transform(FlyoffDepth::Map));
    const auto button = panel->ButtonBuy()->Owner().get_component_in_children<KitWidget>();
    const auto bar = UIManager::HUDBottom()->Owner().get_component_in_children<KitWidget>();
    ASSERT_TRUE(button && bar);
    const int arrow = arrow_queue();
    DrawOrder::refresh();
    EXPECT_GT(arrow, button->RenderQueue());
    EXPECT_LT(arrow, rising->get_component<KitBox>()->RenderQueue());
    EXPECT_LT(arrow, bar->RenderQueue());
}

TEST_F(Hints, TheRoadsDeliveryArrowWaitsWhileAHintPointsElsewhere) {
    BusinessSlot& first = open_first();
    BusinessSlot& second = build(BusinessSlotID::BusinessSlot00_01);
    second.set_is_new(false);
    show_map_with_hints();
    HintManager::set_is_enabled(false);
    // One of the first deliveries: once its truck is on the road, the road shows where the goods go.
    ASSERT_TRUE(second.manual_tap());
    const auto map = ScreenManager::get<ScreenMap>();
    ASSERT_TRUE(map);
    const auto socket = map->get_widget_business_socket(&second);
    ASSERT_TRUE(socket);
    for (int frame = 0; frame < 100 && !(socket->TransportArrow() && socket->TransportArrow()->Owner().IsActiveSelf());
         ++frame)
        settle(0.02);
    const auto arrow = socket->TransportArrow();
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->Owner().IsActiveInHierarchy()) << "no other arrow shows";

    HintManager::set_is_enabled(true);
    HintManager::show_hint(HintType::BusinessUpgrade, {&first});
    settle(0.1);
    ASSERT_TRUE(HintManager::CurrentHint());
    ASSERT_TRUE(HintManager::CurrentHint()->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(arrow->Owner().IsActiveInHierarchy()) << "the hint's arrow is the only one";

    HintManager::dismiss_active();
    settle(0.02);
    EXPECT_FALSE(HintManager::CurrentHint());
    EXPECT_TRUE(socket->TransportArrow());
    EXPECT_TRUE(arrow->Owner().IsActiveInHierarchy()) << "the road's arrow comes back";
}

// The first trade that can be afforded is the trade lesson's to tell, in words; the bare arrow at the trades button
// waits for it, and from then on comes whenever a trade can be afforded.
TEST_F(Hints, TheTradesArrowWaitsForTheTradeLesson) {
    open_first();
    ranks().set_rank_internal(2);
    TradeManager::set_is_unlocked(true);
    const auto trades = TradeManager::CurrentWorldSpecific();
    const Trade* trade = trades->get_trade(LineageType::Lineage00);
    ASSERT_TRUE(trade);
    give(trade->UpgradeCost().CurrencyType(), trade->UpgradeCost().Amount());
    show_map_with_hints();
    settle(1.5);
    ASSERT_GE(trades->NumUpgradableTrades(), 1);

    for (const bool is_told : {false, true}) {
        SaveSystem::set_bool(TutorialManager::get_save_key("TutorialTrade_00"), is_told);
        HintManager::ShowData data;
        EXPECT_EQ(HintManager::try_get_trade_available(data), is_told);
        EXPECT_EQ(data.HintType, is_told ? HintType::TradeAvailable : HintType::Invalid);
    }
}

// A guided step that points at something shows the only arrow: an arrow asked for meanwhile does not come, while one
// asked for beside a step of text alone does.
TEST_F(Hints, AnArrowAskedForGivesWayToAGuidedStepThatPoints) {
    BusinessSlot& first = open_first();
    show_map_with_hints();
    HintManager::set_is_enabled(false);
    TutorialManager::set_tutorial_types(
        {TutorialClass::of<TutorialTrade_00>(), TutorialClass::of<TutorialRankUp_01>()});
    const std::pair<void (*)(), bool> cases[] = {{&TutorialManager::show<TutorialTrade_00>, false},
                                                 {&TutorialManager::show<TutorialRankUp_01>, true}};
    for (const auto& [show, shows_hint] : cases) {
        show();
        // Past the step's own show, which takes away any arrow before it.
        settle(0.05);
        ASSERT_TRUE(TutorialManager::is_any_active());
        HintManager::set_is_enabled(true);
        HintManager::show_hint(HintType::BusinessUpgrade, {&first});
        finish_pending_work();
        EXPECT_EQ(current_kind() == HintType::BusinessUpgrade, shows_hint)
            << TutorialManager::CurrentTutorial()->Owner().Name();
        EXPECT_EQ(HintManager::ForcedHintType() == HintType::BusinessUpgrade, shows_hint) << "nothing waits to show";
        HintManager::set_is_enabled(false);
        HintManager::dismiss_active();
        TutorialManager::dismiss_active();
        settle();
    }
}

TEST_F(Hints, TheIdleTimeGrowsWithTheRank) {
    show_map_with_hints();
    for (const auto& [rank, seconds] : std::vector<std::pair<int, double>>{{1, 0.5}, {2, 2}, {3, 5}, {4, 5}}) {
        ranks().set_rank_internal(rank);
        HintManager::reset_cooldown();
        EXPECT_DOUBLE_EQ(HintManager::CooldownVariable().Duration(), seconds) << "rank " << rank;
        EXPECT_DOUBLE_EQ(HintManager::CooldownConstant().Duration(), 0.5) << "rank " << rank;
    }
}

TEST_F(Hints, ARankPastTheLimitsStopsTheHeartbeatForTheRun) {
    show_map_with_hints();
    ASSERT_TRUE(HintManager::IsHeartbeatRunning());
    PlayerRankManager::on_player_rank_changed_event.raise(WorldType::Main, 4, 5, {});
    EXPECT_TRUE(HintManager::IsHeartbeatRunning()) << "rank 5 is still within the limit";
    EXPECT_TRUE(HintManager::CooldownVariable().IsActive());
    PlayerRankManager::on_player_rank_changed_event.raise(WorldType::Main, 5, 6, {});
    EXPECT_FALSE(HintManager::IsHeartbeatRunning());

    // Forced hints still show.
    open_first();
    settle();
    HintManager::show_hint(HintType::BusinessProduce, {&slot(BusinessSlotID::BusinessSlot00_00)});
    settle(0.2);
    EXPECT_EQ(current_kind(), HintType::BusinessProduce);
}

TEST_F(Hints, AtRankSixTheHeartbeatDoesNotStart) {
    ranks().set_rank_internal(6);
    show_map_with_hints();
    EXPECT_FALSE(HintManager::IsHeartbeatRunning());
}

TEST_F(Hints, AForcedArrowWithoutATargetGoesAtOnceAndFreesTheHeartbeat) {
    open_first();
    show_map_with_hints();
    // Over the map with no popup there is no close button to point at.
    HintManager::show_hint(HintType::DismissUI, {});
    EXPECT_EQ(HintManager::ForcedHintType(), HintType::DismissUI);
    run_frames(2);
    EXPECT_FALSE(HintManager::CurrentHint());
    EXPECT_EQ(HintManager::ForcedHintType(), HintType::Invalid);
    settle(1.5);
    EXPECT_EQ(current_kind(), HintType::Business00Produce) << "the heartbeat picks again";
}

// The kind has no arrow without a business slot: nothing can be made, and the kind must not stay recorded, or no
// automatic hint would show for the rest of the run.
TEST_F(Hints, AForcedKindThatCannotBeMadeIsNotKept) {
    open_first();
    show_map_with_hints();
    HintManager::show_hint(HintType::AdvisorUpgradeCommon, {});
    EXPECT_EQ(HintManager::ForcedHintType(), HintType::Invalid);
    settle(1.5);
    EXPECT_EQ(current_kind(), HintType::Business00Produce);
}

TEST_F(Hints, PausingOrATouchRemovesTheArrow) {
    BusinessSlot& first = open_first();
    show_map_with_hints();
    settle(1.5);
    ASSERT_EQ(current_kind(), HintType::Business00Produce);
    TimeManager::pause_game();
    run_frames(2);
    EXPECT_FALSE(HintManager::CurrentHint());
    TimeManager::unpause_game(true);

    HintManager::show_hint(HintType::BusinessUpgrade, {&first});
    settle(0.1);
    ASSERT_EQ(current_kind(), HintType::BusinessUpgrade);
    KitTouches::on_press_event.raise(nullptr, true);
    EXPECT_FALSE(HintManager::CurrentHint()) << "a touch ends a forced hint";
}

TEST_F(Hints, NothingShowsWhileTheManagerIsDisabled) {
    open_first();
    HintManager::set_is_enabled(false);
    show_map_with_hints();
    settle(1.5);
    HintManager::show_hint(HintType::BusinessUpgrade, {&slot(BusinessSlotID::BusinessSlot00_00)});
    settle(0.2);
    EXPECT_FALSE(HintManager::CurrentHint());
}

TEST_F(Hints, TheDismissArrowPointsAtTheCloseButtonOfThePopupOnTop) {
    show_map_with_hints();
    PopupManager::show(PopupID::from_name("PopupGenericMessage"), {UISource::NavigationButton, "Title", "Text"});
    settle(1);
    const auto popup = PopupManager::get_active();
    ASSERT_TRUE(popup);
    HintManager::show_hint(HintType::DismissUI, {});
    settle(0.2);
    ASSERT_EQ(current_kind(), HintType::DismissUI);
    EXPECT_EQ(HintManager::CurrentHint()->Anchor(), popup->TransformButtonDismiss());
    EXPECT_TRUE(HintManager::CurrentHint()->Anchor());
    // Over the popup, as over everything but the lessons.
    const auto close = popup->TransformButtonDismiss()->get_component_in_children<KitWidget>();
    ASSERT_TRUE(close);
    const int arrow = arrow_queue();
    EXPECT_GT(arrow, close->RenderQueue());
}

/// With the tips of the map's strip.
class HintsAndTips : public Hints {
protected:
    void SetUp() override {
        put_data("TrelSettings", R"(<TrelSettings m_hint_banner_delay="2" m_hint_banner_strings="TIP_A, TIP_B"/>)");
        Hints::SetUp();
    }

    /// Shows the arrow at the buy button for `seconds`, as it pops in and bobs, and tells where it was drawn.
    static Rect arrow_at_buy_button(BusinessSlot& slot, double seconds = 0.3) {
        HintManager::show_hint(HintType::BusinessUpgrade, {&slot});
        std::optional<Rect> drawn;
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME_SECONDS); ++frame) {
            play(FRAME_SECONDS, FRAME_SECONDS);
            const auto hint = HintManager::CurrentHint();
            const Rect now = hint ? hint->ScreenRect() : Rect{};
            if (now.width <= 0) continue;
            drawn = drawn ? Rect::between(glm::min(drawn->Min(), now.Min()), glm::max(drawn->Max(), now.Max())) : now;
        }
        return drawn.value_or(Rect{});
    }
};

// Over the map of the game, the first business's buy button stands just above the tip strip, and the arrow under it
// would cover the tips. Here the strip is brought under the arrow.
TEST_F(HintsAndTips, TheStripFadesOutOfTheWayOfAnArrowOverItAndComesBackOnceItHasGone) {
    BusinessSlot& first = open_first();
    build(BusinessSlotID::BusinessSlot00_01).set_is_new(false);
    HintManager::set_is_enabled(false);
    show_map_with_hints();
    const auto banner = m_root->get_component_in_children<WidgetHintBanner>();
    ASSERT_TRUE(banner) << "the second business brings the strip";
    const auto strip = banner->Owner().get_component<KitWidget>();
    const auto card = banner->Owner().find_child("Card")->get_component<KitWidget>();
    const float alpha = card->FinalAlpha();
    ASSERT_GT(alpha, 0);
    HintManager::set_is_enabled(true);

    // An arrow elsewhere leaves the strip as it is.
    const Rect arrow = arrow_at_buy_button(first);
    ASSERT_GT(arrow.width, 0);
    ASSERT_FALSE(arrow.overlaps(card->ScreenRect()));
    EXPECT_FLOAT_EQ(card->FinalAlpha(), alpha);
    HintManager::dismiss_active();
    play(0.25, FRAME_SECONDS);

    const float design_per_pixel = strip->Size().x / strip->ScreenRect().width;
    strip->set_pixel_offset(strip->PixelOffset() +
                            Vec2(0, (arrow.Center().y - card->ScreenRect().Center().y) * design_per_pixel));
    play(0.1, FRAME_SECONDS);
    ASSERT_TRUE(arrow_at_buy_button(first).overlaps(card->ScreenRect()));
    ASSERT_EQ(current_kind(), HintType::BusinessUpgrade);
    EXPECT_FALSE(card->IsVisible()) << "the strip gave way";

    HintManager::dismiss_active();
    play(0.25, FRAME_SECONDS);
    EXPECT_FLOAT_EQ(card->FinalAlpha(), alpha) << "the strip came back";
}

}  // namespace
}  // namespace Trel
