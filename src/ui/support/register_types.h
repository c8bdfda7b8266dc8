#pragma once

namespace Trel {

void register_support_types();

}  // namespace Trel
