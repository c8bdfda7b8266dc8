/*
 * Checks the save store and its file: what survives a restart, when a write happens, the exact
 * bytes, and what becomes of files that are damaged, unreadable or cut short. Each fixture test
 * starts with a set-up store inside its own sandbox, changes it by key, saves it under the default
 * name and then looks at either the file or the reloaded store. Several tests make the operating
 * system refuse writes or kill the process in the middle of a save. The common rule is that the
 * last good state is kept: a bad file is moved aside whole, and if that fails it is not
 * overwritten.
 */
#include "game/spine/saving/save_system.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"
#include "engine/crypto/hash.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "game/spine/saving/persistent_set.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/saved_array_capped.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Trel {
namespace {

using Engine::Files;
using testing::ElementsAre;

constexpr auto NAME = SaveSystem::SAVE_FILE_NAME_DEFAULT;

class SaveSystemTest : public testing::Test {
protected:
    // The sandbox member is built before this body runs, so the store is set up inside it.
    SaveSystemTest() { SaveSystem::setup(); }

    static Engine::Bytes file() { return *Files::read_bytes(SaveStateExporter::get_save_file_path(NAME)); }

    static void save_rank(int rank) {
        SaveSystem::set_int("Rank", rank);
        ASSERT_TRUE(SaveSystem::save_game_state(NAME));
    }

    // Body of the child process that gets killed. RankAgain is set before save_rank() sets Rank
    // and writes, so both hold the same number in every file, and a file with two different
    // numbers would be a mixture of two saves.
    [[noreturn]] static void save_for_ever() {
        for (int rank = 1;; ++rank) {
            SaveSystem::set_string("RankAgain", std::to_string(rank));
            save_rank(rank);
        }
    }

