#pragma once

namespace Trel {

void register_loading_types();

}  // namespace Trel
