#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/device.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "framework/diagnostics/gui/imgui_helper.h"
#include "framework/diagnostics/gui/imgui_scopes.h"
#include "framework/foundation/data/file_helper.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/runtime/aspect_ratios.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/device/device_utilities.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

class IMGUIHelper_UnitTest : public TestCase {
public:
    void test_make_gui_texture() {
        const auto saved = std::exchange(IMGUIHelper::CreatedTextures, {});
        const Color red{1, 0, 0, 1};
        const auto first = IMGUIHelper::make_gui_texture(red);
        Assert::isEqual(1, static_cast<int>(IMGUIHelper::CreatedTextures.size()));
        Assert::isTrue(static_cast<bool>(IMGUIHelper::CreatedTextures[0]) == static_cast<bool>(first));
        for (const Color& pixel : first->Pixels()) Assert::isTrue(pixel == red);

        const Color blue{0, 0.2f, 0.7f, 0.5f};
        const auto second = IMGUIHelper::make_gui_texture(blue);
        Assert::isEqual(2, static_cast<int>(IMGUIHelper::CreatedTextures.size()));
        Assert::isTrue(static_cast<bool>(IMGUIHelper::CreatedTextures[1]) == static_cast<bool>(second));
        Assert::isTrue(IMGUIHelper::is_texture_equivalent(blue, *second));
        for (const Color& pixel : second->Pixels()) {
            for (const auto [got, wanted] :
                 {std::pair{pixel.r, blue.r}, {pixel.g, blue.g}, {pixel.b, blue.b}, {pixel.a, blue.a}}) {
                Assert::isEqual(wanted, got, 0.01);
            }
        }
        IMGUIHelper::make_gui_texture(blue);
        Assert::isEqual(2, static_cast<int>(IMGUIHelper::CreatedTextures.size()));
        Assert::isTrue(static_cast<bool>(IMGUIHelper::CreatedTextures[1]));
        IMGUIHelper::CreatedTextures = saved;
    }

    void test_convert_screen_coordinates_ul_to_ll_vector() {
        const auto height = [] { return static_cast<float>(Engine::Screen::Height()); };
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Vec2{0, 0}) == Vec2{0, height()});
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Vec2{0, height()}) == Vec2{0, 0});
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Vec2{1000, 500}) == Vec2{1000, height() - 500});
    }

    void test_convert_screen_coordinates_ul_to_ll_rect() {
        const auto height = static_cast<float>(Engine::Screen::Height());
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Rect{0, 0, 500, 1000}) ==
                       Rect{0, height - 1000, 500, 1000});
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Rect{0, height, 500, 1000}) ==
                       Rect{0, -1000, 500, 1000});
        Assert::isTrue(IMGUIHelper::convert_screen_coordinates_ul_to_ll(Rect{1000, 500, 1000, 0.5f}) ==
                       Rect{1000, height - 500.5f, 1000, 0.5f});
    }
};

class Platforms_UnitTest : public TestCase {
public:
    void test_IsiOS() {
        using enum Platform;
        const Platform platform = Platforms::platform();
        const bool is_ios =
            platform == iPad || platform == iPhone || platform == iPadRetina || platform == iPhoneRetina;
        Assert::isEqual(is_ios, Platforms::IsiOS());
    }

    void test_platform() {
        Platform expected = Platform::Standalone;
        if (!Engine::Device::IsEditor() && Engine::Device::IsIOS()) {
            expected = AspectRatios::GetAspectRatio() == ScreenAspectRatio::a_3_x_4 ? Platform::iPad : Platform::iPhone;
        } else if (!Engine::Device::IsEditor() && Engine::Device::IsAndroid()) {
            expected = Platform::Android;
        }
        Assert::isTrue(Platforms::platform() == expected);
    }

    void test_IsPlatformAspectBased() {
        const bool tall_iphone =
            Platforms::platform() == Platform::iPhone && AspectRatios::GetAspectRatio() == ScreenAspectRatio::a_9_x_16;
        if (tall_iphone) Assert::isTrue(Platforms::IsPlatformAspectBased("iPhone"));
        for (const char* name : {"Standalone", "Android", "FlashPlayer", "NaCl"}) {
            Assert::isTrue(Platforms::IsPlatformAspectBased(name));
        }
        // A tall iPhone counts every name as aspect based.
        if (tall_iphone) return;
        for (const char* name : {"WebPlayer", "iPad", "iPhoneRetina", "iPadRetina"}) {
            Assert::isFalse(Platforms::IsPlatformAspectBased(name));
        }
    }
};

