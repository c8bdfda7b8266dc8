#pragma once

namespace Trel {

void register_spine_types();

}  // namespace Trel
