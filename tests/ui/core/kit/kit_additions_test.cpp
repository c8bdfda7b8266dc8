/*
 * Checks three separate pieces of UI on a stage built from markup: scroll settings saved under a
 * key, safe-area insets, and a drop-down list worked by touch and keys. The device profile is
 * swapped to bring out debug or editor behaviour, and the drop-down's animations need time to run
 * before their results can be read.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "support/pointer.h"
#include "support/ui_stage.h"
#include "ui/core/kit/apply_scroll_view_settings.h"
#include "ui/core/kit/qv_popup_list.h"

namespace {

using namespace Engine;
using namespace Testing;
using Trel::QVPopupList;
using Settings = Trel::ApplyScrollViewSettings;

Ref<Settings> add_list(const UIStage& stage, const std::string& key) {
    return stage
        .add(R"(<Object name="L"><KitPanel/><KitScrollView dampen_strength="7"/>
                        <ApplyScrollViewSettings m_save_key=")" +
             key + R"("/></Object>)")
        ->get_component<Settings>();
}

TEST(ApplyScrollViewSettings, SeedsThenLoadsAndOnlyInADebugBuild) {
    UIStage stage;
    const auto shop = add_list(stage, "Shop");
    // The profile is not a debug build yet, so this call stores nothing and is repeated once the
    // profile has changed.
    Settings::set_is_scroll_view_overrides_enabled(true);
    EXPECT_FALSE(Settings::has_scroll_view_save_data("Shop"));

    Device::set_profile({.is_debug_build = true});
    Settings::set_is_scroll_view_overrides_enabled(true);
    EXPECT_EQ(Settings::get_scroll_view_dampen_strength("Shop"), 7);
    EXPECT_EQ(Settings::get_scroll_view_momentum_lerp_factor("Shop"), 0.25f);
    // A key with no saved data gets a default, 0.67, not the 0.25 stored for Shop.
    EXPECT_EQ(Settings::get_scroll_view_momentum_lerp_factor("Other"), 0.67f);
    shop->apply_scroll_view_smooth_drag_start(true);
    // This second list is created after the change, so it can only have the flag from the data
    // saved under the shared key.
    EXPECT_TRUE(add_list(stage, "Shop")->ScrollView()->m_smooth_drag_start);

    Settings::set_is_scroll_view_global_overrides_enabled(true);
    shop->apply_scroll_view_momentum_amount(12);
    // Map has its own key, yet with global overrides on it receives Shop's change, and a strength
    // of 1.75 in place of the 7 in its markup.
    const auto map = add_list(stage, "Map")->ScrollView();
    EXPECT_EQ(map->m_momentum_amount, 12);
    EXPECT_EQ(map->m_dampen_strength, 1.75f);
}

TEST(SafeAreaSettings, DrawsEachEdgeInByItsShareOfTheInset) {
    UIStage stage;
    Device::set_profile({.is_editor = true});
    stage.add(R"(<Object name="A"><KitWidget fill="9"/>
        <SafeAreaSettings m_editor_test_bounds="44.6,30,-8,20" m_safe_area_multiplier="1,0.5,1,0"/></Object>)");
    const auto widget = stage.get<KitWidget>("A");
    // Each bound is multiplied by its share and loses its fraction: 44.6 × 1 moves the top by 44,
    // 30 × 0.5 takes 15 more off the height, -8 × 1 takes 8 off the width, and 20 × 0 takes
    // nothing.
    EXPECT_EQ(widget->anchor(KitEdge::Top).absolute, -44);
    EXPECT_EQ(widget->Size(), Vec2(1080 - 8, 1920 - 44 - 15));
}

TEST(QVPopupList, PicksByTouchAndKeysAndCloses) {
    UIStage stage;
    const auto object = stage.add(R"(<Object name="List" position="0,300"><KitWidget size="300,90"/>
        <QVPopupList items="One,Two" textLabel="Label"/><Object name="Label"><KitLabel/></Object></Object>)");
    const auto list = object->get_component<QVPopupList>();
    list->AddItem("Three", 3);
    run_frames();
    EXPECT_EQ(stage.get<KitLabel>("List/Label")->Text(), "One");

    tap(screen_point_of(object));
    run_seconds(0.5);
    EXPECT_FALSE(stage.get<KitSprite>("Drop-down List/Highlight")->IsEnabled());
    EXPECT_LT(list->get_label_position(0).y, object->Position().y);
    // Rows are named by index from zero, so "2" is the added item Three, which carries the data 3.
    tap(screen_point_of(list->DropDownList()->find_child("2")));
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(std::any_cast<int>(list->data()), 3);
    // The list counts as closed at once, but its object goes only after the closing animation.
    run_seconds(0.5);
    EXPECT_FALSE(stage.Root()->find_child("Drop-down List"));

    list->Show();
    list->Show();
    // Three is selected and is the last item, so the down arrow stays there and the up arrow
    // reaches Two.
    hit_key(Key::DownArrow);
    hit_key(Key::UpArrow);
    EXPECT_EQ(list->value(), "Two");
    hit_key(Key::Escape);
    EXPECT_FALSE(list->isOpen());

    list->Show();
    tap({5, 5});
    EXPECT_FALSE(list->isOpen());
    // A value that matches no item has no data.
    list->set_value("Nine");
    EXPECT_FALSE(list->data().has_value());
}

TEST(QVPopupList, OpensUpwardsAndToTheLeftInTheBottomRightCornerAndCapsItsLabels) {
    UIStage stage;
    stage.add(R"(<Object name="Corner"><KitAnchor side="BottomRight"/>
        <Object name="List" position="-50,50"><KitWidget/><QVPopupList isAnimated="false"/></Object></Object>)");
    const auto list = stage.get<QVPopupList>("Corner/List");
    list->AddItem(std::string(90, 'w'));
    list->Show();
    EXPECT_EQ(stage.get<KitLabel>("Corner/Drop-down List/0")->Width(), 800);
    EXPECT_EQ(list->DropDownList()->LocalPosition().x, -list->get_background_width());
    EXPECT_GT(list->get_label_position(0).y, list->Owner().Position().y);
    // Index 1 is past the only item, which yields the zero vector.
    EXPECT_EQ(list->get_label_position(1), Vec3(0));
}

}  // namespace
