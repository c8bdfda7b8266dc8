#pragma once

namespace Trel {

void register_hint_view_types();

}  // namespace Trel
