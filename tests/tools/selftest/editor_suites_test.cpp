#include <gmock/gmock.h>

#include "engine/device/device.h"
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

    const auto reporter = std::make_shared<DebugManagerTestReporter>();
    UnitTestManager::execute_unit_tests(reporter, EditorUnitTestMethod);
    Testing::run_seconds(3);
    ASSERT_FALSE(UnitTestManager::IsUnitTestingActive());
    EXPECT_EQ(reporter->Result()->NumTestsFailed(), 0) << reporter->Result()->get_short_summary();
    EXPECT_GE(reporter->Result()->NumTestsRun(), 13);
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
