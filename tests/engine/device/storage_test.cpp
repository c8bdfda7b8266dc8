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
    Testing::Sandbox m_sandbox;
    Testing::LogCapture m_log;
    const Path m_preferences = m_sandbox.Path() / "preferences.txt";
};

TEST_F(Storage, ASecondProcessIsRefusedTheDataFolder) {
    EXPECT_TRUE(Testing::run_in_child([&] { EXPECT_THROW(Folders::open(m_sandbox.Path()), Error); }));
    Folders::close();
    EXPECT_TRUE(Testing::run_in_child([&] { Folders::open(m_sandbox.Path()); }));
    EXPECT_THROW(Folders::open("/dev/null/data"), Error);
}

TEST_F(Storage, OnlyFlushedPreferencesSurviveARestart) {
    const std::string awkward("a\tb\nend\n%41\r\0\xff", 14);
    ASSERT_TRUE(Testing::run_in_child([&] {
        Preferences::set_int("int", -2147483647 - 1);
        Preferences::set_float("float", 0.14f);
        Preferences::set_string(awkward, awkward);
        Preferences::set_int("deleted", 1);
        Preferences::delete_key("deleted");
        EXPECT_TRUE(Preferences::flush());
        Preferences::set_int("late", 1);
    }));

    EXPECT_EQ(Preferences::get_int("int"), -2147483647 - 1);
    EXPECT_EQ(Preferences::get_float("float"), 0.14f);
    EXPECT_EQ(Preferences::get_string(awkward), awkward);
    EXPECT_EQ(Preferences::get_int("float", 7), 7);
    EXPECT_THAT(Preferences::Keys(),
                ElementsAre(std::pair(awkward, PreferenceType::String), std::pair("float", PreferenceType::Float),
                            std::pair("int", PreferenceType::Int)));
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

TEST_F(Storage, DamagedPreferencesAreReportedKeptAsideAndSalvaged) {
    const std::string damaged = "preferences 1\nint\tsound\t5\nint\tgarbled\t5x\nint\tcut\t12";
    Files::write(m_preferences, damaged).or_throw();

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
    Files::create_folder(m_preferences / "in the way").or_throw();
    EXPECT_FALSE(Preferences::flush());

    Files::remove_tree(m_preferences).or_throw();
    EXPECT_TRUE(Preferences::flush());
    Preferences::reload();
    EXPECT_EQ(Preferences::get_int("coins"), 3);
}

TEST_F(Storage, CredentialsAreEncryptedAtRest) {
    ASSERT_TRUE(Testing::run_in_child([] {
        ProtectedStore::set_string("token", "open sesame");
        Preferences::set_string("older", "plain");
        Preferences::flush();
    }));
    EXPECT_FALSE(contains(*Files::read_text(m_preferences), "sesame"));
    const Path key_file = m_sandbox.Path() / "device.key";
    EXPECT_EQ(std::filesystem::status(key_file).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(ProtectedStore::get_string("token"), "open sesame");
    EXPECT_EQ(ProtectedStore::get_string("older"), "plain");

    Preferences::set_string("moved", Preferences::get_string("token"));
    EXPECT_EQ(ProtectedStore::get_string("moved", "none"), "none");
    Files::remove(key_file).or_throw();
    EXPECT_EQ(ProtectedStore::get_string("token", "none"), "none");
}

TEST_F(Storage, SettingsAreLayered) {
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
    EXPECT_EQ(Settings::get_int("content.delay_seconds", 9), 9);
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("settings.ini:4"), HasSubstr("not a whole number")));
}
