#include "engine/core/files.h"
#include "engine/core/temporary_folder.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "framework/foundation/logging/circular_files_buffer.h"
#include "framework/foundation/logging/file_logger.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Engine::Files;

class FileLogger_UnitTest : public TestCase {
public:
    void setup() override { shutdown(); }

    void shutdown() override {
        FileLogger::unload_log_rotation_types(true);
        delete_files();
    }

    void test_log_to_default_file() {
        auto entries = log("Unit Test Log 1", DEFAULT);
        entries += log("Unit Test Log 2", DEFAULT);
        Assert::isEqual(entries, read(DEFAULT_FILE_PATH));

        FileLogger::rotate_log(DEFAULT);
        Assert::isEqual({DEFAULT_PREV_FILE_PATH}, present_files());
        Assert::isEqual(entries, read(DEFAULT_PREV_FILE_PATH));
    }

    void test_log_to_custom_file() {
        log("Unit Test Log Default 1", DEFAULT);
        auto entries = log("Unit Test Log Custom 1", CUSTOM);
        entries += log("Unit Test Log Custom 2", CUSTOM);
        Assert::isEqual({DEFAULT_FILE_PATH, CUSTOM_FILE_PATH}, present_files());
        Assert::isEqual(entries, read(CUSTOM_FILE_PATH));

        FileLogger::rotate_log(CUSTOM);
        Assert::isEqual({DEFAULT_FILE_PATH, CUSTOM_PREV_FILE_PATH}, present_files());
        Assert::isEqual(entries, read(CUSTOM_PREV_FILE_PATH));
    }

    void test_log_rotating() {
        for (const auto& [type, message] :
             {std::pair{DEFAULT, "Unit Test Log Default 1"}, std::pair{CUSTOM, "Unit Test Log Custom 1"}}) {
            log(message, type);
            Assert::isEqual({type + std::string(".txt")}, present_files());
            FileLogger::rotate_log(type);
            Assert::isEqual({type + std::string("Prev.txt")}, present_files());
            delete_files();
        }

        log_to_both();
        Assert::isEqual({DEFAULT_FILE_PATH, CUSTOM_FILE_PATH}, present_files());
        FileLogger::rotate_logs({CUSTOM});
        Assert::isEqual({DEFAULT_FILE_PATH, CUSTOM_PREV_FILE_PATH}, present_files());
        delete_files();

        log_to_both();
        Assert::isEqual({DEFAULT_FILE_PATH, CUSTOM_FILE_PATH}, present_files());
        FileLogger::rotate_logs();
        Assert::isEqual({DEFAULT_PREV_FILE_PATH, CUSTOM_PREV_FILE_PATH}, present_files());
    }

    void test_get_log() {
        log_to_both();
        for (const auto type : {DEFAULT, CUSTOM}) Assert::isEqual({true, false}, current_and_previous(type));
        FileLogger::rotate_logs();
        for (const auto type : {DEFAULT, CUSTOM}) Assert::isEqual({false, true}, current_and_previous(type));
        log_to_both();
        for (const auto type : {DEFAULT, CUSTOM}) Assert::isEqual({true, true}, current_and_previous(type));
    }

    void test_auto_log_rotation() {
        FileLogger::set_log_rotation_type(CUSTOM, false);
        log("Unit Test Log Custom 1", CUSTOM);
        FileLogger::rotate_logs();
        Assert::isEqual({true, false}, current_and_previous(CUSTOM));

        FileLogger::set_log_rotation_type(CUSTOM, true);
        FileLogger::rotate_logs();
        Assert::isEqual({false, true}, current_and_previous(CUSTOM));
        delete_files();

        for (const std::string suffix : {"", "1", "2"}) FileLogger::set_log_rotation_type(CUSTOM + suffix, false);
        FileLogger::unload_log_rotation_types(false);
        log("Unit Test Log Custom 1", CUSTOM);
        FileLogger::rotate_logs();
        Assert::isEqual({true, false}, current_and_previous(CUSTOM));

        log(std::string(2'500'000, '*'), CUSTOM);
        Assert::isEqual({true, false}, current_and_previous(CUSTOM));

        const auto entry = log("1", CUSTOM);
        Assert::isEqual({true, true}, current_and_previous(CUSTOM));
        Assert::isEqual(entry, read(CUSTOM_FILE_PATH));
        Assert::isTrue(read(CUSTOM_PREV_FILE_PATH).size() > 2'499'999);
    }

private:
    static constexpr auto DEFAULT = "Ostrik.FileLog";
    static constexpr auto CUSTOM = "LoggerUnitTestFileLog";
    static constexpr auto DEFAULT_FILE_PATH = "Ostrik.FileLog.txt";
    static constexpr auto DEFAULT_PREV_FILE_PATH = "Ostrik.FileLogPrev.txt";
    static constexpr auto CUSTOM_FILE_PATH = "LoggerUnitTestFileLog.txt";
    static constexpr auto CUSTOM_PREV_FILE_PATH = "LoggerUnitTestFileLogPrev.txt";

    /// Gives the entry that the file should have gained. A second may turn while it is written.
    static std::string log(const std::string& message, const std::string& type) {
        const auto entry_now = [&] {
            return fmt::format("[{}]\n{}\n\n", Engine::Clock::Now().to_string("G", Engine::Culture::Current()),
                               message);
        };
        const auto early_entry = entry_now();
        FileLogger::log(message, type);
        const auto late_entry = entry_now();
        return read(type + ".txt").ends_with(early_entry) ? early_entry : late_entry;
    }

    static void log_to_both() {
        log("Unit Test Log Default 1", DEFAULT);
        log("Unit Test Log Custom 1", CUSTOM);
    }

