#pragma once

namespace Trel {

void register_kit_addition_types();

}  // namespace Trel
