#pragma once

#include <optional>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/kit/localization.h"
#include "game/content/resources/resource_id.h"
#include "game/spine/definitions/language_definition.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// Which languages this brand offers, which one is chosen, and how it writes numbers.
class LocalizationManager : public ManagerScriptable<LocalizationManager> {
public:
    static const Engine::Culture& FormatProvider() {
        return s_format_provider ? *s_format_provider : Engine::Culture::Invariant();
    }
    static void set_format_provider(const Engine::Culture& culture) { s_format_provider = &culture; }

    // TODO(localization): the languages and their choice

private:
    static inline const Engine::Culture* s_format_provider = nullptr;
};

}  // namespace Trel
