#pragma once

namespace Trel {

void register_map_welcome_types();

}  // namespace Trel
