#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/temporary_folder.h"
#include "tools/debug/editor/editor_helper.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

namespace fs = std::filesystem;

/// Runs inside the editor only. Its test folder is a fresh temporary one, so nothing under the current folder is
/// touched; the path with an extension lies in the project folder, which in the editor is the current one.
class EditorHelper_UnitTest : public TestCase {
public:
    static constexpr int TEST_FILE_SIZE = 1024;
    static constexpr std::string_view TEST_DIRECTORY_PATH = "/TestDirectory/";
    static constexpr std::string_view TEST_FILE_NAME = "TestFile";
    static constexpr std::string_view TEST_FILE_EXTENSION = ".txt";

    const std::string ASSET_DIRECTORY_PROJECT_PATH = "Assets/";
    const std::string RESOURCES_DIRECTORY_PROJECT_PATH = "Assets/Resources/";
    const std::string DLC_DIRECTORY_PROJECT_PATH = "Assets/DLC/";
    const std::string PATH_WITH_EXTENSION = EditorHelper::ProjectPath() + "/Random.file";
    const std::string SAMPLE_META_FILE_CONTENT =
        "fileFormatVersion: 2\nguid: 5c0f9e27d3a04b1c8e6f2a9d7b314e80\nlabels:\n- Storefront\n- Harbour\n"
        "timeCreated: 1611922211\nTextureImporter:\n  mipmaps: 0\n";
    const std::vector<std::string> EXPECTED_META_FILE_TAGS{"Storefront", "Harbour"};

    void class_shutdown() override {}

    void test_is_path_an_asset() {
        Assert::isTrue(EditorHelper::is_path_an_asset(ASSET_DIRECTORY_PROJECT_PATH + "SomethingRandom"));
        Assert::isFalse(EditorHelper::is_path_an_asset("SomethingRandom"));
    }

    void test_get_labels_from_meta_file_text() {
        const auto labels = EditorHelper::get_labels_from_meta_file_text(SAMPLE_META_FILE_CONTENT);
        Assert::isEqual(EXPECTED_META_FILE_TAGS, labels);
        Assert::isTrue(EditorHelper::get_labels_from_meta_file_text("").empty());
    }

    void test_format_io_path_to_asset_path() {
        for (const char* path : {"", "TestDrevel.drevel"})
            Assert::isEqual("", EditorHelper::format_io_path_to_asset_path(path));
        Assert::isEqual("Assets/TestDrevel.drevel",
                        EditorHelper::format_io_path_to_asset_path(EditorHelper::DataPath() + "/TestDrevel.drevel"));
    }

    void test_format_asset_path_to_io_path() {
        for (const char* path : {"", "TestDrevel.drevel"})
            Assert::isEqual("", EditorHelper::format_asset_path_to_io_path(path));
        const std::string io_path = EditorHelper::format_asset_path_to_io_path("Assets/TestDrevel.drevel");
        Assert::isTrue(io_path.ends_with("/Assets/TestDrevel.drevel"), io_path);
        Assert::isTrue(io_path.starts_with(EditorHelper::DataPath()), io_path);
        Assert::isTrue(io_path != "/Assets/TestDrevel.drevel");
    }

    void test_format_asset_path_to_meta_file_path() {
        for (const char* path : {"", "TestDrevel.drevel"}) {
            Assert::isEqual("", EditorHelper::format_asset_path_to_meta_file_path(path));
        }
        for (const char* path : {"Assets/TestDrevel.drevel", "Assets/TestDrevel.drevel.meta"}) {
            const std::string meta = EditorHelper::format_asset_path_to_meta_file_path(path);
            Assert::isTrue(meta.ends_with("/Assets/TestDrevel.drevel.meta") && !meta.ends_with(".meta.meta"), meta);
        }
    }