    /// Writes beyond this size fail, as on a full disk.
    static void limit_file_size(rlim_t bytes) {
        // Without this the signal would end the process; ignored, it lets the write fail with an
        // error that the code can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. The hard one stays unlimited, so the test can raise the
        // soft one again later.
        const rlimit limit{bytes, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    Testing::Sandbox m_sandbox;
};

TEST_F(SaveSystemTest, EveryTypeSurvivesARestart) {
    const Engine::DateTime date(2027, 1, 5, 12, 0, 0, Engine::DateTimeKind::Utc);
    // One bit more than an int holds, so the array needs a second int; bits 31 and 32 lie on
    // either side of that border.
    std::vector<bool> bits(33);
    bits[0] = bits[31] = bits[32] = true;
    SaveSystem::set_double("Amount", 1e308);
    // Not a number is refused, and the 1e308 set before it stays.
    SaveSystem::set_double("Amount", std::nan(""));
    SaveSystem::set_string("Name", "Zoë 🙂");
    SaveSystem::set_date("Date", date);
    SaveSystem::set_position("Truck", Engine::Vec3(1, 2, 3));
    SaveSystem::set_bit_array("Bits", bits);
    SaveSystem::save_game_state(NAME);

    // Empties the store, so that the values read below can come from nowhere but the file.
    SaveSystem::clear_all();
    SaveSystem::setup();
    EXPECT_EQ(SaveSystem::get_double("Amount"), 1e308);
    // Characters outside ASCII become question marks, one for each UTF-16 unit: one for the e with
    // its dots and two for the emoji.
    EXPECT_EQ(SaveSystem::get_string("Name"), "Zo? ??");
    EXPECT_EQ(SaveSystem::get_date("Date").to_binary(), date.to_binary());
    // A position is stored as separate floats, with a suffix on the key for each axis; this one is
    // y.
    EXPECT_EQ(SaveSystem::get_float("TruckTY"), 2);
    EXPECT_EQ(SaveSystem::get_bit_array("Bits", 0), bits);
    // The second int of the array: bit 32 is its lowest bit, so its value is 1.
    EXPECT_EQ(SaveSystem::get_int("Bits01"), 1);
}

TEST_F(SaveSystemTest, TheFileHasItsFixedLayout) {
    SaveData data;
    data.int_map["Rank"] = 258;
    data.string_map["Name"] = "Al";
    SaveStateExporter::save_to_file(NAME, data, false);
    // Numbers are written low byte first, so 258, which is 0x0102, appears as 02010000, and each
    // entry has its value before its key. These are 54 bytes in all, 12 of header and 42 of maps,
    // which is the count 36000000 in the check.
    const std::string checked =
        "0c0000000100000000000000"
        "01000000020100000400000052616e6b"
        "0000000000000000"
        "0100000002000000416c040000004e616d65";
    // Then its check: the mark, the count of the bytes before it and their SHA-256.
    EXPECT_EQ(Engine::to_hex(file()),
              checked + "565a636b" + "36000000" + Engine::to_hex(Engine::Crypto::sha256(*Engine::from_hex(checked))));
}

TEST_F(SaveSystemTest, OnlyAChangedValueOrForceCausesAWrite) {
    save_rank(3);
    // Neither writing the value a key already has nor deleting a key marks the store as modified,
    // so the plain save after them writes nothing.
    SaveSystem::set_int("Rank", 3);
    SaveSystem::delete_key<int>("Rank");
    EXPECT_FALSE(SaveSystem::save_game_state(NAME));
    EXPECT_TRUE(SaveSystem::save_game_state(NAME, true));
}

TEST_F(SaveSystemTest, AFullDiskLeavesTheOldFileAndTheStoreModified) {
    save_rank(3);
    const auto before = file();
    SaveData cloud;
    // Both fillers are 1 MiB, twice the limit of 512 KiB set below, so the save and the restore
    // each fail partway through writing.
    cloud.string_map["Filler"] = std::string(1 << 20, 'x');
    SaveSystem::set_string("Filler", std::string(1 << 20, 'y'));

    limit_file_size(1 << 19);
    EXPECT_FALSE(SaveSystem::save_game_state(NAME));
    EXPECT_FALSE(SaveSystem::restore(cloud));
    EXPECT_EQ(file(), before);
    // The failed restore must not have touched the store either: the other data has no Rank, so a
    // 3 here is the old value.
    EXPECT_EQ(SaveSystem::get_int("Rank"), 3);

    limit_file_size(RLIM_INFINITY);
    // Works without force because the failed save left the store marked as modified.
    EXPECT_TRUE(SaveSystem::save_game_state(NAME));
}

TEST_F(SaveSystemTest, AReadOnlyFolderIsReportedAndLosesNothing) {
    save_rank(3);
    const auto before = file();
    const auto folder = SaveStateExporter::get_save_file_path(NAME).parent_path();
    const bool is_root = geteuid() == 0;
    const Testing::LogCapture log;
    SaveSystem::set_int("Rank", 4);

    // No permission stops root.
    constexpr uid_t NOBODY = 65534;
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // Root ignores the folder's mode, so the effective user is changed for the one save and
    // changed back right after it.
    if (is_root && seteuid(NOBODY) != 0) GTEST_SKIP() << "cannot give up root here";
    // The result is kept and checked later, so the user and the folder's mode are put back before
    // an expectation about it can fail.
    const bool is_saved = static_cast<bool>(SaveSystem::save_game_state(NAME));
    ASSERT_TRUE(!is_root || seteuid(0) == 0);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);

    EXPECT_FALSE(is_saved);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(SaveSystem::save_game_state(NAME));
    EXPECT_NE(file(), before);
}

TEST_F(SaveSystemTest, AProcessKilledWhileSavingLeavesAWholeFile) {
    // The many keys make each write take longer, which gives the kill a better chance of landing
    // inside one.
    for (int key = 0; key < 2000; ++key) SaveSystem::set_double(fmt::format("Filler{}", key), key);
    for (int round = 0; round < 25; ++round) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) save_for_ever();
        while (!SaveStateExporter::is_file_on_disk(NAME)) std::this_thread::yield();
        // The delay grows from 0 to 24 * 700 = 16800 microseconds, so the kills fall at different
        // points of the saving.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
        kill(saver, SIGKILL);
        // Waits until the child is really gone, so nothing can still change the file while it is
        // loaded.
        waitpid(saver, nullptr, 0);

        SaveSystem::load_game_state(NAME);
        ASSERT_TRUE(SaveSystem::IsLoadSuccessful());
        ASSERT_EQ(SaveSystem::get_string("RankAgain"), std::to_string(SaveSystem::get_int("Rank")));
    }
}

