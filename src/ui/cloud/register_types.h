#pragma once

namespace Trel {

void register_cloud_types();

}  // namespace Trel
