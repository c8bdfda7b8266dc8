#include "engine/device/device.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Device, NormalisesLocales) {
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

    Device::set_profile({.locale = "C"});
    EXPECT_EQ(Device::Locale(), "en-US");
}

TEST(Device, OpensLinksButNoFilesOrOptions) {
    std::vector<std::string> opened;
    Device::on_open_url_event.subscribe([&](const std::string& url) { opened.push_back(url); });

    for (const char* url : {"", "--help", "/etc/passwd", "FILE:///etc/passwd", " https://a.example"}) {
        EXPECT_FALSE(Device::open_url(url)) << url;
    }
    EXPECT_TRUE(Device::open_url("mailto:help@a.example?subject=a b"));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@a.example?subject=a b"});
}
