/*
 * Checks the contents of single debug pages by their line texts, without drawing them. A test
 * prepares values or state, calls a page's builder, which opens the page on the shared display,
 * and then reads the lines of the current menu. click() runs a line's action and rebuilds the page
 * when the line asks for it, so later reads see the new page. Configuration values take effect in
 * resolve_remote_config, which has to run between setting them and building a page.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/device/device.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/layers/config_segment.h"
#include "framework/config/values/hash.h"
#include "framework/diagnostics/debug_menu/debug_menu_display.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_ab_test.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_ad_system.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_debug_manager.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_error_display.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_qa_toolkit.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_user_feedback.h"
#include "framework/diagnostics/errors/error_display.h"
#include "framework/foundation/logging/debug_manager.h"
#include "standins/install.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class DebugPages : public ::testing::Test {
protected:
    DebugPages() {
        Engine::Device::set_profile({.is_debug_build = true});
        App::register_types();
        Standins::install();
    }
    /// Values as a published layer would give them, with the override layer above.
    static ValueRegistry& values() {
        // Values written to the returned registry belong to the lower layer. Overrides made
        // through a page go to the layer above, so clearing one uncovers the original value.
        auto& config = RemoteConfig::Instance();
        config.find_or_create_layer(RemoteConfig::SOURCE_MEMORY, "values", 10, true);
        ABTestManager::create_override_layer(ABTestManager::OVERRIDE_LAYER_ORDER);
        return config.find_active_segment("values")->Contents;
    }
    // The reference points into the current page's list and is good until that page is replaced. A
    // missing name throws, which fails the test with the name in the message.
    static const MenuFunction& line(std::string_view name) {
        for (const auto& line : lines()) {
            if (line.Name == name) return line;
        }
        throw std::runtime_error("no line " + std::string(name));
    }
    static const std::vector<MenuFunction>& lines() {
        return DebugMenuDisplay::Instance().CurrentMenu()->FunctionList();
    }
    static std::vector<std::string> names() {
        std::vector<std::string> names;
        for (const auto& line : lines()) names.push_back(line.Name);
        return names;
    }
    /// As the display does: the action, then the page built again when the line asks for it.
    static void click(std::string_view name) {
        // This has to be a copy. The action or the refresh may replace the page, which would free
        // the line while it is still in use.
        const MenuFunction clicked = line(name);
        clicked.Function();
        if (clicked.ShouldRefreshMenuOnAction) DebugMenuDisplay::Instance().refresh_menu();
    }

    Testing::Sandbox sandbox;
};

TEST_F(DebugPages, TheNextNamePartFollowsTheBase) {
    // The part after the base runs up to the next dot: base A and name A.B.C give B. When the base
    // is the whole name, nothing is left and the result is empty.
    struct Case {
        std::string_view base, name, part;
    };
    for (const auto& [base, name, part] : {Case{"", "A.B.C", "A"}, Case{"A", "A.B.C", "B"}, Case{"A.B", "A.B.C", "C"},
                                           Case{"A.B.C", "A.B.C", ""}, Case{"", "Solo", "Solo"}}) {
        EXPECT_EQ(DebugMenuABTest::get_next_name_part(base, name), part) << base << " " << name;
    }
    EXPECT_EQ(DebugMenuABTest::add_rcv_separator(""), "");
    EXPECT_EQ(DebugMenuABTest::add_rcv_separator("A"), "A.");
}

TEST_F(DebugPages, VariablesGroupByNameAndSecretsAreMasked) {
    auto& registry = values();
    registry.set_int("Zed.One.Deep", 1);
    registry.set_int("Zed.Two", 2);
    registry.set_string("Mail.SenderPassword", "hunter2");
    ABTestManager::Instance().resolve_remote_config();

    DebugMenuABTest::build_menu_variables("Zed");
    // Inside a group the common prefix moves to the heading and the lines show the rest of the
    // name. From the root, the two Zed values fold into one entry while the single Mail value is
    // listed in full.
    EXPECT_THAT(names(), ElementsAre("Zed.", "[One.Deep = 1]", "[Two = 2]", "Overrides Only: False"));

    DebugMenuABTest::build_menu_variables("");
    EXPECT_THAT(names(), testing::Contains("[Zed >]"));
    EXPECT_THAT(names(), testing::Contains("[Mail.SenderPassword = ********]"));
    // The page of the variable itself must mask the value too, not just the list that leads to it.
    click("[Mail.SenderPassword = ********]");
    for (const auto& name : names()) EXPECT_THAT(name, Not(HasSubstr("hunter2")));

    DebugMenuABTest::build_menu_variables("Zed");
    click("Overrides Only: False");
    // Neither Zed value has an override, so the filter leaves just the heading and the switch.
    EXPECT_THAT(names(), ElementsAre("Zed.", "Overrides Only: True"));
}

TEST_F(DebugPages, ABoolFlipsAtOnceAndCanBeCleared) {
    auto& manager = ABTestManager::Instance();
    values().set_bool("Flag.On", true);
    manager.resolve_remote_config();
    const auto hash = Hash::H("Flag.On");

    DebugMenuABTest::debug_menu_variable(hash, false);
    // A bool has two values, so a click writes the opposite one as an override without asking for
    // input. The colour marks the overridden value.
    click("Flag.On = true");
    EXPECT_EQ(names().front(), "Flag.On = <color=#92CD00>false</color>");
    click("Clear Override");
    EXPECT_EQ(names().front(), "Flag.On = true");
    EXPECT_FALSE(DebugMenuABTest::elem_has_override(hash));
}

TEST_F(DebugPages, TheAdPageEndsWithTheMediationSdksOwnDebugger) {
    DebugMenuAdSystem::debug_menu_items();
    const auto all = names();
    ASSERT_GE(all.size(), 2u);
    // Just the last two lines are compared, so entries added further up do not break the test.
    EXPECT_THAT(std::vector(all.end() - 2, all.end()), ElementsAre("-----Third Party Tools", "[AppLovinMax Debugger]"));
    EXPECT_EQ(line("[AppLovinMax Debugger]").LineItemType, DebugMenuLineType::Menu);
}

TEST_F(DebugPages, LevelsCycleThroughNoneBackToVerbose) {
    DebugManager::set_log_level(LogLevel::LogError);
    DebugMenuDebugManager::debug_manager_debug_menu_items();
    // The label contains the level, so the second click finds its line only because the first one
    // rebuilt the page. The order runs from LogError to LogNone and then wraps round to
    // LogVerbose.
    click("LogLevel: LogError");
    EXPECT_EQ(DebugManager::LogLevel(), LogLevel::LogNone);
    click("LogLevel: LogNone");
    EXPECT_EQ(DebugManager::LogLevel(), LogLevel::LogVerbose);
    EXPECT_THAT(names(), Not(testing::Contains("[Console Colors]"))) << "only inside the editor";
}

TEST_F(DebugPages, ListedErrorsAreNumberedByTheirListNotTheBuffer) {
    auto& display = ErrorDisplay::Instance();
    display.add_dismissed(std::make_shared<ErrorDisplay::Message>(Engine::LogKind::Warning, "first", false, false));
    display.add_dismissed(std::make_shared<ErrorDisplay::Message>(
        Engine::LogKind::Error, "a fault\nthat goes on well past thirty characters", false, false));
    DebugMenuErrorDisplay::on_errors_and_warnings_submenu(Engine::LogKind::Error);
    // The first thirty characters, newline included, end at the word past. Dropping the newline
    // joins the two lines and leaves 29 characters.
    EXPECT_THAT(names(), ElementsAre("ERROR_00: a faultthat goes on well past  [x1]"));
    DebugMenuErrorDisplay::on_errors_and_warnings_submenu(Engine::LogKind::Log);
    // Asking for Log lists both kinds. The error is number 01 here but 00 in its own list,
    // although its place in the buffer is the same.
    EXPECT_THAT(names(), ElementsAre("WARNING_00: first  [x1]", "ERROR_01: a faultthat goes on well past  [x1]"));
}

TEST_F(DebugPages, WithoutTheCompanionTheQAPageSaysSoAndNothingElse) {
    DebugMenuQAToolkit::debug_menu_items();
    EXPECT_THAT(names(), ElementsAre("IsAvailable: False", "QAToolkit is not installed!"));
}

TEST_F(DebugPages, FeedbackCannotBeSentWithoutAnAddress) {
    DebugMenuUserFeedback::debug_menu_items();
    // The line stays visible but disabled, so a tester can see that the feature exists and which
    // fields belong to it.
    EXPECT_EQ(line("Send Feedback").LineItemState, DebugMenuLineState::Disabled);
    EXPECT_THAT(names(), ElementsAre("Send Feedback", "TargetEmail: ", "BodyText: Debug Menu Feedback Email"));
}

}  // namespace
}  // namespace Ostrik
