#pragma once

namespace Trel {

void register_guidance_types();

}  // namespace Trel
