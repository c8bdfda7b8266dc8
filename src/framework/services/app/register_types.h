#pragma once

namespace Ostrik {

void register_app_types();

}  // namespace Ostrik
