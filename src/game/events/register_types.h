#pragma once

namespace Trel {

void register_event_types();

}  // namespace Trel
