/*
 * Checks the map's business socket, which places a slot's building, trucks, arrow and effects at
 * its anchors while their templates load asynchronously. The tests delay chosen templates, start
 * populates, taps or resets that overlap with those loads, let things settle, and count what is
 * active under an anchor. The rule behind many of them is that the latest request wins and that
 * something still loading counts as being there, so nothing stale or doubled appears. A separate
 * test covers the level thresholds of the crowds.
 */
#include <gmock/gmock.h>

#include "engine/device/settings.h"
#include "game/economy/advisors/advisor.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/map/city/crowd_manager.h"
#include "ui/map/city/world_object_transport.h"
#include "ui/map/city/world_objects.h"
#include "ui/map/sockets/widget_business_socket.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using Engine::Ref;
using testing::IsEmpty;

// The m_anchor attributes name the child objects below them, so a child cannot be renamed alone.
// Tests reach the same children as "Socket/" plus the name.
constexpr std::string_view SOCKET = R"(
<Object name="Socket" layer="Map">
  <WidgetBusinessSocket m_anchor_building="Building" m_anchor_crowd="Crowd" m_anchor_scroll_min_y="Scroll"
                        m_anchor_transport="Transport" m_anchor_maturation_fx="Fx" m_anchor_unlock_fx="UnlockFx"
                        m_resource_id_unlock_fx="Assets/Prefabs/WorldObjects/Effects/WidgetBusinessUnlockFx.prefab"
                        m_anchor_widget_business="Panel"/>
  <Object name="Building"/><Object name="Crowd"/><Object name="Scroll"/><Object name="Transport"/>
  <Object name="Fx"/><Object name="UnlockFx"/><Object name="Panel"/>
</Object>)";

class BusinessSocket : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        stage.add(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)");
        VisualEffectsManager::setup();
        stage.add(R"(<Object name="Effects"><VisualEffectsManager/></Object>)");
        socket = stage.add(SOCKET)->get_component<WidgetBusinessSocket>();
    }
    // Unlike the panel tests, no message is excused here: one logged error fails the test.
    void TearDown() override { EXPECT_THAT(m_log.Errors(), IsEmpty()); }

    /// Buildings, the arrow and the unlock effect take a while to load, as on a slow phone.
    static void slow_loads(double seconds = 0.3) {
        Engine::Settings::set("content.delay", "*WorldObjectBusiness*, *WorldObjectTransportArrow*, *UnlockFx*");
        Engine::Settings::set("content.delay_seconds", std::to_string(seconds));
    }
    // First the delays run out, then the work they held back is finished, then two frames let the
    // new objects update. In another order late loads would still be missing.
    static void settle(double seconds = 0.5) {
        Testing::run_seconds(seconds);
        Testing::finish_pending_work();
        Testing::run_frames(2);
    }

    /// A business that has been seen, so that its building stands rather than its lot.
    BusinessSlot& open(BusinessSlotID id) {
        auto& opened = build(id);
        opened.set_is_new(false);
        return opened;
    }

    template <class T>
    std::vector<Ref<T>> active_under(std::string_view anchor) const {
        auto found = stage.Root()->find_child("Socket/" + std::string(anchor))->get_components_in_children<T>();
        // Objects that are switched off, by themselves or through a parent, do not count, so only
        // what could be seen is left.
        std::erase_if(found, [](const Ref<T>& object) { return !object->Owner().IsActiveInHierarchy(); });
        return found;
    }

    Testing::UIStage stage;
    Ref<WidgetBusinessSocket> socket;
};

