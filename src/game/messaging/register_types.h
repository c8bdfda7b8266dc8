#pragma once

namespace Trel {

void register_messaging_types();

}  // namespace Trel
