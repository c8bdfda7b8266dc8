#pragma once

namespace Ostrik {

void register_social_types();

}  // namespace Ostrik
