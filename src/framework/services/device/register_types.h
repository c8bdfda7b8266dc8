#pragma once

namespace Ostrik {

void register_device_types();

}  // namespace Ostrik
