#pragma once

namespace Trel {

void register_settings_types();

}  // namespace Trel