/// The saved file with the header word at `index` replaced.
Engine::Bytes with_header_word(Engine::Bytes file, int index, std::uint32_t value) {
    // Header words are 4 bytes long, so word 1 starts at byte 4. The file comes in by value, and
    // the caller's copy stays whole for the next case.
    std::memcpy(file.data() + 4 * index, &value, sizeof value);
    return file;
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadIsSetAsideWholeAndTheNewGameSaved) {
    // With the time standing still every damaged file gets the same timestamp, so their names can
    // differ just by the number at the end.
    Engine::Clock::make_virtual();
    Engine::Clock::start_at(Engine::DateTime(2027, 1, 5, 12, 0, 0, Engine::DateTimeKind::Utc));
    save_rank(3);
    const auto whole = file();
    const std::vector<std::pair<std::string, Engine::Bytes>> damaged = {
        {"no bytes", {}},
        {"cut in the header", Engine::Bytes(whole.begin(), whole.begin() + 7)},
        {"header only", Engine::Bytes(whole.begin(), whole.begin() + 12)},
        {"cut in the body", Engine::Bytes(whole.begin(), whole.end() - SaveStateExporter::FILE_CHECK_SIZE - 3)},
        {"header size 0", with_header_word(whole, 0, 0)},
        {"header size 13", with_header_word(whole, 0, 13)},
        {"header size 0xFFFFFFFF", with_header_word(whole, 0, 0xFFFFFFFF)},
        {"version 0", with_header_word(whole, 1, 0)},
        {"version 2, a newer game", with_header_word(whole, 1, 2)},
        {"version 99", with_header_word(whole, 1, 99)},
        {"encryption flag 2", with_header_word(whole, 2, 2)},
    };
    const auto path = SaveStateExporter::get_save_file_path(NAME);
    std::set<std::filesystem::path> set_aside;
    for (const auto& [fault, bytes] : damaged) {
        SCOPED_TRACE(fault);
        // Something for the load to throw away: if the store were left as it was, the check for an
        // empty one would fail.
        SaveSystem::set_int("Rank", 4);
        ASSERT_TRUE(Files::write_atomic(path, bytes));
        const Testing::LogCapture log;
        SaveSystem::load_game_state(NAME);
        EXPECT_FALSE(log.Errors().empty()) << "the fault is logged";

        const auto& aside = SaveSystem::DamagedSaveFile();
        ASSERT_TRUE(aside);
        EXPECT_TRUE(set_aside.insert(*aside).second) << "no damaged file replaces another";
        EXPECT_THAT(aside->filename().string(),
                    testing::MatchesRegex(R"(VorskZuvoSave\.damaged-2027-01-05-120000(-[0-9]+)?\.sav)"));
        EXPECT_EQ(*Files::read_bytes(*aside), bytes);
        EXPECT_TRUE(SaveSystem::IsLoadSuccessful());
        EXPECT_EQ(SaveSystem::Contents(), SaveData()) << "a new game begins";

        // Shows that the new game can be saved and read again at the path from which the damaged
        // file was moved.
        SaveSystem::set_int("Rank", 1);
        ASSERT_TRUE(SaveSystem::save_game_state(NAME));
        SaveSystem::load_game_state(NAME);
        EXPECT_EQ(SaveSystem::get_int("Rank"), 1);
    }
}

