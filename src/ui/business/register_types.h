#pragma once

namespace Trel {

void register_business_types();

}  // namespace Trel
