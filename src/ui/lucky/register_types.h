#pragma once

namespace Trel {

void register_lucky_view_types();

}  // namespace Trel