TEST_F(SaveSystemTest, AChangedBitOrACutIsSetAsideAndNeverReadAsAnotherSave) {
    Engine::Clock::make_virtual();
    SaveSystem::set_int("PlayerRankManager::Rank", 4);
    SaveSystem::set_double("Cash", 572312);
    SaveSystem::set_float("TruckTX", 1.5f);
    SaveSystem::set_string("Name", "Al");
    ASSERT_TRUE(SaveSystem::save_game_state(NAME));
    const SaveData saved = SaveSystem::Contents();
    const Engine::Bytes whole = file();
    const auto path = SaveStateExporter::get_save_file_path(NAME);
    // The first byte of the check. Cuts before it damage the body, while cuts after it leave the
    // body whole.
    const std::size_t before_check = whole.size() - SaveStateExporter::FILE_CHECK_SIZE;
    const std::size_t mark_bits = SaveStateExporter::FILE_CHECK_MARK.size() * 8;

    // Set aside, or read as the very save that was written.
    const auto load = [&](const Engine::Bytes& bytes, std::string_view what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(Files::write(path, Engine::as_text(bytes)));
        SaveSystem::load_game_state(NAME);
        EXPECT_TRUE(SaveSystem::IsLoadSuccessful());
        if (SaveStateExporter::is_file_on_disk(NAME)) {
            EXPECT_EQ(SaveSystem::Contents(), saved);
            return false;
        }
        EXPECT_EQ(*Files::read_bytes(*SaveSystem::DamagedSaveFile()), bytes);
        EXPECT_EQ(SaveSystem::Contents(), SaveData());
        // Removed so that hundreds of rounds do not fill the folder with files set aside.
        EXPECT_TRUE(Files::remove(*SaveSystem::DamagedSaveFile()));
        return true;
    };
    const Testing::LogCapture log;
    std::size_t flips_set_aside = 0;
    // Goes through the bits one by one, each time from a new copy, so exactly one bit is wrong at
    // a time.
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
        Engine::Bytes flipped = whole;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
        flips_set_aside += load(flipped, fmt::format("bit {} flipped", bit));
    }
    // Only a flip in the check's mark hides the check, and then the body, whole, is read as a file from before checks.
    EXPECT_EQ(flips_set_aside, whole.size() * 8 - mark_bits);

    for (std::size_t size = 0; size < whole.size(); ++size) {
        const bool is_set_aside =
            load(Engine::Bytes(whole.begin(), whole.begin() + size), fmt::format("cut to {}", size));
        // A file cut in its check holds a whole body, as a file written before there were checks does.
        EXPECT_EQ(is_set_aside, size < before_check) << size;
    }
}

