/*
 * Answers questions about the phone from one process-wide profile, and hands links and shipped
 * pages to the desktop's opener. `set_profile` brings the locale into its short form before
 * storing it; language and country are cut from that string at each call and rely on that form.
 * `open_url` tries its text as a page name first and as a link second, and raises its event before
 * a headless run stops short of starting a program. No lock guards the profile, so set it before
 * other threads read it.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/content_files.h"
#include "engine/core/console.h"
#include "engine/core/text/strings.h"
#include "engine/kit/localization.h"
#include "engine/net/uri.h"

namespace Engine {
namespace {

// Built at the first call, so even code that runs during static initialisation finds the defaults
// in place.
DeviceProfile& current_profile() {
    static DeviceProfile s_profile;
    return s_profile;
}

// With a `longest` of 3, "de" and "fil" pass, while "C" is too short and "419" has no letters.
bool is_code(std::string_view text, size_t longest) {
    return text.size() >= 2 && text.size() <= longest && std::all_of(text.begin(), text.end(), is_ascii_letter);
}

/// Starting with a scheme also keeps the text from being taken for an option or a path.
bool is_link(const std::string& url) {
    // The address reaches the opener as a C string, which ends at the first NUL: with one inside,
    // the program would get a shorter text than the one checked and logged here.
    const auto uri = Uri::parse(url);
    return uri && uri->scheme != "file" && is_ascii_letter(url[0]) && url.find('\0') == std::string::npos;
}

/// The name of a page that ships with the game: lower-case letters, digits, '-', '_' and '/', not at its ends.
bool is_page_name(std::string_view name) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    // The test for an empty name has to come first, as `front` and `back` need a character. A '.'
    // is not allowed anywhere, so no name can hold ".." and climb out of the content folders.
    return !name.empty() && allowed(name.front()) && allowed(name.back()) &&
           name.find("//") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [&](char c) { return allowed(c) || c == '/'; });
}

/// "[VZ]German" and "German" alike are German.
std::string language_folder(std::string_view language) {
    // For "[VZ]German" the bracket is found at 3 and four characters go. Without a closing bracket
    // `npos + 1` wraps round to 0, and the text stays whole.
    if (language.starts_with('[')) language.remove_prefix(std::min(language.find(']') + 1, language.size()));
    return std::string(language);
}

// Takes its own copy of the address because the argument list needs writable characters. The
// address travels as a single argument, not as part of a shell command line.
bool launch_opener(std::string url) {
    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), url.data(), nullptr};

    // Standard input and output belong to the play script.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Standard error stays open for the opener's messages. Everything above it is closed, since
    // the opener can outlive the game and would otherwise hold on to inherited files and sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);

    // `posix_spawnp` returns the error number itself, so `errno` plays no part here.
    if (error != 0) {
        Console::warning(fmt::format("Device: cannot start {}: {}", program, std::strerror(error)));
        return false;
    }
    // The opener may last as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // Says only that the opener was started: its exit status is collected on the thread and
    // dropped.
    return true;
}

}  // namespace

const DeviceProfile& Device::Profile() {
    return current_profile();
}

// The other methods look for a '-' in the locale, so "de_DE" must not be stored as it is. A text
// without a language, such as "C", normalises to nothing and becomes the default locale.
void Device::set_profile(DeviceProfile profile) {
    profile.locale = normalise_locale(profile.locale);
    if (profile.locale.empty()) profile.locale = DeviceProfile().locale;
    current_profile() = std::move(profile);
}

// Without a dash `find` gives `npos`, and `substr` then returns the whole locale: "de" stays "de".
std::string Device::LanguageCode() {
    return Locale().substr(0, Locale().find('-'));
}

std::string Device::CountryCode() {
    const size_t dash = Locale().find('-');
    return dash == std::string::npos ? "" : Locale().substr(dash + 1);
}

SystemLanguage Device::SystemLanguage() {
    using enum Engine::SystemLanguage;
    static const std::map<std::string, Engine::SystemLanguage> s_languages = {
        {"ar", Arabic},     {"cs", Czech},      {"da", Danish},    {"de", German},    {"el", Greek},
        {"en", English},    {"es", Spanish},    {"fi", Finnish},   {"fr", French},    {"he", Hebrew},
        {"hu", Hungarian},  {"id", Indonesian}, {"it", Italian},   {"ja", Japanese},  {"ko", Korean},
        {"nb", Norwegian},  {"nl", Dutch},      {"nn", Norwegian}, {"no", Norwegian}, {"pl", Polish},
        {"pt", Portuguese}, {"ro", Romanian},   {"ru", Russian},   {"sv", Swedish},   {"th", Thai},
        {"tr", Turkish},    {"uk", Ukrainian},  {"vi", Vietnamese}};

    // Chinese is the one language here that the country decides: "zh-TW" is traditional, while
    // "zh-CN" and a bare "zh" are simplified.
    if (LanguageCode() == "zh") {
        const std::string country = CountryCode();
        return country == "TW" || country == "HK" || country == "MO" ? ChineseTraditional : ChineseSimplified;
    }
    const auto found = s_languages.find(LanguageCode());
    return found == s_languages.end() ? Unknown : found->second;
}

// The encoding and modifier are cut off first, then the first code is read as the language and the
// last as the country. So "zh-Hant-TW" gives "zh-TW", and "zh_Hant" gives "zh", because "Hant" is
// too long for a country.
std::string Device::normalise_locale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const auto codes = split_any(locale, "-_");
    if (!is_code(codes.front(), 3)) return {};
    const std::string language = to_lower_ascii(codes.front());
    return codes.size() > 1 && is_code(codes.back(), 2) ? language + '-' + to_upper_ascii(codes.back()) : language;
}

// The first variable that is set and not empty decides, even when it names no language: with
// LC_ALL at "C" and LANG at "de_DE" the loop stops at LC_ALL and the default is returned.
std::string Device::user_locale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (std::string locale = normalise_locale(value); !locale.empty()) return locale;
        break;
    }
    return DeviceProfile().locale;
}

std::string Device::OperatingSystem() {
    if (IsIOS()) return "iOS 17.0";
    utsname system{};
    uname(&system);
    return fmt::format("Android OS 14 / API-34 ({} {})", system.sysname, system.release);
}

std::string Device::Model() {
    utsname system{};
    uname(&system);
    return fmt::format("Desktop {}", system.machine);
}

// The language goes between folder and page. "privacy" has no slash, so its folder is empty and
// the file sought is "German/privacy.html" while German is played.
std::optional<Path> Device::page_file(std::string_view address) {
    const std::string_view name = address.substr(0, address.find('#'));
    if (!is_page_name(name)) return std::nullopt;
    const size_t slash = name.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
    const std::string_view page = name.substr(folder.size());
    std::vector<std::string> languages{language_folder(Localization::Language())};
    if (!Localization::KnownLanguages().empty())
        languages.push_back(language_folder(Localization::KnownLanguages()[0]));
    // The language of play comes first, so the first known language serves only where a
    // translation is lacking. An empty name would leave a gap in the path and is passed over.
    for (const std::string& language : languages) {
        if (language.empty()) continue;
        if (auto file = ContentFiles::find(fmt::format("{}{}/{}.html", folder, language, page))) return file;
    }
    return std::nullopt;
}

bool Device::open_url(const std::string& url) {
    // A link cannot be mistaken for a page, because the ':' after its scheme is not allowed in a
    // page name.
    if (const auto page = page_file(url)) {
        const size_t section = url.find('#');
        std::string address = "file://";
        for (const auto& part : std::filesystem::absolute(*page).relative_path())
            address += "/" + percent_encode(part.string());
        // Added after the encoding, since an encoded '#' would count as part of the file name.
        if (section != std::string::npos) address += url.substr(section);
        Console::log(fmt::format("Device: opening {}", address));
        // Listeners get the address as the caller gave it, not the file's, and hear of it even if
        // the opener then fails to start.
        on_open_url_event.raise(url);
        return IsHeadless() || launch_opener(address);
    }
    if (!is_link(url)) {
        Console::warning(fmt::format("Device: '{}' is not a link that may be opened", url));
        return false;
    }
    Console::log(fmt::format("Device: opening {}", url));
    on_open_url_event.raise(url);
    return IsHeadless() || launch_opener(url);
}

}  // namespace Engine
