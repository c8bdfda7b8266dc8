#pragma once

namespace Trel {

/// The widgets, sounds, tweens and flyoffs that templates name.
void register_ui_types();

}  // namespace Trel
