/*
 * Turns the current world or brand into a sound type and hands it to SoundManager, so callers need
 * not know which variant applies. The lucky event prompt loops until stopped, and its start and
 * stop must pick the type by the same rule.
 */
#include "ui/core/sound/sound_helper_trel.h"

#include "game/content/themes/theme_manager_trel.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {
namespace {

SoundType lucky_event_prompt() {
    return ThemeManagerTrel::IsVorskZuvo() ? SoundType::LuckyEventPrompt : SoundType::LuckyEventPromptTruck;
}

}  // namespace

void SoundHelperTrel::play_music_main(bool fade_in, float delay, bool loop) {
    // Renaming a world or its music type breaks the match between the two enums.
    const std::string name = "Music" + Engine::enum_name(WorldManager::CurrentWorld());
    SoundManager::play_music(EnumHelper::parse_enum<SoundType>(name, false), fade_in, delay, loop);
}

void SoundHelperTrel::play_sound_lineage(bool is_available) {
    SoundManager::play_sound(is_available ? SoundType::LineageProduct00 : SoundType::UIButtonUnavailable);
}

void SoundHelperTrel::play_sound_lucky_event_prompt() {
    SoundManager::play_sound_looping(lucky_event_prompt(), true);
}

void SoundHelperTrel::stop_sound_lucky_event_prompt() {
    SoundManager::stop_sound(lucky_event_prompt());
}

}  // namespace Trel
