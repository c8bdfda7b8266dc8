#include <cstdlib>

#include "app/options.h"
#include "engine/core/data/bytes.h"
#include "engine/core/text/culture.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "framework/foundation/logging/debug_manager.h"

using namespace Engine;

namespace {

constexpr const char* VARIABLES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "HOME", "XDG_DATA_HOME"};

bool is_letters(std::string_view text, bool upper) {
    for (const char c : text) {
        if (upper ? (c < 'A' || c > 'Z') : (c < 'a' || c > 'z')) return false;
    }
    return !text.empty();
}

// "ll", "lll", "ll-CC" or "lll-CC".
bool is_locale(std::string_view locale) {
    const size_t dash = locale.find('-');
    const std::string_view language = locale.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 || !is_letters(language, false)) return false;
    return dash == std::string_view::npos ||
           (locale.size() - dash - 1 == 2 && is_letters(locale.substr(dash + 1), true));
}

}  // namespace

/// The environment that the program starts in: the input gives LC_ALL, LC_MESSAGES, LANG, HOME and XDG_DATA_HOME,
/// apart at NUL bytes, and a variable that the input does not reach is unset. The options take the device's locale
/// from them, which sets the language and the culture, and the data folder is chosen, but never opened.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Ostrik::DebugManager::set_log_level(Ostrik::LogLevel::LogNone);
        return true;
    }();
    (void)s_ready;
    const auto values = split(as_text({data, size}), '\0');
    for (std::size_t index = 0; index < std::size(VARIABLES); ++index) {
        if (index < values.size()) {
            setenv(VARIABLES[index], values[index].c_str(), 1);
        } else {
            unsetenv(VARIABLES[index]);
        }
    }

    const char* arguments[] = {"vorskzuvo"};
    const auto options = App::Options::parse(1, arguments, false);
    if (!options || !is_locale(options->device.locale)) std::abort();
    Device::set_profile(options->device);
    if (Device::Locale() != options->device.locale) std::abort();
    Device::SystemLanguage();
    if (Device::LanguageCode().empty()) std::abort();
    Culture::set_current(Culture::get(Device::Locale()));

    const auto folder = Folders::default_data_folder("VorskZuvo");
    if (!folder.is_absolute() || folder.filename() != "VorskZuvo") std::abort();
    return 0;
}
