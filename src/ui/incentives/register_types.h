#pragma once

namespace Trel {

void register_incentive_view_types();

}  // namespace Trel
