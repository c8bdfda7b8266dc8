#pragma once

namespace Trel {

/// The map's column of businesses and its backdrop.
void register_map_column_types();

}  // namespace Trel
