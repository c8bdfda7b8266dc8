/*
 * Takes a cost button, built from its markup template, through one player's change of fortune: too
 * poor, then just able to pay, then a price of zero. The two class-wide click events append to one
 * string and the purchase callback raises a counter, so both the routing and the order of clicks
 * can be checked.
 */
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/widgets/widget_button_cost.h"

namespace Trel {
namespace {

using namespace Engine;

const CurrencyType SOFT("CurrencySoft");

class CostButton : public Testing::EconomyFixture {
protected:
    Ref<WidgetButtonCost> add_button() {
        return stage.add(R"(<Use template="Common/WidgetButtonCost" name="Cost"/>)")->get_component<WidgetButtonCost>();
    }
    std::string label(const Ref<WidgetButtonCost>& button) const {
        return button->Owner().find_child("Content/Row/Label")->get_component<KitLabel>()->Text();
    }

    Testing::UIStage stage;
};

TEST_F(CostButton, FollowsWhatThePlayerCanPayAndSendsAClickThatCannotPayToTheUnavailableEvent) {
    const auto button = add_button();
    int bought = 0;
    std::string heard;
    WidgetButtonBase::on_click_event.subscribe([&](const Ref<WidgetButtonBase>&) { heard += "click "; });
    WidgetButtonBase::on_unavailable_click_event.subscribe([&](const Ref<WidgetButtonBase>&) { heard += "no "; });

    // The price is the balance plus 40, so the player starts exactly 40 short. The later gift of
    // 40 makes balance and price equal, which has to count as payable.
    const double price = amount(SOFT) + 40;
    button->populate_async(CurrencyDelta(SOFT, price, "Test"), [&] { ++bought; }, "×");
    Testing::finish_pending_work();
    EXPECT_FALSE(button->IsAvailable());
    EXPECT_TRUE(button->Owner().find_child("Unavailable")->IsActiveSelf());
    // The sign takes two bytes in UTF-8, hence a prefix of length 2.
    EXPECT_EQ(label(button).substr(0, 2), "×");
    button->on_click();

    give(SOFT, 40);
    EXPECT_TRUE(button->IsAvailable()) << "without populating again";
    button->on_click();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(heard, "no click ");

    button->populate_async(CurrencyDelta(SOFT, 0, "Test"), [&] { ++bought; });
    EXPECT_FALSE(button->Owner().IsActiveSelf()) << "a cost of nothing is no cost";
}

}  // namespace
}  // namespace Trel
