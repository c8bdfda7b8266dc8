/*
 * Checks the data folder and what is kept in it: its lock, its permissions, preferences, encrypted
 * credentials and settings. Every test starts with a sandbox whose folder this process already
 * holds open. Child processes play the second instance of the game or an earlier run, so that what
 * the parent reads afterwards has come through the files and not through memory. Expected failures
 * are checked in the captured log as well as in return values.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

class Storage : public testing::Test {
protected:
    // Must stay the first member: members are built in the order of declaration, and m_preferences
    // takes its path from the sandbox.
    Testing::Sandbox m_sandbox;
    Testing::LogCapture m_log;
    const Path m_preferences = m_sandbox.Path() / "preferences.txt";
};

TEST_F(Storage, ASecondProcessIsRefusedTheDataFolder) {
    // The refusal has to be tried from another process, as the sandbox holds the folder in this
    // one. A check that fails in the child doesn't count here by itself, so the result of
    // run_in_child is tested.
    EXPECT_TRUE(Testing::run_in_child([&] { EXPECT_THROW(Folders::open(m_sandbox.Path()), Error); }));
    Folders::close();
    EXPECT_TRUE(Testing::run_in_child([&] { Folders::open(m_sandbox.Path()); }));
    // /dev/null is no folder, so nothing can be created beneath it, and the failure must come out
    // as an Error.
    EXPECT_THROW(Folders::open("/dev/null/data"), Error);
}

TEST_F(Storage, DeletingTheLockFileLeavesTheFolderLocked) {
    // If the lock hung on this file alone, a second process would create a new one, lock that and
    // get in.
    Files::remove(m_sandbox.Path() / ".lock").or_throw();
    EXPECT_TRUE(Testing::run_in_child([&] {
        try {
            Folders::open(m_sandbox.Path());
            // This records a failure without throwing, so the handler below can't swallow it.
            ADD_FAILURE() << "a second process opened the data folder";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr("another process is using the data folder"));
        }
    }));
}

TEST_F(Storage, OnlyAnEmptyANewOrTheGamesOwnFolderIsTaken) {
    namespace fs = std::filesystem;
    // symlink_status reports on a link itself and doesn't follow it.
    const auto mode = [](const Path& path) { return fs::symlink_status(path).permissions(); };
    const auto entries = [](const Path& folder) {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };

    TemporaryFolder home;
    Files::write(home.Path() / "notes.txt", "mine").or_throw();
    fs::permissions(home.Path(), fs::perms(0755));
    EXPECT_THROW(Folders::open(home.Path()), ForeignFolderError);
    EXPECT_EQ(mode(home.Path()), fs::perms(0755));
    // The refusal leaves no trace: the one entry is notes.txt, and no lock file has been added.
    EXPECT_EQ(entries(home.Path()), 1);

    TemporaryFolder empty, earlier;
    // A preferences file is enough to mark a folder as the game's own.
    Files::write(earlier.Path() / "preferences.txt", "preferences 1\n").or_throw();
    for (const Path& folder : {empty.Path(), earlier.Path(), home.Path() / "new/data"}) {
        // Folders that exist are opened up first, so that 0700 afterwards proves the change.
        // new/data doesn't exist yet and is created together with its parent.
        if (fs::exists(folder)) fs::permissions(folder, fs::perms(0755));
        EXPECT_NO_THROW(Folders::open(folder)) << folder;
        EXPECT_EQ(mode(folder), fs::perms(0700)) << folder;
    }
    // Making a folder inside a foreign one must not touch the foreign one's permissions.
    EXPECT_EQ(mode(home.Path()), fs::perms(0755));
}

TEST_F(Storage, WhatAnEarlierVersionLeftOpenIsMadePrivateButNotThroughLinks) {
    namespace fs = std::filesystem;
    const auto mode = [](const Path& path) { return fs::symlink_status(path).permissions(); };
    const Path data = m_sandbox.Path();
    TemporaryFolder outside;
    Files::write(outside.Path() / "shared.txt", "theirs").or_throw();
    fs::permissions(outside.Path(), fs::perms(0755));
    fs::permissions(outside.Path() / "shared.txt", fs::perms(0644));

    Files::write(data / "device.key", "key").or_throw();
    Files::write(data / "phone/reminders.json", "[]").or_throw();
    Files::create_folder(data / "server/deeper").or_throw();
    Files::write(data / "server/deeper/server.sqlite", "").or_throw();
    // Set explicitly because the modes of newly created files depend on the umask.
    for (const auto& [path, perms] : {std::pair{data / "device.key", 0666},
                                      {data / "phone", 0777},
                                      {data / "phone/reminders.json", 0644},
                                      {data / "server", 0777},
                                      {data / "server/deeper", 0755},
                                      {data / "server/deeper/server.sqlite", 0664}})
        fs::permissions(path, fs::perms(perms));
    // One link leads to a file and one to a folder. A walk that followed either would change
    // permissions outside the data folder.
    fs::create_symlink(outside.Path() / "shared.txt", data / "shared.txt");
    fs::create_symlink(outside.Path(), data / "elsewhere");

    // Permissions are tightened while opening, and the sandbox opened the folder before these
    // files existed.
    Folders::close();
    Folders::open(data);
    for (const char* file : {"device.key", "phone/reminders.json", "server/deeper/server.sqlite"})
        EXPECT_EQ(mode(data / file), fs::perms(0600)) << file;
    for (const char* folder : {"phone", "server", "server/deeper"}) EXPECT_EQ(mode(data / folder), fs::perms(0700));
    EXPECT_EQ(mode(outside.Path()), fs::perms(0755));
    EXPECT_EQ(mode(outside.Path() / "shared.txt"), fs::perms(0644));
}

TEST_F(Storage, OnlyFlushedPreferencesSurviveARestart) {
    // Tabs and line ends separate fields and entries in the file, and %41 would turn into A if the
    // percent sign were not escaped itself. The length is given because the text contains a zero
    // byte, which would otherwise end it.
    const std::string awkward("a\tb\nend\n%41\r\0\xff", 14);
    ASSERT_TRUE(Testing::run_in_child([&] {
        Preferences::set_int("int", -2147483647 - 1);
        Preferences::set_float("float", 0.14f);
        Preferences::set_string(awkward, awkward);
        Preferences::set_int("deleted", 1);
        Preferences::delete_key("deleted");
        EXPECT_TRUE(Preferences::flush());
        // Set after the flush and never saved, so it must be missing from the keys below.
        Preferences::set_int("late", 1);
    }));

    EXPECT_EQ(Preferences::get_int("int"), -2147483647 - 1);
    // Exact equality demands that enough digits are written to restore the same float.
    EXPECT_EQ(Preferences::get_float("float"), 0.14f);
    EXPECT_EQ(Preferences::get_string(awkward), awkward);
    // Reading a float entry as an integer gives the default and doesn't convert 0.14 to 0.
    EXPECT_EQ(Preferences::get_int("float", 7), 7);
    EXPECT_THAT(Preferences::Keys(),
                ElementsAre(std::pair(awkward, PreferenceType::String), std::pair("float", PreferenceType::Float),
                            std::pair("int", PreferenceType::Int)));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Storage, DamagedPreferencesAreReportedKeptAsideAndSalvaged) {
    // The last line has no line end. Its 12 would parse, but it could be the start of a longer
    // number, so the entry is dropped.
    const std::string damaged = "preferences 1\nint\tsound\t5\nint\tgarbled\t5x\nint\tcut\t12";
    Files::write(m_preferences, damaged).or_throw();

    // Both loads must find the salvaged entry, but the second may not report the damage again, so
    // one error is logged in all.
    for (int start = 0; start < 2; ++start) {
        Preferences::reload();
        EXPECT_EQ(Preferences::get_int("sound"), 5);
        EXPECT_EQ(Preferences::Keys().size(), 1u);
    }
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("damaged")));
    EXPECT_EQ(*Files::read_text(Path(m_preferences) += ".damaged"), damaged);
}

TEST_F(Storage, AFailedFlushIsReportedAndTriedAgain) {
    Preferences::set_int("coins", 3);
    // A folder with something in it now stands where the file belongs, and no file can be moved
    // over it.
    Files::create_folder(m_preferences / "in the way").or_throw();
    EXPECT_FALSE(Preferences::flush());

    Files::remove_tree(m_preferences).or_throw();
    // Nothing has been set since the failure, so the failed flush must have left the change marked
    // as unsaved.
    EXPECT_TRUE(Preferences::flush());
    Preferences::reload();
    EXPECT_EQ(Preferences::get_int("coins"), 3);
}

TEST_F(Storage, CredentialsAreEncryptedAtRest) {
    ASSERT_TRUE(Testing::run_in_child([] {
        // Protected values live in the preferences file too, in encrypted form, so one flush saves
        // both.
        ProtectedStore::set_string("token", "open sesame");
        Preferences::set_string("older", "plain");
        Preferences::flush();
    }));
    EXPECT_FALSE(contains(*Files::read_text(m_preferences), "sesame"));
    const Path key_file = m_sandbox.Path() / "device.key";
    EXPECT_EQ(std::filesystem::status(key_file).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(ProtectedStore::get_string("token"), "open sesame");
    // A value stored in plain text is returned as it is, so entries from before encryption stay
    // readable.
    EXPECT_EQ(ProtectedStore::get_string("older"), "plain");

    // The encrypted value is bound to its name: copied to another one it no longer decrypts, and
    // the default is returned.
    Preferences::set_string("moved", Preferences::get_string("token"));
    EXPECT_EQ(ProtectedStore::get_string("moved", "none"), "none");
    // Without the key file the value can't be read any more, although this process has decrypted
    // it before.
    Files::remove(key_file).or_throw();
    EXPECT_EQ(ProtectedStore::get_string("token", "none"), "none");
}

TEST_F(Storage, SettingsAreLayered) {
    // Each later layer covers the one before: the built-in 2, a default set in code, the file, and
    // last a value set at run time.
    EXPECT_EQ(Settings::get_int("content.delay_seconds"), 2);
    Settings::set_default("content.delay_seconds", "3");
    EXPECT_EQ(Settings::get_int("content.delay_seconds"), 3);

    const char* text = "# mine\r\n[content]\r\n delay_seconds = 4\r\nsecret\r\n[mail]\nto = a, b ,\nkey = x=#y\n";
    Files::write(m_sandbox.Path() / "settings.ini", text).or_throw();
    Settings::reload();
    EXPECT_EQ(Settings::get_int("content.delay_seconds"), 4);
    EXPECT_THAT(Settings::get_list("mail.to"), ElementsAre("a", "b"));
    EXPECT_EQ(Settings::get("mail.key"), "x=#y");

    Settings::set("content.delay_seconds", "soon");
    // A value that is no number gives the caller's default, 9, and not the 4 from the layer below.
    EXPECT_EQ(Settings::get_int("content.delay_seconds", 9), 9);
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("settings.ini:4"), HasSubstr("not a whole number")));
}
