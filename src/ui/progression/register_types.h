#pragma once

namespace Trel {

void register_progression_view_types();

}  // namespace Trel
