#pragma once

namespace Trel {

/// The game's own keyboard shortcuts inside the development editor. Their actions are left for the work at hand.
class DebugKeyBindingsTrel {
public:
    static void initialize();

private:
    static void game_action_1() {}
    static void game_action_2() {}
    static void game_action_3() {}
};

}  // namespace Trel
