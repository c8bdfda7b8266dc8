#pragma once

namespace App {

/// How a program built on the game differs from the game itself.
struct Variant {
    /// Runs once the game's types are registered and before anything is loaded.
    void (*prepare)() = nullptr;
    bool may_choose_scene = false;
};

/// The whole program, from the command line to the exit status.
int run(int argument_count, const char* const* arguments, const Variant& variant = {});

}  // namespace App
