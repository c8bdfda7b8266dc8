// How soon the real program shows its first frame, and how soon a returning player may play. Each run is the program
// itself, with a window on SDL's dummy driver, so that its clock is the real one; the times are those of its own
// progress lines, timed from the launch of the process.
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/files.h"
#include "engine/core/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr double FIRST_FRAME_BUDGET_SECONDS = 0.35;
constexpr double PLAYABLE_BUDGET_SECONDS = 2.5;

fs::path program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "vorskzuvo";
}

/// Seconds from the launch of a run that plays `script` until its log first holds the progress line of `step`, or a
/// negative number when it never does.
double seconds_until(const fs::path& data, const std::string& script, const std::string& step) {
    const fs::path script_file = data.parent_path() / "script.play";
    Engine::Files::write(script_file, script).or_throw();
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program().string() +
                                "' --size 540x960 --locale en-US --data-dir '" + data.string() + "' --script '" +
                                script_file.string() + "' 2>&1 >/dev/null";
    const std::string line_start = "--- " + step + " --- Time: ";
    const auto launch = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), line.size(), pipe)) {
        if (seconds < 0 && std::string_view(line.data()).starts_with(line_start))
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count();
    }
    pclose(pipe);
    return seconds;
}

void report(benchmark::State& state, double seconds, double budget) {
    if (seconds < 0) return state.SkipWithError("the program did not get there");
    state.SetIterationTime(seconds);
    state.counters["budget_s"] = budget;
}

/// A new player: the loading scene's first frame.
void first_frame_after_launch(benchmark::State& state) {
    for (auto _ : state) {
        const Engine::TemporaryFolder folder;
        report(state, seconds_until(folder.Path() / "data", "wait 0.1\n", "Starting Loading Scene Logic"),
               FIRST_FRAME_BUDGET_SECONDS);
    }
}
BENCHMARK(first_frame_after_launch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// A player who has seen the notice comes back, and the game becomes playable.
void returning_player_playable(benchmark::State& state) {
    const Engine::TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    if (seconds_until(data, "wait 12\n", "Game Is Now Playable") < 0)
        return state.SkipWithError("the first run did not become playable");
    for (auto _ : state)
        report(state, seconds_until(data, "wait 4\n", "Game Is Now Playable"), PLAYABLE_BUDGET_SECONDS);
}
BENCHMARK(returning_player_playable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
