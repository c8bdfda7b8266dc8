/*
 * Shows the feedback screen on a test stage and checks which addresses its email field lets
 * through: the example address that it suggests must fail, so that a player who leaves it
 * untouched is not taken to have given one.
 */
#include "ui/feedback/screen_user_feedback.h"

#include <gtest/gtest.h>

#include "engine/kit/controls/kit_input.h"
#include "framework/foundation/text/string_extensions.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

using Ostrik::StringExtensions;

TEST(ScreenUserFeedback, SuggestsTheOneAddressThatNoCheckAccepts) {
    const Testing::UIStage stage;
    const auto screen = stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenUserFeedback"/>)")
                            ->get_component<ScreenUserFeedbackBase>();
    ASSERT_TRUE(screen);
    screen->Owner().set_active(true);
    const auto field = screen->Owner()
                           .find_child("Frame/SafeArea/BetweenBars/Body/Message/Email/Field")
                           ->get_component<Engine::KitInput>();
    const std::string suggested = field->DefaultText();
    EXPECT_EQ(suggested, StringExtensions::GENERIC_EMAIL_FORMAT);
    EXPECT_FALSE(StringExtensions::is_email_address_format_valid(suggested));

    // The second address shares its domain with the third, which passes, so it is not refused for
    // the domain; the last has no domain at all.
    const std::pair<std::string, bool> cases[] = {
        {suggested, false}, {"YOU@Example.com", false}, {"ondel@example.com", true}, {"ondel", false}};
    for (const auto& [address, is_valid] : cases) {
        field->set_text(address);
        EXPECT_EQ(screen->validate_email(), is_valid) << address;
    }
}

}  // namespace
}  // namespace Trel
