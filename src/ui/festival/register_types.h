#pragma once

namespace Trel {

void register_festival_view_types();

}  // namespace Trel
