#pragma once

#include <string>
#include <string_view>

#include "game/economy/advisors/advisor_enums.h"

namespace Trel {

/// The colours of each world's rarities and of the currencies.
class TrelColors {
public:
    // TODO(themes): the colours. Until then a text stays as it is.
    static std::string format_color(WorldType, AdvisorRarityType, std::string_view text) { return std::string(text); }
};

}  // namespace Trel
