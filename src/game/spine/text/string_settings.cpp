/*
 * Registers the tunable number limits with the reflection system and chooses between the loaded
 * settings and the built-in defaults.
 */
#include "game/spine/text/string_settings.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void StringSettings::describe(Engine::TypeInfo<StringSettings>& type) {
    type.base<Engine::DataAsset>()
        .field("m_max_decimals", &StringSettings::m_max_decimals)
        .field("m_number_double_threshold_max", &StringSettings::m_number_double_threshold_max)
        .field("m_number_double_threshold_min", &StringSettings::m_number_double_threshold_min)
        .field("m_perk_double_threshold", &StringSettings::m_perk_double_threshold)
        .field("m_progress_max_alphanumerics", &StringSettings::m_progress_max_alphanumerics)
        .field("m_reward_double_threshold", &StringSettings::m_reward_double_threshold);
}

const StringSettings& StringSettings::current() {
    static const StringSettings s_defaults;
    // The choice is made anew at each call, so settings that arrive later take effect at once. The
    // defaults are static, which keeps the returned reference valid.
    return Data() ? *Data() : s_defaults;
}

}  // namespace Trel
