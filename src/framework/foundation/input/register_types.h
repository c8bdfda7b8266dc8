#pragma once

namespace Ostrik {

void register_input_types();

}  // namespace Ostrik
