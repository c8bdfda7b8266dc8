#pragma once

namespace Trel {

void register_content_types();

}  // namespace Trel
