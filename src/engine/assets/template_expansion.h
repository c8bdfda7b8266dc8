#pragma once

#include "engine/core/markup.h"

namespace Engine {

/// Writes out a template's `Params`, `Use`, `Slot` and `Change`, leaving only objects and components.
/// Throws `ContentError`.
Markup expand_template(const Markup& source);

}  // namespace Engine
