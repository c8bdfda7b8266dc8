#pragma once

namespace Trel {

void register_feedback_types();

}  // namespace Trel
