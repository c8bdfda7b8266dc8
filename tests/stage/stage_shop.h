#pragma once

namespace Testing {

/// Registers the stage component of the shop.
void register_stage_shop_types();

}  // namespace Testing
