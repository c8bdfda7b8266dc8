#pragma once

namespace Ostrik {

void register_analytics_types();

}  // namespace Ostrik
