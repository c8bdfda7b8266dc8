#pragma once

namespace Standins {

/// Puts the desktop's stand-ins in the place of the phone's plug-ins. Once, before the first scene.
void install();

}  // namespace Standins
