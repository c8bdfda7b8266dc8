#pragma once

#include <span>
#include <string>

#include "engine/script/script_command.h"

namespace Engine {

class MainLoop;

enum ExitStatus { EXIT_OK = 0, EXIT_FAILED = 1, EXIT_BAD_USAGE = 2 };

/// Plays commands through the main loop and the real input, answers each on standard output, and quits at the end.
class ScriptPlayer {
public:
    explicit ScriptPlayer(MainLoop& loop) : m_loop(loop) {}

    /// Stops at the first failure.
    ExitStatus play_all(std::span<const ScriptCommand> commands);
    /// Goes on after a failure. While it waits for a line, a window lives on and headless time holds still.
    ExitStatus play_standard_input();

private:
    bool play_and_answer(const ScriptCommand& command);

    // Each throws `Error` with the reason when it fails.
    void play(const Commands::Press& press);
    void play(const Commands::Drag& drag);
    void play(const Commands::Keys& keys);
    void play(const Commands::Type& type);
    void play(const Commands::Wait& wait);
    void play(const Commands::WaitFor& wait);
    void play(const Commands::Away& away);
    void play(const Commands::Network& network);
    void play(const Commands::Dump& dump);
    void play(const Commands::Screenshot& screenshot);
    void play(const Commands::Quit& quit);

    bool has_time_until(double end) const;
    void deliver_input();
    std::optional<std::string> next_line();

    MainLoop& m_loop;
    std::string m_unread;
    bool m_is_dropping_line = false;
};

}  // namespace Engine
