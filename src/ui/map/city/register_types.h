#pragma once

namespace Trel {

void register_map_city_types();

}  // namespace Trel
