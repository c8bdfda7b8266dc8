#pragma once

namespace Trel {

/// Turns what happens in the game into progress for the quests of the world where it happened.
class QuestListeners {
public:
    /// Once for all worlds, however often it is called.
    static void add_listeners();
};

}  // namespace Trel
