#pragma once

namespace Trel {

void register_map_panel_types();

}  // namespace Trel
