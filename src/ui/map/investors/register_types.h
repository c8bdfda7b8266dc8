#pragma once

namespace Trel {

void register_map_investor_types();

}  // namespace Trel