class DeviceUtilities_UnitTest : public TestCase {
public:
    void test_storage_methods() {
        Assert::isFalse(DeviceUtilities::get_external_storage_path().empty());
        const std::string internal = DeviceUtilities::get_internal_storage_path();
        Assert::isFalse(internal.empty());
        Assert::isTrue(DeviceUtilities::get_available_space(internal) > 0);
        Assert::isTrue(DeviceUtilities::get_total_space(internal) > 0);
        Assert::isTrue(DeviceUtilities::is_enough_space_available(internal, 1));
    }
};

/// Each puts the screen at sizes of one shape, and back at its own size.
class AspectRatio_UnitTest : public TestCase {
public:
    void shutdown() override { TestCase::shutdown(); }

    void test_a_3_x_4_resolution() { expect_shape(ScreenAspectRatio::a_3_x_4, {{768, 1024}, {1536, 2048}}); }
    void test_a_4_x_5_resolution() { expect_shape(ScreenAspectRatio::a_4_x_5, {{800, 1000}, {1024, 1280}}); }
    void test_a_9_x_16_resolution() {
        expect_shape(ScreenAspectRatio::a_9_x_16, {{720, 1280}, {1080, 1920}, {640, 1136}});
    }
    void test_a_10_x_16_resolution() { expect_shape(ScreenAspectRatio::a_10_x_16, {{800, 1280}, {1200, 1920}}); }
    void test_a_2_x_3_resolution() { expect_shape(ScreenAspectRatio::a_2_x_3, {{640, 960}, {1280, 1920}}); }
    void test_a_3_x_5_resolution() { expect_shape(ScreenAspectRatio::a_3_x_5, {{480, 800}, {600, 1000}}); }
    void test_a_600_x_1024_resolution() { expect_shape(ScreenAspectRatio::a_600_x_1024, {{600, 1024}, {720, 1184}}); }
    void test_a_240_x_320_resolution() { expect_shape(ScreenAspectRatio::a_240_x_320, {{240, 320}}); }
    void test_a_800_x_1232_resolution() { expect_shape(ScreenAspectRatio::a_800_x_1232, {{800, 1232}}); }

private:
    struct Size {
        int width, height;
    };

    static void expect_shape(ScreenAspectRatio shape, std::initializer_list<Size> sizes) {
        // Put back even when an assertion ends the test.
        struct Restore {
            Vec2 size;
            ~Restore() { Engine::Screen::set_size(static_cast<int>(size.x), static_cast<int>(size.y)); }
        } const restore{Engine::Screen::Size()};
        for (const auto& [width, height] : sizes) {
            Engine::Screen::set_size(width, height);
            Assert::isEqual(shape, AspectRatios::GetAspectRatio());
        }
    }
};

class SimpleTextInput_UnitTest : public TestCase {
public:
    void class_shutdown() override {}

    /// The editor answers an entry through its own prompt.
    void test_start_input_editor() {
        m_finished_texts.clear();
        SimpleTextInput::on_input_finished_event.subscribe(this, &SimpleTextInput_UnitTest::on_input_finished_listener);
        SimpleTextInput::start_input("old test value");
        SimpleTextInput::on_editor_input_finished_listener("new test value");
        // The entry guards its listeners, so what they heard is checked here.
        Assert::isEqual({"new test value"}, m_finished_texts);
    }

    void on_input_finished_listener(const std::string& new_value) { m_finished_texts.push_back(new_value); }

private:
    std::vector<std::string> m_finished_texts;
};

class PlayerPrefHelper_UnitTest : public TestCase {};
class EngineEventRelay_UnitTest : public TestCase {};

/// Works in a fresh temporary folder, so that nothing under the current folder is touched.
class FileHelper_UnitTest : public TestCase {
public:
    static constexpr int TEST_FILE_SIZE = 1024;
    static constexpr int NUMBER_OF_CHUNKS = 4;
    static constexpr int TEST_FILE_CHUNK_SIZE = TEST_FILE_SIZE / NUMBER_OF_CHUNKS;
    static constexpr std::string_view TEST_DIRECTORY_PATH = "/TestDirectory/";
    static constexpr std::string_view TEST_FILE_NAME = "TestFile";
    static constexpr std::string_view TEST_FILE_EXTENSION = ".txt";
    static constexpr std::string_view EXPECTED_PATH_EXTENSION = ".file";

    void setup() override { m_base.emplace(); }
    void shutdown() override { m_base.reset(); }

