#include <set>

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/runtime/aspect_ratios.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "tools/debug/editor/editor_helper.h"
#include "tools/selftest/test_result.h"
#include "tools/selftest/unit_test.h"
#include "tools/selftest/unit_test_manager.h"

namespace Ostrik {
namespace {

// The suites that only the editor selects, run here as the editor would run them.
TEST(EditorSuites, PassInsideTheEditor) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = true, .is_editor = true});
    ASSERT_THAT(EditorHelper::DataPath(), testing::EndsWith("/Assets"));

    // The text-entry suite ends an entry of its own; every listener hears it.
    std::vector<std::string> entries;
    const auto on_entry = [&entries](const std::string& text) { entries.push_back(text); };
    SimpleTextInput::on_input_finished_event.subscribe(on_entry);

    const auto reporter = std::make_shared<DebugManagerTestReporter>();
    UnitTestManager::execute_unit_tests(reporter, EditorUnitTestMethod);
    Testing::run_seconds(3);
    ASSERT_FALSE(UnitTestManager::IsUnitTestingActive());
    EXPECT_EQ(reporter->Result()->NumTestsFailed(), 0) << reporter->Result()->get_short_summary();
    EXPECT_GE(reporter->Result()->NumTestsRun(), 12);
    EXPECT_EQ(entries, std::vector<std::string>{"new test value"});
}

TEST(EditorHelperTest, AnIoPathLosesTheProjectFolderWhateverItsFilesAreCalled) {
    Testing::Sandbox sandbox;
    const std::string data = EditorHelper::DataPath();
    for (const char* asset : {"Assets/UI/AssetsBar.xml", "Assets/Assets.txt", "Assets/Art/Assets/Icon.png"})
        EXPECT_EQ(EditorHelper::format_io_path_to_asset_path(EditorHelper::ProjectPath() + asset), asset);
    EXPECT_EQ(EditorHelper::format_io_path_to_asset_path("/elsewhere/Assets/UI/AssetsBar.xml"),
              "Assets/UI/AssetsBar.xml");
    EXPECT_EQ(EditorHelper::format_io_path_to_asset_path(data + "/Popup.xml"), "Assets/Popup.xml");
}

// The screen-shape suite puts the screen at sizes of every shape that it names, and back.
TEST(BuiltInSuites, TheScreenShapesAreTriedAtTheirSizes) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = true});
    const Engine::Vec2 size = Engine::Screen::Size();
    std::set<ScreenAspectRatio> shapes;
    const Engine::Action<> on_resized([&shapes] { shapes.insert(AspectRatios::GetAspectRatio()); });
    Engine::Screen::on_resized_event.subscribe(on_resized);

    const auto reporter = std::make_shared<DebugManagerTestReporter>();
    UnitTestManager::execute_unit_tests(reporter, UnitTestMethod);
    for (int second = 0; second < 60 && !reporter->Result(); ++second) Testing::run_seconds(1);
    Engine::Screen::on_resized_event.unsubscribe(on_resized);
    ASSERT_TRUE(reporter->Result());
    const auto& passed = reporter->Result()->SuccessfulTests();
    ASSERT_TRUE(passed.contains("Ostrik.AspectRatio_UnitTest")) << reporter->Result()->get_failed_tests_summary();
    EXPECT_EQ(passed.at("Ostrik.AspectRatio_UnitTest").size(), 9u);
    using enum ScreenAspectRatio;
    EXPECT_THAT(shapes, testing::IsSupersetOf({a_3_x_4, a_4_x_5, a_9_x_16, a_10_x_16, a_2_x_3, a_3_x_5, a_600_x_1024,
                                               a_240_x_320, a_800_x_1232}));
    EXPECT_EQ(Engine::Screen::Size(), size);
}

// A second run in the same process starts from fresh test instances, and passes as the first did.
TEST(BuiltInSuites, PassTwiceInOneProcess) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.is_debug_build = true});
    // As the program runs them: with the game's types, and a device to answer the suites of its services.
    App::register_types();
    Standins::install();
    for (int run = 0; run < 2; ++run) {
        const auto reporter = std::make_shared<DebugManagerTestReporter>();
        UnitTestManager::execute_unit_tests(
            reporter, UnitTestMethod | DeviceUnitTestMethod | EditorPlayUnitTestMethod | EditorUnitTestMethod);
        for (int second = 0; second < 120 && !reporter->Result(); ++second) Testing::run_seconds(1);
        ASSERT_TRUE(reporter->Result()) << "run " << run;
        EXPECT_EQ(reporter->Result()->NumTestsFailed(), 0)
            << "run " << run << ": " << reporter->Result()->get_failed_tests_summary();
        EXPECT_GE(reporter->Result()->NumTestsRun(), 100) << "run " << run;
    }
}

TEST(EditorHelperPaths, ConvertOnlyPathsOfTheirKind) {
    struct Case {
        std::string_view path;
        bool is_project_resource;
        std::string_view resource;
    };
    for (const auto& [path, is_project_resource, resource] :
         {Case{"Assets/Resources/Shop/Crate.png", true, "Shop/Crate"},
          Case{"Assets/DLC/F03/Map.xml", true, "Assets/DLC/F03/Map"}, Case{"Assets/Other/Thing.png", true, ""},
          Case{"Assets/Other/NoDot", false, "Assets/Other/NoDot"}}) {
        EXPECT_EQ(EditorHelper::format_asset_path_to_engine_resource_path(path, is_project_resource), resource) << path;
    }
    EXPECT_THAT(EditorHelper::get_labels_from_meta_file_text("labels:\r\n- one\r\n- two\r\nnext: 1\n"),
                testing::ElementsAre("one", "two"));
    EXPECT_THAT(EditorHelper::get_labels_from_meta_file_text("labels:\n- one\n- unended"), testing::ElementsAre("one"));
}

}  // namespace
}  // namespace Ostrik
