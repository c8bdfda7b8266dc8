#pragma once

#include <string>
#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/economy/currencies/currency_type.h"
#include "ui/core/sprite_info.h"

namespace Trel {

/// The brand, and the atlases of each world.
class ThemeManagerTrel {
public:
    // TODO(themes): the themes and their atlases. Until then there is no theme, and a sprite comes without an atlas.

    static std::string BrandingTheme() { return {}; }
    static std::string CurrentTheme() { return {}; }

    static SpriteInfo get_sprite_info_icon(WorldType, std::string_view name) { return {nullptr, std::string(name)}; }
    static SpriteInfo get_sprite_info_common(WorldType, std::string_view name) { return {nullptr, std::string(name)}; }

    static Engine::Task<SpriteInfo> get_currency_sprite_async(CurrencyType, const std::string& /*theme*/,
                                                              const Engine::CancellationToken&) {
        return {};
    }
};

}  // namespace Trel
