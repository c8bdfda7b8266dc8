#pragma once

namespace Trel {

/// The map screen.
void register_map_screen_types();

}  // namespace Trel
