#pragma once

namespace Trel {

void register_crate_view_types();

}  // namespace Trel
