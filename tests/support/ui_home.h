#pragma once

#include "engine/scene/scene_object.h"

namespace Testing {

/// The game's UI root with its managers set up, showing the tests' bare home screen ("TestHome") with no map, no HUD
/// and no popups. Set the tutorial list before, as the managers' set-up reads it. Answers the root.
Engine::Ref<Engine::SceneObject> show_test_home();

}  // namespace Testing