    void test_copy_file() {
        create_test_file();
        fs::create_directories(other_folder());
        Assert::isTrue(fs::exists(other_folder()));
        FileHelper::copy_file(test_file(), other_folder());
        Assert::isTrue(fs::exists(other_folder() / "TestFile.txt"));
        FileHelper::copy_file(other_folder() / "TestFile.txt", test_folder(), "NewTestFileName.txt");
        Assert::isTrue(fs::exists(test_folder() / "NewTestFileName.txt"));
        FileHelper::delete_file_system_info(test_folder());
        FileHelper::delete_file_system_info(other_folder());
        Assert::isFalse(fs::exists(test_folder()) || fs::exists(other_folder()));
    }

    void test_copy_directory() {
        create_test_file();
        const fs::path nested = test_folder() / "NestedDirectory";
        FileHelper::copy_file(test_file(), test_folder(), "NewTestFileName.txt");
        FileHelper::copy_file(test_file(), nested);
        FileHelper::copy_file(test_file(), nested, "NewTestFileName.txt");

        FileHelper::copy_directory(test_folder(), other_folder(), true);
        for (const char* name : {"TestFile.txt", "NewTestFileName.txt"})
            Assert::isTrue(fs::exists(other_folder() / name));
        Assert::isFalse(fs::exists(other_folder() / "NestedDirectory"));

        FileHelper::delete_file_system_info(other_folder());
        FileHelper::copy_directory(test_folder(), other_folder(), false);
        for (const char* name : {"TestFile.txt", "NewTestFileName.txt", "NestedDirectory/TestFile.txt",
                                 "NestedDirectory/NewTestFileName.txt"}) {
            Assert::isTrue(fs::exists(other_folder() / name), name);
        }
        FileHelper::delete_file_system_info(test_folder());
        FileHelper::delete_file_system_info(other_folder());
    }

    void test_delete_file_system_info() {
        create_test_file();
        FileHelper::delete_file_system_info(test_file());
        Assert::isFalse(fs::exists(test_file()));
        FileHelper::delete_file_system_info(test_folder());
        Assert::isFalse(fs::exists(test_folder()));
    }

    void test_file_splitting_and_moving() {
        create_test_file();
        FileHelper::split_file(test_file(), test_folder() / TEST_FILE_NAME, TEST_FILE_CHUNK_SIZE);
        FileHelper::delete_file_system_info(test_file());
        for (int chunk = 0; chunk < NUMBER_OF_CHUNKS; ++chunk) {
            const fs::path path = test_folder() / (std::string(TEST_FILE_NAME) + std::to_string(chunk));
            Assert::isTrue(fs::exists(path), path.string());
            Assert::isEqual(TEST_FILE_CHUNK_SIZE, static_cast<int>(fs::file_size(path)));
            FileHelper::delete_file_system_info(path);
        }
        Assert::isTrue(fs::is_empty(test_folder()));
        FileHelper::delete_file_system_info(test_folder());
    }

