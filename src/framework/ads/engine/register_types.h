#pragma once

namespace Ostrik {

void register_ad_engine_types();

}  // namespace Ostrik