    void test_format_asset_path_to_engine_resource_path() {
        Assert::isEqual("", EditorHelper::format_asset_path_to_engine_resource_path("", true));
        Assert::isEqual("", EditorHelper::format_asset_path_to_engine_resource_path(PATH_WITH_EXTENSION, true));
        Assert::isEqual("/some", EditorHelper::format_asset_path_to_engine_resource_path(
                                     RESOURCES_DIRECTORY_PROJECT_PATH + "/some.stuff", true));
    }

    void test_format_resource_path_to_asset_path() {
        Assert::isEqual("", EditorHelper::format_resource_path_to_asset_path("", "", true));
        Assert::isEqual(RESOURCES_DIRECTORY_PROJECT_PATH + "Banners/Harbour.png",
                        EditorHelper::format_resource_path_to_asset_path("Banners/Harbour", ".png", true));
    }

    void test_get_all_files_in_directory() {
        const Engine::TemporaryFolder base;
        const fs::path folder = base.Path().string() + std::string(TEST_DIRECTORY_PATH);
        const fs::path file = folder / (std::string(TEST_FILE_NAME) + std::string(TEST_FILE_EXTENSION));
        fs::create_directories(folder);
        {
            std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        }
        fs::resize_file(file, TEST_FILE_SIZE);
        Assert::isTrue(fs::exists(file));
        for (const char* name : {"SecondTestFileName.txt", "MetaFileTestName.meta", ".HiddenFileTestName.txt"}) {
            fs::copy_file(file, folder / name, fs::copy_options::overwrite_existing);
        }
        const auto path_of = [&](const char* name) { return (folder / name).generic_string(); };
        const auto holds = [](const std::vector<std::string>& files, const std::vector<std::string>& wanted) {
            return std::ranges::is_permutation(files, wanted);
        };
        const std::string test_file = file.generic_string();
        Assert::isTrue(holds(EditorHelper::get_all_files_in_directory(folder.string(), false, false),
                             {test_file, path_of("SecondTestFileName.txt")}));
        Assert::isTrue(holds(EditorHelper::get_all_files_in_directory(folder.string(), true, false),
                             {test_file, path_of("SecondTestFileName.txt"), path_of("MetaFileTestName.meta")}));
        Assert::isTrue(holds(EditorHelper::get_all_files_in_directory(folder.string(), false, true),
                             {test_file, path_of("SecondTestFileName.txt"), path_of(".HiddenFileTestName.txt")}));
    }

    void test_is_resource() {
        Assert::isFalse(EditorHelper::is_resource(""));
        Assert::isTrue(EditorHelper::is_resource(RESOURCES_DIRECTORY_PROJECT_PATH + "Random.file"));
        Assert::isTrue(EditorHelper::is_resource(PATH_WITH_EXTENSION));
        Assert::isFalse(EditorHelper::is_resource("/random/directory"));
    }

    void test_is_resource_dlc() {
        Assert::isFalse(EditorHelper::is_resource_dlc(""));
        Assert::isFalse(EditorHelper::is_resource_dlc(RESOURCES_DIRECTORY_PROJECT_PATH + "Random.file"));
        Assert::isFalse(EditorHelper::is_resource_dlc("/random/directory"));
        Assert::isFalse(EditorHelper::is_resource_dlc(DLC_DIRECTORY_PROJECT_PATH));
        Assert::isTrue(EditorHelper::is_resource_dlc(DLC_DIRECTORY_PROJECT_PATH + "Random.file"));
    }
};

void add_editor_helper_suites(TestCatalog& catalog) {
    catalog.add<EditorHelper_UnitTest>({
        UNIT_TEST_MARKED(test_is_path_an_asset, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_get_labels_from_meta_file_text, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_format_io_path_to_asset_path, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_format_asset_path_to_io_path, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_format_asset_path_to_meta_file_path, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_format_asset_path_to_engine_resource_path, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_format_resource_path_to_asset_path, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_get_all_files_in_directory, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_is_resource, EditorUnitTestMethod),
        UNIT_TEST_MARKED(test_is_resource_dlc, EditorUnitTestMethod),
    });
}

}  // namespace Ostrik
