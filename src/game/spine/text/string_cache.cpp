/*
 * Reads the loading tips LOADING_TEXT_00 to LOADING_TEXT_09 afresh at each setup and hands them
 * out at random.
 */
#include "game/spine/text/string_cache.h"

#include "engine/core/random.h"
#include "engine/kit/localization.h"

namespace Trel {

constexpr int LOADING_TEXT_COUNT = 10;

void StringCache::setup() {
    s_loading_text.clear();
    for (int index = 0; index < LOADING_TEXT_COUNT; ++index) {
        s_loading_text.push_back(Engine::Localization::Get(fmt::format("LOADING_TEXT_{:02}", index)));
    }
}

std::string StringCache::get_loading_screen_string() {
    if (s_loading_text.empty()) return "";
    if (s_loading_text.size() == 1) return s_loading_text.front();
    // Draws until the index changes. A single tip could never change it, hence the early return
    // above. The first call starts from -1, so one draw is enough.
    for (const int previous = s_loading_string_index; s_loading_string_index == previous;) {
        s_loading_string_index = Engine::Random::Global().range(0, static_cast<int>(s_loading_text.size()));
    }
    return s_loading_text[s_loading_string_index];
}

}  // namespace Trel
