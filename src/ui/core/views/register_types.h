#pragma once

namespace Trel {

void register_view_types();

}  // namespace Trel