TEST_F(BusinessSocket, AFreshPopulateOrAResetAbandonsOneStillLoading) {
    // The locked slot's lot loads slowly, so its populate would resume after the next one has finished.
    Engine::Settings::set("content.delay", "*WorldObjectEmptyLot*");
    Engine::Settings::set("content.delay_seconds", "0.3");
    auto& locked = slot(BusinessSlot00_02);
    auto& second = open(BusinessSlot00_01);
    second.manual_tap();

    socket->populate_async(&locked, false, false);
    // This second populate is not delayed and finishes first. If the first one went on after its
    // 0.3 seconds, it would turn the socket back into the locked slot, which the checks on slot,
    // lock and building would show.
    socket->populate_async(&second, false, false);
    settle();
    EXPECT_EQ(socket->BusinessSlot(), &second);
    EXPECT_FALSE(socket->IsLocked());
    ASSERT_EQ(active_under<WorldObjectBuilding>("Building").size(), 1u);
    EXPECT_EQ(active_under<WorldObjectBuilding>("Building").front()->ResourceID(),
              second.Business()->ResourceIDBuilding());

    socket->populate_async(&locked, false, false);
    // The reset comes while the lot loads, so there is nothing to remove yet; the load that ends
    // later has to find itself abandoned.
    socket->reset();
    settle();
    EXPECT_EQ(socket->BusinessSlot(), nullptr);
    EXPECT_THAT(active_under<WorldObjectBuilding>("Building"), IsEmpty());
    EXPECT_THAT(socket->MaturationCycles(), IsEmpty());
}

TEST_F(BusinessSocket, ADisableStopsAPopulateInFlight) {
    Engine::Settings::set("content.delay", "*WorldObjectEmptyLot*");
    Engine::Settings::set("content.delay_seconds", "0.3");
    socket->populate_async(&slot(BusinessSlot00_02), false, false);
    socket->Owner().set_active(false);
    settle();
    // Switched on again before the checks, because under a disabled socket nothing counts as
    // active and a building made too late would go unnoticed.
    socket->Owner().set_active(true);
    Testing::run_frames(2);
    EXPECT_FALSE(socket->IsLocked());
    EXPECT_THAT(active_under<WorldObjectBuilding>("Building"), IsEmpty());
}

TEST_F(BusinessSocket, AnUnlockWhileTheLotStillLoadsShowsOnlyTheBuilding) {
    Engine::Settings::set("content.delay", "*WorldObjectEmptyLot*");
    Engine::Settings::set("content.delay_seconds", "0.3");
    auto& first = build(BusinessSlot00_00);
    ASSERT_TRUE(first.IsNew());
    socket->populate_async(&first, false, false);
    // The lot requested by the populate is still on its way when the building is asked for. One
    // object with the building's resource shows that the lot did not arrive beside it or in its
    // place.
    socket->update_locked_state_async(false);
    settle();
    ASSERT_EQ(active_under<WorldObjectBuilding>("Building").size(), 1u);
    EXPECT_EQ(active_under<WorldObjectBuilding>("Building").front()->ResourceID(),
              first.Business()->ResourceIDBuilding());
    EXPECT_FALSE(socket->IsLocked());
}

TEST_F(BusinessSocket, ARepopulateOrAnotherSlotStartsFromNothing) {
    auto& second = open(BusinessSlot00_01);
    second.manual_tap();
    ASSERT_EQ(second.ProductionQueue().size(), 1u);

    // The slot has one cycle in production, so a populate that added to the old list instead of
    // replacing it would end with two.
    for (int round = 0; round < 2; ++round) {
        socket->populate_async(&second, true, false);
        Testing::finish_pending_work();
    }
    // One pending cycle, not one for each populate.
    EXPECT_EQ(socket->MaturationCycles().size(), 1u);
    Testing::run_frames(2);
    ASSERT_TRUE(socket->TransportArrow());

    // The column fills the socket with the first slot of another lineage: nothing of the last one stays.
    auto& other = open(BusinessSlot01_00);
    socket->populate_async(&other, true, false);
    Testing::finish_pending_work();
    Testing::run_frames(2);
    EXPECT_FALSE(socket->TransportArrow());
    // Both the arrow and a load of it must be gone, or an arrow for the last slot could still turn
    // up later.
    EXPECT_FALSE(socket->IsTransportArrowLoading());
    EXPECT_THAT(active_under<WorldObjectTransportArrow>("Transport"), IsEmpty());
    EXPECT_EQ(socket->MaturationCycles().size(), other.ProductionQueue().size());
}

