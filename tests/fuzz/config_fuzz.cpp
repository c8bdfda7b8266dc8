#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/data/version.h"
#include "engine/core/error.h"
#include "engine/core/time/date_time.h"
#include "engine/kit/localization.h"
#include "framework/config/layers/remote_config.h"
#include "framework/config/values/value_registry.h"
#include "framework/foundation/logging/debug_manager.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/messaging/popup_update_game.h"

using namespace Engine;

/// Texts that the published configuration and the downloaded translations bring. The input is a configuration
/// value read as each kind of number, a version, a date and a text with tags, and a translation: merged as a table,
/// and used as the pattern of a text with arguments, where a malformed one is refused with `FormatError`.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_ready = [] {
        Ostrik::DebugManager::set_log_level(Ostrik::LogLevel::LogNone);
        Ostrik::RemoteConfig::init();
        Localization::set_load_function([](const std::string&) { return std::optional<std::string>("KEY,en\n"); });
        return true;
    }();
    (void)s_ready;
    const std::string text(as_text({data, size}));

    Ostrik::ValueRegistry registry;
    registry.set_string("Env", "live");
    registry.set_string("value", text);
    const auto element = registry.find_by_key(Ostrik::Hash::H("value"));
    if (!element) std::abort();
    element->get_int();
    element->get_float();
    element->get_double();
    element->get_bool();
    element->get_string("N2");
    element->get_int_array();
    element->get_float_array();
    element->get_string_array();
    registry.expand_tags(text);

    if (const auto version = Version::parse(text)) {
        if (Version::parse(version->to_string()) != version) std::abort();
    }
    Trel::PendingPopupManager::parse_version(text);
    const DateTime forced = Trel::PopupUpdateGame::parse_date_forced(text);
    if (forced != DateTime::MIN &&
        Trel::PopupUpdateGame::parse_date_forced(forced.to_string(Trel::PopupUpdateGame::FORCE_DATE_PATTERN)) != forced)
        std::abort();

    Localization::reload();
    Localization::merge(text, "fuzz");
    try {
        Localization::Format(text, 12, 3.5, "name", DateTime(2027, 1, 5), std::vector<std::string>{"a"}.size());
        Localization::Format(text, std::vector<std::string>{"one", "two"});
    } catch (const FormatError&) {
    }
    return 0;
}
