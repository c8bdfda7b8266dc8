/*
 * Checks how locale names are reduced to a language and region, where the data folder is placed,
 * and which addresses the device agrees to open. Locale tests install a profile and read the
 * values derived from it. Link tests subscribe to the open event and compare what it delivered, so
 * a refused address must return false and also raise no event. Page tests add a temporary content
 * root and switch the language between cases.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "engine/assets/content_files.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/kit/localization.h"

using namespace Engine;

TEST(Device, NormalisesLocales) {
    // Encoding, modifier and script are dropped and the letter case is corrected. A numeric region
    // such as 419 is dropped too, and C and POSIX name no language, so they give an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"PT-br", "pt-BR"}, {"sr_RS@latin", "sr-RS"},
        {"zh-Hant-TW", "zh-TW"},  {"fr", "fr"},       {"es-419", "es"},
        {"C.UTF-8", ""},          {"POSIX", ""},      {"", ""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Device::normalise_locale(text), expected) << text;
}

TEST(Device, TakesItsLanguageAndCountryFromTheLocale) {
    Device::set_profile({.locale = "zh_TW.UTF-8"});
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Device::CountryCode(), "TW");

    Device::set_profile({.locale = "eo"});
    EXPECT_EQ(Device::SystemLanguage(), SystemLanguage::Unknown);
    EXPECT_EQ(Device::CountryCode(), "");

    // C normalises to an empty text, for which the locale falls back to en-US.
    Device::set_profile({.locale = "C"});
    EXPECT_EQ(Device::Locale(), "en-US");
}

TEST(Device, ChoosesTheDataFolderOnlyFromAbsolutePaths) {
    struct Case {
        const char* home;
        const char* data_home;
        std::filesystem::path expected;
    };
    // Read from the user database and not from HOME, which the cases below change.
    const std::filesystem::path own_home = getpwuid(getuid())->pw_dir;
    // An absolute XDG_DATA_HOME wins, then an absolute HOME, then the home in the user database.
    // Empty and relative values count as unset, since a relative one would make the folder depend
    // on the working directory.
    const Case cases[] = {{"/home/pell", "/data", "/data/Game"},
                          {"/home/pell", "", "/home/pell/.local/share/Game"},
                          {"/home/pell", "data", "/home/pell/.local/share/Game"},
                          {"pell", nullptr, own_home / ".local/share/Game"},
                          {"", nullptr, own_home / ".local/share/Game"},
                          {nullptr, "./data", own_home / ".local/share/Game"}};
    for (const Case& test : cases) {
        for (const auto& [name, value] : {std::pair("HOME", test.home), std::pair("XDG_DATA_HOME", test.data_home)}) {
            // A null pointer means that the variable is absent, which is a different case from an
            // empty value.
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
        EXPECT_EQ(Folders::default_data_folder("Game"), test.expected)
            << (test.home ? test.home : "(unset)") << ' ' << (test.data_home ? test.data_home : "(unset)");
    }
}

TEST(Device, OpensLinksButNoFilesOrOptions) {
    std::vector<std::string> opened;
    Device::on_open_url_event.subscribe([&](const std::string& url) { opened.push_back(url); });

    // Nothing without a scheme passes, nor does a leading space. The file scheme is refused in
    // capitals too, as schemes ignore case.
    for (const char* url : {"", "--help", "/etc/passwd", "FILE:///etc/passwd", " https://a.example"}) {
        EXPECT_FALSE(Device::open_url(url)) << url;
    }
    // The space reaches the subscriber as it is, without being escaped.
    EXPECT_TRUE(Device::open_url("mailto:help@a.example?subject=a b"));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@a.example?subject=a b"});
}

TEST(Device, OpensThePagesThatShipWithTheGameInTheLanguageOfPlay) {
    TemporaryFolder content;
    // The partners page exists in English alone, to try the fallback from German.
    for (const char* name : {"sample/English/terms.html", "sample/German/terms.html", "sample/English/partners.html"}) {
        Files::write(content.Path() / name, "<html></html>").or_throw();
    }
    ContentFiles::add_root(content.Path());
    // The header declares the languages that set_language chooses from below. Their names carry a
    // prefix that the page folders lack, and [VZ]German must still find the folder German.
    Localization::merge("KEY,[VZ]English,[VZ]German\nX,x,x\n");
    std::vector<std::string> opened;
    Device::on_open_url_event.subscribe([&](const std::string& url) { opened.push_back(url); });

    // An empty file means that no page may be found and that open_url must return false.
    struct Case {
        const char* language;
        const char* address;
        const char* file;
    };
    // Another language's page where there is none in this one; nothing for what is no page's name or leaves the folder.
    for (const auto& [language, address, file] :
         {Case{"[VZ]German", "sample/terms#de", "sample/German/terms.html"},
          Case{"[VZ]English", "sample/terms", "sample/English/terms.html"},
          Case{"[VZ]German", "sample/partners", "sample/English/partners.html"}, Case{"[VZ]German", "sample/none", ""},
          Case{"[VZ]German", "sample/../sample/terms", ""}, Case{"[VZ]German", "/sample/terms", ""},
          Case{"[VZ]German", "sample/English/terms.html", ""}, Case{"[VZ]German", "-sample/terms", ""}}) {
        Localization::set_language(language);
        // For sample/terms#de the fragment is cut off, the language's folder goes in before the
        // name and .html after it, which gives sample/German/terms.html.
        const auto found = Device::page_file(address);
        EXPECT_EQ(found ? std::filesystem::relative(*found, content.Path()).generic_string() : "", file) << address;
        EXPECT_EQ(Device::open_url(address), *file != '\0') << address;
    }
    // Subscribers get the address as it was asked for, fragment included, and not the path of the
    // file.
    EXPECT_EQ(opened, (std::vector<std::string>{"sample/terms#de", "sample/terms", "sample/partners"}));
    // Removed before the temporary folder goes at the end of the scope, so that no later lookup
    // searches a folder that is gone.
    ContentFiles::remove_root(content.Path());
}
