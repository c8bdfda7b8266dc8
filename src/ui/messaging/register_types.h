#pragma once

namespace Trel {

void register_messaging_view_types();

}  // namespace Trel
