/*
 * Turns script commands into queued input events and steps of the main loop, and answers with "ok"
 * or "fail: " and the reason. play_all() takes a ready list, while play_standard_input() parses
 * what next_line() cuts from standard input; both hand commands to play_and_answer(), which picks
 * the play() overload by type. Presses and drags get their points from ScriptTargets and take
 * effect only as the loop is stepped. Waits go by the loop's clock. Scripts count pixels from the
 * top left, so points are flipped before they are posted.
 */
#include "engine/script/script_player.h"

#include <cerrno>
#include <cstdio>

#include <poll.h>
#include <unistd.h>

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/numbers.h"
#include "engine/core/text/strings.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/loop/main_loop.h"
#include "engine/net/network.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/script/script_targets.h"

namespace Engine {
namespace {

using Commands::Caption;
using Commands::Target;

// The number of moves a drag is cut into; 20 moves of a 200 pixel drag are 10 pixels apart.
constexpr int DRAG_FRAMES = 20;
/// Before the release, so that a list stays where it was dragged.
constexpr double DRAG_REST_SECONDS = 0.15;
// How long a headless run sleeps for input before it looks again for a quit request.
constexpr int IDLE_POLL_MILLISECONDS = 50;

// Line breaks become blanks so that one answer is one line. The flush is needed because output to
// a pipe is otherwise held back until a buffer fills.
void answer(std::string_view line) {
    std::puts(replace_all(line, "\n", " ").c_str());
    std::fflush(stdout);
}

std::string name_of(const Target& target) {
    if (const auto* point = std::get_if<Vec2>(&target)) return fmt::format("{} {}", point->x, point->y);
    if (const auto* caption = std::get_if<Caption>(&target)) return fmt::format("\"{}\"", caption->text);
    return std::get<Commands::Path>(target).end;
}

// The target must not be a point, for which std::get would throw; callers deal with points first.
std::vector<VisibleThing> find_named(const Target& target) {
    if (const auto* caption = std::get_if<Caption>(&target)) return ScriptTargets::find_text(caption->text);
    return ScriptTargets::find_path(std::get<Commands::Path>(target).end);
}

// A point counts as visible when something there would receive a tap, so a swallowed tap does not
// count.
bool is_visible(const Target& target) {
    const auto* point = std::get_if<Vec2>(&target);
    if (!point) return !find_named(target).empty();
    const auto hit = ScriptTargets::hit_test(*point);
    return hit && hit->receiver;
}

// Expects a thing that is_tappable() has refused, so a receiver found at its centre belongs to
// something else.
std::string why_not_tappable(const VisibleThing& thing) {
    const auto hit = ScriptTargets::hit_test(thing.rect.Center());
    if (hit && hit->receiver) return fmt::format("a tap there reaches {}", hit->path);
    if (hit) return fmt::format("{} swallows the tap", hit->path);
    return thing.receiver ? "it is locked" : "it takes no taps";
}

/// The screen point to press for it.
Vec2 aim_at(const Target& target) {
    if (const auto* point = std::get_if<Vec2>(&target)) {
        if (Rect::between({0, 0}, Screen::Size()).contains(*point)) return Screen::flip(*point);
        throw Error(fmt::format("{} is outside the window", name_of(target)));
    }
    const auto things = find_named(target);
    if (things.empty()) throw Error(fmt::format("{} is not visible", name_of(target)));
    // Several things may share the name. The first that a tap can reach is taken, so a covered one
    // does not fail the command.
    const auto reached = std::find_if(things.begin(), things.end(), &ScriptTargets::is_tappable);
    if (reached != things.end()) return Screen::flip(reached->rect.Center());
    throw Error(fmt::format("{} cannot be tapped: {}", name_of(target), why_not_tappable(things.front())));
}

std::string to_json_line(const VisibleThing& thing) {
    const Rect& rect = thing.rect;
    return fmt::format(R"({{"path": {}, "text": {}, "rect": [{}, {}, {}, {}], "tappable": {}, "letters": {:.1f}}})",
                       Json::quote(thing.path), Json::quote(thing.text), round_to_int(rect.x), round_to_int(rect.y),
                       round_to_int(rect.width), round_to_int(rect.height), ScriptTargets::is_tappable(thing),
                       thing.letter_height);
}

}  // namespace

ExitStatus ScriptPlayer::play_all(std::span<const ScriptCommand> commands) {
    m_loop.step();
    ExitStatus status = EXIT_OK;
    for (const ScriptCommand& command : commands) {
        // A Quit ends the list even when commands follow it.
        if (!play_and_answer(command)) status = EXIT_FAILED;
        if (status != EXIT_OK || std::holds_alternative<Commands::Quit>(command)) break;
    }
    play(Commands::Quit{});
    return status;
}

ExitStatus ScriptPlayer::play_standard_input() {
    m_loop.step();
    ExitStatus status = EXIT_OK;
    while (const auto line = next_line()) {
        try {
            // A blank line or comment gets no answer. The result is ignored: a failed command is
            // answered but leaves the status as it is, unlike a line that cannot be parsed.
            if (const auto command = parse_script_line(*line)) play_and_answer(*command);
        } catch (const FormatError& error) {
            answer(fmt::format("fail: {}", error.what()));
            status = EXIT_BAD_USAGE;
        }
    }
    play(Commands::Quit{});
    return status;
}

// Gives the next line without its line break, or nothing once the input has ended or the loop has
// quit. Bytes read past the line stay in m_unread for the next call.
std::optional<std::string> ScriptPlayer::next_line() {
    while (!m_loop.HasQuit()) {
        if (m_is_dropping_line) {
            // Without a line break the whole buffer belongs to the overlong line, so it is emptied
            // and the dropping goes on with the next read.
            const size_t end = m_unread.find('\n');
            m_unread.erase(0, end == m_unread.npos ? end : end + 1);
            m_is_dropping_line = end == m_unread.npos;
        }
        if (const size_t end = m_unread.find('\n'); end != m_unread.npos) {
            std::string line = m_unread.substr(0, end);
            m_unread.erase(0, end + 1);
            return line;
        }
        // With 5000 bytes and no line break, the first 4097 are returned, one more than the parser
        // accepts, so memory stays bounded on endless input.
        if (m_unread.size() > SCRIPT_LINE_LENGTH_MAX) {
            // The parser refuses what is kept; the rest of the line is dropped as it comes.
            std::string line = m_unread.substr(0, SCRIPT_LINE_LENGTH_MAX + 1);
            m_unread.clear();
            m_is_dropping_line = true;
            return line;
        }

        pollfd input{STDIN_FILENO, POLLIN};
        // Headless, this sleeps and the loop is not stepped, so game time stands still between
        // commands. With a window it returns at once and a frame is run instead.
        if (poll(&input, 1, Window::IsHeadless() ? IDLE_POLL_MILLISECONDS : 0) <= 0) {
            if (!Window::IsHeadless() || Application::IsQuitRequested()) m_loop.step();
            continue;
        }
        char buffer[4096];
        const auto count = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (count > 0) {
            m_unread.append(buffer, count);
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            // At the end of input, a last line without a line break is given one so that the next
            // round returns it; the round after that finds nothing and ends.
            if (m_unread.empty()) break;
            m_unread += '\n';
        }
    }
    return std::nullopt;
}

bool ScriptPlayer::play_and_answer(const ScriptCommand& command) {
    try {
        // After the loop has quit, stepping it could not carry out a command, so only another Quit
        // is accepted.
        if (m_loop.HasQuit() && !std::holds_alternative<Commands::Quit>(command)) throw Error("the game has quit");
        std::visit([this](const auto& alternative) { play(alternative); }, command);
    } catch (const std::exception& error) {
        answer(fmt::format("fail: {}", error.what()));
        return false;
    }
    answer("ok");
    return true;
}

// Half a frame of slack absorbs rounding. For a wait of two frames the limit lies at one and a
// half, so a clock a hair short of two does not cost a third step.
bool ScriptPlayer::has_time_until(double end) const {
    return !m_loop.HasQuit() && m_loop.Seconds() < end - MainLoop::FRAME_SECONDS / 2;
}

void ScriptPlayer::deliver_input() {
    while (Input::HasQueuedEvents() && !m_loop.HasQuit()) m_loop.step();
}

void ScriptPlayer::play(const Commands::Press& press) {
    const Vec2 point = aim_at(press.target);
    Input::post(InputEvents::Button{MouseButton::Left, true, point});
    deliver_input();
    // Delivering the press has already taken a frame. For a tap the wait is negative, so no step
    // is added before the release.
    play(Commands::Wait{press.seconds - MainLoop::FRAME_SECONDS});
    Input::post(InputEvents::Button{MouseButton::Left, false, point});
    deliver_input();
}

void ScriptPlayer::play(const Commands::Drag& drag) {
    const Vec2 from = aim_at(drag.from);
    // Only the start must lie in the window; the end is flipped without a check.
    const Vec2 to = Screen::flip(drag.to);
    Input::post(InputEvents::Button{MouseButton::Left, true, from});
    deliver_input();
    for (int frame = 1; frame <= DRAG_FRAMES; ++frame) {
        Input::post(InputEvents::Move{from + (to - from) * (static_cast<float>(frame) / DRAG_FRAMES)});
        // Delivered one by one, so that the game sees the pointer travel rather than jump. The
        // twentieth move has the factor 1 and lands on the end point.
        deliver_input();
    }
    play(Commands::Wait{DRAG_REST_SECONDS});
    Input::post(InputEvents::Button{MouseButton::Left, false, to});
    deliver_input();
}

void ScriptPlayer::play(const Commands::Keys& keys) {
    for (const Key key : keys.keys) Input::post(InputEvents::KeyChange{key, true});
    // Control, Shift, A is released as A, Shift, Control.
    for (const Key key : std::vector(keys.keys.rbegin(), keys.keys.rend()))
        Input::post(InputEvents::KeyChange{key, false});
    deliver_input();
}

void ScriptPlayer::play(const Commands::Type& type) {
    Input::post(InputEvents::Text{type.text});
    deliver_input();
}

void ScriptPlayer::play(const Commands::Wait& wait) {
    for (const double end = m_loop.Seconds() + wait.seconds; has_time_until(end);) m_loop.step();
}

void ScriptPlayer::play(const Commands::WaitFor& wait) {
    // The target is tested before the clock, so a wish that already holds takes no step, and one
    // of 0 seconds is still tested once. The continue below runs the step in this loop's header.
    for (const double end = m_loop.Seconds() + wait.seconds; is_visible(wait.target) != wait.is_wanted; m_loop.step()) {
        if (m_loop.HasQuit()) throw Error("the game has quit");
        if (has_time_until(end)) continue;
        throw Error(fmt::format("{} is {} visible after {} s", name_of(wait.target), wait.is_wanted ? "not" : "still",
                                wait.seconds));
    }
}

void ScriptPlayer::play(const Commands::Away& away) {
    m_loop.go_away(away.seconds);
    m_loop.step();
}

void ScriptPlayer::play(const Commands::Network& network) {
    // The lag is set each time, so a command that leaves it at 0 clears an earlier one.
    Network::set_lag_seconds(network.lag_seconds);
    Network::set_is_on(network.is_on);
    m_loop.step();
}

void ScriptPlayer::play(const Commands::Dump& dump) {
    std::vector<std::string> lines;
    for (const VisibleThing& thing : ScriptTargets::list_visible()) lines.push_back(to_json_line(thing));
    // One object to a line, with a comma after each but the last; with nothing visible the array
    // is empty but still valid.
    Files::write(dump.file, fmt::format("[\n{}\n]\n", join(lines, ",\n"))).or_throw();
}

void ScriptPlayer::play(const Commands::Screenshot& screenshot) {
    Window::save_screenshot(screenshot.file);
}

// Does nothing once the loop has quit, so both players can call it at their end even if the script
// quit by itself.
void ScriptPlayer::play(const Commands::Quit&) {
    if (m_loop.HasQuit()) return;
    // The queries are asked, but a script cannot leave the game running.
    Application::quit();
    Application::serve_quit_request();
    m_loop.quit_now();
}

}  // namespace Engine
