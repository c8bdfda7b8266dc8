/*
 * Checks how the language is chosen from the brand's offer, the saved choice and the device's
 * locale, and how numbers and timers are written in it. The manager makes its choice during setup,
 * so a test sets the validator and the saved language before it calls start_on.
 */
#include "game/spine/text/localization_manager.h"

#include <gmock/gmock.h>

#include "game/spine/saving/save_system.h"
#include "game/spine/text/string_helper.h"
#include "support/log_capture.h"

namespace Trel {
namespace {

void offer_only(std::string tag) {
    // The tag is captured by value because the validator is kept and called after this function
    // has returned.
    LocalizationManager::set_language_validator(
        [tag](const LanguageDefinition& language) { return language.UniqueID().starts_with(tag); });
}

void start_on(std::string locale) {
    Engine::Device::set_profile({.locale = std::move(locale)});
    Engine::Types::add<LocalizationManager>();
    LocalizationManager::load_manager()->setup();
}

TEST(LocalizationManager, ChoosesByTheDeviceAndWritesNumbersInThatLanguage) {
    start_on("de-AT");
    EXPECT_EQ(LocalizationManager::Language(), "[MH]German");
    EXPECT_EQ(StringHelper::to_string(1500), "1,5 K");
    // A day is written so that it does not read as a big number's suffix ("19,6 T") beside it, and every unit is a
    // German one, apart from its number by a space that does not break.
    EXPECT_EQ(StringHelper::build_timer(90061), "1\u00a0Tg. 01\u00a0Std.");
    // Exactly one day: the zero hours are left out instead of being written as "00".
    EXPECT_EQ(StringHelper::build_timer(86400), "1\u00a0Tg.");
    // 3661 seconds are 1 hour, 1 minute and 1 second. Only the two largest units are written, the
    // second padded to two digits, so the single second is dropped.
    EXPECT_EQ(StringHelper::build_timer(3661), "1\u00a0Std. 01\u00a0Min.");
    EXPECT_EQ(StringHelper::build_timer(681), "11\u00a0Min. 21\u00a0Sek.");

    // An unknown name leaves the current language in place.
    LocalizationManager::set_language("Klingon");
    EXPECT_EQ(LocalizationManager::Language(), "[MH]German");

    for (const std::string language : {"[MH]German", "[MH]English"}) {
        LocalizationManager::set_language(language);
        EXPECT_THAT(StringHelper::LARGE_NUMBERS(), testing::Not(testing::Contains(StringHelper::ShortDaysString())))
            << language;
    }
}

TEST(LocalizationManager, KeepsTheSavedLanguageOnlyWhileTheBrandOffersIt) {
    SaveSystem::set_string(LocalizationManager::SAVE_KEY_LANGUAGE, "[VZ]German");
    offer_only("[VZ]");
    start_on("fr-CA");
    // The saved choice wins over the French device because its ID starts with the offered tag.
    EXPECT_EQ(LocalizationManager::Language(), "[VZ]German");

    offer_only("[FW]");
    // The saved German belongs to a brand that is no longer offered, so refreshing has to choose
    // anew.
    LocalizationManager::refresh_languages(false);
    EXPECT_EQ(LocalizationManager::Language(), "[FW]English");
}

TEST(LocalizationManager, WithoutAValidLanguageItSaysSoAndStillShowsTexts) {
    const Testing::LogCapture log;
    offer_only("[XX]");
    start_on("en-US");
    // Matches a list of exactly one error, so repeated reports would fail the test as well.
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("No language is valid")));
    EXPECT_EQ(StringHelper::ShortDaysString(), "d");
}

}  // namespace
}  // namespace Trel
