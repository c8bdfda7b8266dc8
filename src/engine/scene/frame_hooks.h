#pragma once

namespace Engine {

class Component;

/// The running components that have something to do in each frame, in the order in which they were enabled.
class FrameHooks {
public:
    enum Hook { FIXED_UPDATE, UPDATE, LATE_UPDATE, HOOK_COUNT };

    static void enter(Component& component);
    static void leave(Component& component);

    /// Starts the components that wait for it, then calls `hook` on all that have it.
    static void run(Hook hook);

private:
    static void start_waiting();
    static void list(Component& component);
    static void compact(Hook hook);
};

}  // namespace Engine
