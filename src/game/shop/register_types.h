#pragma once

namespace Trel {

void register_shop_types();

}  // namespace Trel