    static std::string read(const std::string& name) { return *Files::read_text(FileLogger::LogPath() + name); }

    static std::vector<std::string> present_files() {
        std::vector<std::string> names{DEFAULT_FILE_PATH, DEFAULT_PREV_FILE_PATH, CUSTOM_FILE_PATH,
                                       CUSTOM_PREV_FILE_PATH};
        std::erase_if(names, [](const std::string& name) { return !Files::exists(FileLogger::LogPath() + name); });
        return names;
    }

    static void delete_files() {
        for (const auto& name : present_files()) Files::remove(FileLogger::LogPath() + name).or_throw();
    }

    static std::pair<bool, bool> current_and_previous(std::string_view type) {
        return {FileLogger::get_log(type, false).has_value(), FileLogger::get_log(type, true).has_value()};
    }
};

class CircularFilesBuffer_UnitTest : public TestCase {
public:
    void setup() override { m_folder.emplace(); }
    void shutdown() override { m_folder.reset(); }

    void test_intialize() {
        auto first = make_buffer();
        Assert::isFalse(first.HasFiles());
        expect(first, "", 0);
        for (const char letter : {'A', 'B', 'C', 'D'}) first.write_data(filling(letter));

        const auto second = make_buffer(HEADER, SEPARATOR, FOOTER);
        Assert::isTrue(second.HasFiles());
        expect(second, filling('A'), 4);
        expect(make_buffer(Engine::as_bytes(HEADER), Engine::as_bytes(SEPARATOR), Engine::as_bytes(FOOTER)),
               filling('A'), 4);
    }

    void test_write_data() {
        auto buffer = make_buffer();
        buffer.write_data("");
        expect(buffer, "", 0);
        buffer.write_data(FIRST);
        expect(buffer, FIRST, 1);
        buffer.write_data(SECOND);
        expect(buffer, FIRST + SECOND, 1);
        buffer.write_data(Engine::as_bytes(THIRD));
        expect(buffer, FIRST + SECOND + THIRD, 1);
        buffer.write_data(filling('A'));
        expect(buffer, FIRST + SECOND + THIRD, 2);
        buffer.remove_oldest_file();
        expect(buffer, filling('A'), 2);
        buffer.remove_oldest_file();
        expect(buffer, "", 0);
        buffer.write_data(filling('A'));
        expect(buffer, filling('A'), 1);
    }

    void test_file_cycling() {
        auto buffer = make_buffer();
        std::string dropped;
        buffer.on_pre_buffer_overflow_delete_event.subscribe(
            [&](const std::string& path) { dropped += Files::read_text(path)->front(); });

        for (int index = 0; index < 7; ++index) {
            buffer.write_data(filling("ABCDEFG"[index]));
            expect(buffer, filling("AAAAABC"[index]), index + 1);
        }
        Assert::isEqual("AB", dropped);
    }

    void test_file_header_separator_footer() {
        auto buffer = make_buffer(HEADER, SEPARATOR, FOOTER);
        buffer.write_data(FIRST);
        expect(buffer, HEADER + FIRST + FOOTER, 1);
        buffer.write_data(SECOND);
        expect(buffer, HEADER + FIRST + SEPARATOR + SECOND + FOOTER, 1);

        const auto whole = HEADER + FIRST + SEPARATOR + SECOND + SEPARATOR + THIRD + FOOTER;
        buffer.write_data(Engine::as_bytes(THIRD));
        expect(buffer, whole, 1);
        buffer.write_data(filling('A'));
        expect(buffer, whole, 2);
        buffer.remove_oldest_file();
        expect(buffer, HEADER + filling('A') + FOOTER, 2);
    }

private:
    static constexpr auto BASE_FILENAME = "CircFileBuff_UnitTestFile";
    static inline const std::string HEADER = "FileHeader", SEPARATOR = "DataSeparator", FOOTER = "FileFooter";
    static inline const std::string FIRST = "Here is the first bit of data.";
    static inline const std::string SECOND = "Here is the second bit of data.";
    static inline const std::string THIRD = "Here is the third bit of data.";

    /// Leaves no room in its file for another chunk.
    static std::string filling(char letter) { return std::string(4995, letter); }

    template <class... Framing>
    CircularFilesBuffer make_buffer(const Framing&... framing) const {
        return CircularFilesBuffer(m_folder->Path(), BASE_FILENAME, 5, 5000, framing...);
    }

    static void expect(const CircularFilesBuffer& buffer, const std::string& oldest_data, int sequence_number,
                       Assert::Place place = Assert::Place::current()) {
        Assert::isEqual(oldest_data, buffer.get_file_data_as_string(), {}, place);
        Assert::isEqual(Engine::to_bytes(oldest_data), buffer.get_file_data_as_bytes(), {}, place);
        Assert::isEqual(sequence_number, buffer.CurrentSequenceNumber(), {}, place);
    }

    std::optional<Engine::TemporaryFolder> m_folder;
};

void add_file_log_suites(TestCatalog& catalog) {
    catalog.add<FileLogger_UnitTest>({
        UNIT_TEST(test_log_to_default_file),
        UNIT_TEST(test_log_to_custom_file),
        UNIT_TEST(test_log_rotating),
        UNIT_TEST(test_get_log),
        UNIT_TEST(test_auto_log_rotation),
    });
    catalog.add<CircularFilesBuffer_UnitTest>(
        {
            UNIT_TEST(test_intialize),
            UNIT_TEST(test_write_data),
            UNIT_TEST(test_file_cycling),
            UNIT_TEST(test_file_header_separator_footer),
        },
        CircularFilesBufferUnitTestMethod);
}

}  // namespace Ostrik
