#pragma once

namespace Trel {

/// The map's lineage tab bar.
void register_map_tabs_types();

}  // namespace Trel
