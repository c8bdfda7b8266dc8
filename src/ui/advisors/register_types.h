#pragma once

namespace Trel {

void register_advisor_view_types();

}  // namespace Trel