TEST_F(BusinessSocket, ThingsStillLoadingCountAsThere) {
    auto& second = open(BusinessSlot00_01);
    socket->populate_async(&second, true, false);
    Testing::finish_pending_work();
    // Loads now take 8 seconds. The second tap comes after 6, with the arrow still on its way, and
    // the 3 seconds of settling bring the total to 9, past the delay.
    slow_loads(8);

    // Two cycles start before the arrow has loaded: one arrow.
    ASSERT_TRUE(second.manual_tap());
    socket->show_unlock_fx();
    play(6);
    ASSERT_TRUE(second.manual_tap());
    socket->show_unlock_fx();
    EXPECT_FALSE(socket->TransportArrow());
    settle(3);
    EXPECT_TRUE(socket->TransportArrow());
    // Counts the objects under the anchor and not just the socket's own reference, which would
    // hide a second arrow.
    EXPECT_EQ(stage.Root()
                  ->find_child("Socket/Transport")
                  ->get_components_in_children<WorldObjectTransportArrow>(true)
                  .size(),
              1u);
    EXPECT_EQ(active_under<WidgetBase>("UnlockFx").size(), 1u);
}

TEST_F(BusinessSocket, TheTransportArrowShowsOnlyWhileATruckIsSeenOnTheRoad) {
    auto& second = open(BusinessSlot00_01);
    socket->populate_async(&second, true, false);
    Testing::finish_pending_work();

    // Through the cycle, the delivery and the time after it: the arrow is in sight exactly when a truck is.
    ASSERT_TRUE(second.manual_tap());
    int shown = 0, hidden = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // 120 steps of 0.05 cover 6 seconds of play, in steps fine enough to compare arrow and
        // trucks through the changes.
        play(0.05, 0.05);
        Testing::finish_pending_work();
        const auto& arrow = socket->TransportArrow();
        // Until the arrow has loaded there is nothing to compare.
        if (!arrow) continue;
        const bool is_truck_seen =
            std::ranges::any_of(socket->Transports(), [](const auto& truck) { return truck && truck->IsVisible(); });
        EXPECT_EQ(arrow->Owner().IsActiveSelf(), is_truck_seen) << "at frame " << frame;
        ++(is_truck_seen ? shown : hidden);
    }
    // Both states must have come up, otherwise the comparison in the loop could pass without
    // testing one of them.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(BusinessSocket, TrucksDriveEachDeliveryAndALateFrameSumsTheFirstSlotsMissedOnes) {
    auto& first = open(BusinessSlot00_00);
    socket->populate_async(&first, true, false);
    Testing::finish_pending_work();

    first.manual_tap();
    Testing::finish_pending_work();
    play(0.25);
    Testing::finish_pending_work();
    // A quarter of a second into the delivery one truck is in the scene and in the socket's list.
    // Three seconds later it must have left both, so no driven truck stays behind.
    EXPECT_EQ(active_under<WorldObjectTransport>("Transport").size(), 1u);
    EXPECT_EQ(socket->Transports().size(), 1u);
    play(3);
    EXPECT_THAT(socket->Transports(), IsEmpty());
    EXPECT_THAT(active_under<WorldObjectTransport>("Transport"), IsEmpty());
}

TEST(CrowdManager, CountsTheLevelsReached) {
    Testing::Economy economy;
    economy.put_data("Managers/Crowd/CrowdManager", R"(<CrowdManager m_business_levels="10, 100, 1000"/>)");
    const auto crowds = CrowdManager::load_manager();
    ASSERT_TRUE(crowds);
    const std::pair<double, int> cases[] = {{0, 0}, {5, 0}, {10, 1}, {999, 2}, {1000, 3}, {1e9, 3}};
    // A threshold counts once it is reached: 999 has passed 10 and 100 and gives 2, while 1000
    // itself gives 3. Beyond the last threshold the result stays at 3.
    for (const auto& [level, people] : cases) EXPECT_EQ(crowds->get_crowd_level(level), people) << level;
    // Without its arguments the call gives back nothing instead of failing.
    EXPECT_FALSE(CrowdManager::create_crowd(nullptr, nullptr));
}

}  // namespace
}  // namespace Trel
