#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/files.h"
#include "engine/core/named_enum.h"

namespace Engine {

ENGINE_ENUM(Platform, Android, IOS);

ENGINE_ENUM(SystemLanguage, Unknown, Arabic, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English,
            Finnish, French, German, Greek, Hebrew, Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian, Polish,
            Portuguese, Romanian, Russian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese);

/// The phone and the kind of build that the program acts as. The defaults are those of a test.
struct DeviceProfile {
    Platform platform = Platform::Android;
    /// In any form that `Device::normalise_locale` takes.
    std::string locale = "en-US";
    bool is_debug_build = false;
    bool is_editor = false;
    bool is_support_tool = false;
    bool is_headless = true;
};

/// The device that the game runs on.
class Device {
public:
    static const DeviceProfile& Profile();
    static void set_profile(DeviceProfile profile);

    static Engine::Platform Platform() { return Profile().platform; }
    static bool IsAndroid() { return Platform() == Engine::Platform::Android; }
    static bool IsIOS() { return Platform() == Engine::Platform::IOS; }

    static bool IsDebugBuild() { return Profile().is_debug_build; }
    static bool IsEditor() { return Profile().is_editor; }
    static bool IsSupportTool() { return Profile().is_support_tool; }
    static bool IsHeadless() { return Profile().is_headless; }
    /// There is no edit mode: scenes always run.
    static bool IsPlaying() { return true; }

    /// "de-DE", or "de" alone when no country is known.
    static const std::string& Locale() { return Profile().locale; }
    static std::string LanguageCode();
    /// Empty when the locale names no country.
    static std::string CountryCode();
    static Engine::SystemLanguage SystemLanguage();

    /// "de_DE.UTF-8@euro" and "de-de" give "de-DE". Empty for a text that names no language, such as "C".
    static std::string normalise_locale(std::string_view locale);
    /// The locale of the user's environment, or "en-US".
    static std::string user_locale();

    /// In the shape that the platform's phones use: "Android OS 14 / API-34 (...)", "iOS 17.0".
    static std::string OperatingSystem();
    static std::string Model();

    static void vibrate() { on_vibrate_event.raise(); }

    static bool IsActivityIndicatorShown() { return s_is_activity_indicator_shown; }
    static void set_is_activity_indicator_shown(bool is_shown) { s_is_activity_indicator_shown = is_shown; }

    /// Hands the link to the user's browser or mail program; a headless run only logs it. A page that ships with the
    /// game (see `page_file`) opens from the content folder. False, with a warning, for what is neither, or names a
    /// local file.
    static bool open_url(const std::string& url);

    /// The file of a page that ships with the game, in the language of play, where there is one (else in the first
    /// known language). Its address is its name in the content folders without language and ".html", with an
    /// optional section after a '#': "legal/privacy#de" is legal/German/privacy.html while German is played.
    static std::optional<Path> page_file(std::string_view address);

    static inline Event<> on_vibrate_event;
    static inline Event<std::string> on_open_url_event;

private:
    static inline bool s_is_activity_indicator_shown = false;
};

}  // namespace Engine
