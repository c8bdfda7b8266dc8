#pragma once

namespace Trel {

void register_economy_types();

}  // namespace Trel