    void test_set_path_writeable() {
        create_test_file();
        fs::permissions(test_file(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        Assert::isTrue(is_read_only(test_file()));
        FileHelper::set_path_writeable(test_file());
        Assert::isFalse(is_read_only(test_file()));
        FileHelper::delete_file_system_info(test_folder());
    }

    void test_make_relative_path() {
        Assert::isEqual("../../", FileHelper::make_relative_path("/Users/ondel/Documents/pics/animals/cat.jpg",
                                                                 "/Users/ondel/Documents/"));
        Assert::isEqual(
            "pics/animals/cat.jpg",
            FileHelper::make_relative_path("/Users/ondel/Documents/", "/Users/ondel/Documents/pics/animals/cat.jpg"));
    }

    void test_get_path_extension() {
        Assert::isEqual("", FileHelper::get_path_extension(""));
        Assert::isEqual(std::string(EXPECTED_PATH_EXTENSION),
                        FileHelper::get_path_extension((m_base->Path() / "Random.file").string()));
    }

private:
    fs::path test_folder() const { return m_base->Path().string() + std::string(TEST_DIRECTORY_PATH); }
    fs::path other_folder() const { return m_base->Path() / "AnotherTestDirectory"; }
    fs::path test_file() const {
        return test_folder() / (std::string(TEST_FILE_NAME) + std::string(TEST_FILE_EXTENSION));
    }

    void create_test_file() const {
        fs::create_directories(test_folder());
        {
            std::ofstream file(test_file(), std::ios::binary | std::ios::trunc);
        }
        fs::resize_file(test_file(), TEST_FILE_SIZE);
        Assert::isTrue(fs::exists(test_file()));
    }

    static bool is_read_only(const fs::path& path) {
        return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
    }

    std::optional<Engine::TemporaryFolder> m_base;
};

class IMGUIScopes_UnitTest : public TestCase {
public:
    void class_setup() override {
        m_saved_color = Engine::Gui::Tint();
        m_saved_enabled = Engine::Gui::IsEnabled();
    }
    void class_shutdown() override {
        Engine::Gui::set_tint(m_saved_color);
        Engine::Gui::set_is_enabled(m_saved_enabled);
    }

    void test_GUIColor() {
        const Color start = Engine::Gui::Tint();
        const Color cyan{0, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
        {
            const IMGUIScopes::GUIColor scope;
            Assert::isTrue(Engine::Gui::Tint() == start);
        }
        Assert::isTrue(Engine::Gui::Tint() == start);
        {
            const IMGUIScopes::GUIColor scope(cyan);
            Assert::isTrue(Engine::Gui::Tint() == cyan);
        }
        Assert::isTrue(Engine::Gui::Tint() == start);
        {
            const IMGUIScopes::GUIColor scope(cyan);
            Assert::isTrue(Engine::Gui::Tint() == cyan);
            Engine::Gui::set_tint(grey);
            Assert::isTrue(Engine::Gui::Tint() == grey);
        }
        Assert::isTrue(Engine::Gui::Tint() == start);
        Engine::Gui::set_tint(start);
    }

    void test_enabled() {
        const bool start = Engine::Gui::IsEnabled();
        for (const bool enabled : {true, false}) {
            {
                const IMGUIScopes::Enabled scope(enabled);
                Assert::isEqual(enabled, Engine::Gui::IsEnabled());
            }
            Assert::isEqual(start, Engine::Gui::IsEnabled());
        }
        {
            const IMGUIScopes::Enabled scope(true);
            Engine::Gui::set_is_enabled(false);
            Assert::isFalse(Engine::Gui::IsEnabled());
        }
        Assert::isEqual(start, Engine::Gui::IsEnabled());
    }

private:
    Color m_saved_color;
    bool m_saved_enabled = true;
};

void add_gui_and_file_suites(TestCatalog& catalog) {
    catalog.add<IMGUIHelper_UnitTest>({
        UNIT_TEST(test_make_gui_texture),
        UNIT_TEST(test_convert_screen_coordinates_ul_to_ll_vector),
        UNIT_TEST(test_convert_screen_coordinates_ul_to_ll_rect),
    });
    catalog.add<Platforms_UnitTest>({
        UNIT_TEST(test_IsiOS),
        UNIT_TEST(test_platform),
        UNIT_TEST(test_IsPlatformAspectBased),
    });
    catalog.add<DeviceUtilities_UnitTest>({UNIT_TEST(test_storage_methods)});
    catalog.add<AspectRatio_UnitTest>({
        UNIT_TEST(test_a_3_x_4_resolution),
        UNIT_TEST(test_a_4_x_5_resolution),
        UNIT_TEST(test_a_9_x_16_resolution),
        UNIT_TEST(test_a_10_x_16_resolution),
        UNIT_TEST(test_a_2_x_3_resolution),
        UNIT_TEST(test_a_3_x_5_resolution),
        UNIT_TEST(test_a_600_x_1024_resolution),
        UNIT_TEST(test_a_240_x_320_resolution),
        UNIT_TEST(test_a_800_x_1232_resolution),
    });
    catalog.add<SimpleTextInput_UnitTest>({UNIT_TEST_MARKED(test_start_input_editor, EditorUnitTestMethod)});
    catalog.add<PlayerPrefHelper_UnitTest>();
    catalog.add<EngineEventRelay_UnitTest>();
    catalog.add<FileHelper_UnitTest>({
        UNIT_TEST(test_copy_file),
        UNIT_TEST(test_copy_directory),
        UNIT_TEST(test_delete_file_system_info),
        UNIT_TEST(test_file_splitting_and_moving),
        UNIT_TEST(test_set_path_writeable),
        UNIT_TEST(test_make_relative_path),
        UNIT_TEST_MARKED(test_get_path_extension, EditorUnitTestMethod),
    });
    catalog.add<IMGUIScopes_UnitTest>({
        UNIT_TEST(test_GUIColor),
        UNIT_TEST(test_enabled),
    });
}

}  // namespace Ostrik