TEST_F(SaveSystemTest, WhatIsNoFileOrFarTooLargeForASaveIsSetAsideUnread) {
    const auto path = SaveStateExporter::get_save_file_path(NAME);
    const std::vector<std::pair<std::string, std::function<void()>>> kinds = {
        {"a link to an endless device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"a pipe that nobody writes to", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [&] { ASSERT_TRUE(Files::create_folder(path)); }},
        {"a sparse file of zeros far larger than a save",
         [&] {
             ASSERT_TRUE(Files::write(path, ""));
             // Sets the length without writing data, so the file is twice the size limit but takes
             // up hardly any disk space.
             ASSERT_EQ(truncate(path.c_str(), 2 * SaveStateExporter::FILE_SIZE_MAX), 0);
         }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        make();
        // Looks at the link itself and not at its target, so a link must still be a link after it
        // was moved.
        const auto type = std::filesystem::symlink_status(path).type();
        const Testing::LogCapture log;
        SaveSystem::set_int("Rank", 4);
        SaveSystem::load_game_state(NAME);
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_TRUE(SaveSystem::IsLoadSuccessful());
        EXPECT_EQ(SaveSystem::Contents(), SaveData()) << "a new game begins";
        ASSERT_TRUE(SaveSystem::DamagedSaveFile());
        EXPECT_EQ(std::filesystem::symlink_status(*SaveSystem::DamagedSaveFile()).type(), type)
            << "set aside as it was";
        EXPECT_TRUE(SaveSystem::save_game_state(NAME, true));
        EXPECT_TRUE(Files::exists(path));
        std::filesystem::remove_all(*SaveSystem::DamagedSaveFile());
        // The next kind can only be made if nothing is left at the path, and the save above has
        // just put a file there.
        std::filesystem::remove(path);
    }
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadNorMovedIsNeverOverwritten) {
    const auto path = SaveStateExporter::get_save_file_path(NAME);
    const auto folder = path.parent_path();
    ASSERT_TRUE(Files::write_atomic(path, std::string_view("damaged")));
    const bool is_root = geteuid() == 0;
    constexpr uid_t NOBODY = 65534;
    // Renaming a file needs write permission on its folder, so this mode stops the load from
    // setting the file aside.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    if (is_root && seteuid(NOBODY) != 0) GTEST_SKIP() << "cannot give up root here";
    SaveSystem::load_game_state(NAME);
    ASSERT_TRUE(!is_root || seteuid(0) == 0);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);

    EXPECT_FALSE(SaveSystem::IsLoadSuccessful());
    EXPECT_FALSE(SaveSystem::DamagedSaveFile());
    // Refused even with force: after a load that failed, the file may be the player's sole copy.
    EXPECT_FALSE(SaveSystem::save_game_state(NAME, true));
    EXPECT_EQ(*Files::read_text(path), "damaged");
}

TEST_F(SaveSystemTest, WhatTheValidatorRejectsIsDiscarded) {
    SaveSystem::set_int("Rank", 1);
    // The save gives back the body it wrote, which serves further down as a save that comes from
    // elsewhere.
    const auto old_body = SaveSystem::save_game_state(NAME);
    const auto validator = [] { return SaveSystem::get_int("Rank") > 1; };
    // The file holds rank 1 and the validator wants more than 1, so the file is discarded. That
    // still counts as a successful load, of a new game.
    SaveSystem::setup(validator);
    EXPECT_TRUE(SaveSystem::IsLoadSuccessful());
    EXPECT_FALSE(SaveStateExporter::is_file_on_disk(NAME));

    save_rank(5);
    // A rejected body that was passed in is treated differently: the load fails and the store
    // keeps its rank of 5.
    SaveSystem::load_game_state("", old_body);
    EXPECT_FALSE(SaveSystem::IsLoadSuccessful());
    EXPECT_EQ(SaveSystem::get_int("Rank"), 5);
}

TEST_F(SaveSystemTest, TheCopyForAStatusReportDoesNotCountAsASave) {
    SaveSystem::set_int("Rank", 3);
    Ostrik::StatusReport::send_system_status_request();
    // The copy has its own file name, so the real save is still due and the store must go on
    // saying so.
    EXPECT_TRUE(SaveSystem::IsDataModified());
    EXPECT_EQ(SaveStateExporter::load_from_file(SaveSystem::SAVE_FILE_NAME_STATUS_REPORT), SaveSystem::Contents());
    Ostrik::StatusReport::clear_report();
    EXPECT_FALSE(SaveStateExporter::is_file_on_disk(SaveSystem::SAVE_FILE_NAME_STATUS_REPORT));
}

TEST_F(SaveSystemTest, TheJsonFormRoundTripsAndABadValueWritesNothing) {
    SaveSystem::set_double("Amount", 1.5e200);
    SaveSystem::set_string("Name", "a \"b\"");
    save_rank(3);
    SaveSystem::decrypt_save_file(NAME, "Plain");
    SaveSystem::encrypt_save_file("Plain", "Again");
    EXPECT_EQ(SaveStateExporter::load_from_file("Again"), SaveSystem::Contents());

    const auto plain = SaveStateExporter::get_save_file_path("Plain", "txt");
    // 1e99 does not fit an int, so the whole conversion is refused and no file appears, not even
    // one with the other maps.
    ASSERT_TRUE(Files::write(plain, R"({"int":{"Rank":1e99},"float":{},"double":{},"string":{}})"));
    SaveSystem::encrypt_save_file("Plain", "Never");
    EXPECT_FALSE(SaveStateExporter::is_file_on_disk("Never"));
}

TEST_F(SaveSystemTest, KeysAreDeletedByContainmentAndPatched) {
    SaveSystem::set_int("Old::Quest::01Progress", 1);
    SaveSystem::set_string("Quest::01UniqueID", "x");
    SaveSystem::set_int("Quest::02Progress", 3);
    // Matches any key that contains "Quest::01", so the one with "Old::" in front goes as well,
    // and so does the one in the text map.
    SaveSystem::delete_matching_keys("Quest::01{0}");
    // Without its placeholder this pattern is empty. It must delete nothing, although every key
    // contains the empty text.
    SaveSystem::delete_matching_keys("{0}");
    EXPECT_THAT(SaveSystem::Contents().int_map.keys(), ElementsAre("Quest::02Progress"));
    EXPECT_TRUE(SaveSystem::Contents().string_map.empty());

    SaveSystem::set_int("Total", 4);
    SaveSystem::patch_int("Quest::02Progress", "Total", SavePatchType::And);
    // Adds the source to the target, 4 + 3 = 7, and removes the source key. The sum also shows
    // that the And patch before it had left both numbers as they were.
    SaveSystem::patch_key<int>("Quest::02Progress", "Total", SaveKeyType::Int, SavePatchType::Addative);
    EXPECT_EQ(SaveSystem::get_int("Total"), 7);
    EXPECT_FALSE(SaveSystem::has_key("Quest::02Progress", SaveKeyType::Int));
}

TEST_F(SaveSystemTest, AKeptEntryReadsAndWritesAsItsKeyThroughEveryChangeOfTheStore) {
    const Testing::LogCapture log;
    SaveSystem::Entry<int> count("Slot::Count");
    const SaveSystem::Entry<double> time("Slot::Time");
    // Writes through the entries and reads back by key, which shows that an entry still reaches
    // the live store and not a place it had before the change. The copy must write to the same key
    // as its original.
    const auto write_through_entries = [&](int value) {
        SCOPED_TRACE(value);
        count.set(value);
        auto copy = time;
        copy.set(value + 0.5);
        EXPECT_EQ(SaveSystem::get_int("Slot::Count", -1), value);
        EXPECT_EQ(SaveSystem::get_double("Slot::Time", -1), value + 0.5);
    };
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"writes by text", [] { SaveSystem::set_int("Slot::Count", 40), SaveSystem::set_double("Slot::Time", 4); }},
        {"other keys added and deleted",
         [] {
             // Hundreds of keys come and go around the kept ones, so an entry that held on to an
             // old position in the store would be caught.
             for (int index = 0; index < 300; ++index) SaveSystem::set_int(fmt::format("Other{}", index), index);
             SaveSystem::delete_matching_keys("Other");
         }},
        {"its keys deleted",
         [] { SaveSystem::delete_key<int>("Slot::Count"), SaveSystem::delete_key<double>("Slot::Time"); }},
        {"its keys written anew",
         [] { SaveSystem::set_int("Slot::Count", 9), SaveSystem::set_double("Slot::Time", 9); }},
        {"a clear", [] { SaveSystem::clear_all(); }},
        {"an override",
         [] {
             SaveData data;
             data.int_map["Slot::Count"] = 60;
             SaveSystem::override_save(data);
         }},
        {"a load",
         [] {
             ASSERT_TRUE(SaveSystem::save_game_state(NAME, true));
             // Changed after the save, so the load really has something to replace.
             SaveSystem::set_int("Slot::Count", 70);
             SaveSystem::load_game_state(NAME);
         }},
    };
    int value = 1;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Read before anything is written through the entries, since a write could repair an entry
        // that had lost its key.
        EXPECT_EQ(count.get(-1), SaveSystem::get_int("Slot::Count", -1));
        EXPECT_EQ(time.get(-1), SaveSystem::get_double("Slot::Time", -1));
        write_through_entries(value++);
    }

    // Clears the mark, so the next two writes show that an equal value leaves it clear and a new
    // one sets it.
    SaveSystem::set_is_data_modified(false);
    count.set(count.get());
    EXPECT_FALSE(SaveSystem::IsDataModified());
    count.set(count.get() + 1);
    EXPECT_TRUE(SaveSystem::IsDataModified());
    auto refused = time;
    refused.set(std::nan(""));
    // The loop ends with value one past the last number written: after eight changes it is 9, so
    // the entry still holds 8.5.
    EXPECT_EQ(time.get(), value - 1 + 0.5);
    SaveSystem::Entry<int>().set(1);
    // One error is for the value that is not a number, the other for writing through an entry
    // without a key.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(SavedContainers, ACappedListDropsItsOldestAndSurvivesBadInput) {
    SaveSystem::set_string("List", "1|2|3|4|");
    SavedArrayCapped<int> list("List", 3, [](const std::string& id) { return Engine::parse_int(id).value(); });
    EXPECT_EQ(list.Count(), 2);
    list.add_item(9);
    list.remove_at(2);
    EXPECT_EQ(SaveSystem::get_string("List"), "2|9|");
    list.remove_at(0);
    // Iteration covers the full capacity of three and not just the one item left; the unused slots
    // read as 0.
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(9, 0, 0));
}

TEST(SavedContainers, ASetThatWasNeverSavedIsEmpty) {
    PersistentSet<std::string> used("Used");
    EXPECT_TRUE(used.empty());
    used.add_and_save("b");
    used.add_and_save("a");
    // A second set on the same key reads what the first one saved, and gives it in sorted order,
    // not in the order of adding.
    EXPECT_THAT(PersistentSet<std::string>("Used"), ElementsAre("a", "b"));
}

}  // namespace
}  // namespace Trel
