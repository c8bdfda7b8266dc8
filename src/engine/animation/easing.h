#pragma once

#include "engine/core/named_enum.h"

namespace Engine {

/// `In` starts slowly, `Out` ends slowly. `Back` and `Elastic` overshoot; `Step` jumps at the very end.
ENGINE_ENUM(Easing, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InBack, OutBack, InOutBack, InElastic, OutElastic, InBounce, OutBounce);

/// Exactly 0 for `t` up to 0 and exactly 1 from 1 on.
float ease(Easing easing, float t);

}  // namespace Engine
