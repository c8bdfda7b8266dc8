#pragma once

namespace Trel {

void register_shop_view_types();

}  // namespace Trel
