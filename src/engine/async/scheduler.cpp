#include "engine/async/scheduler.h"

#include <vector>

#include "engine/async/frame_time.h"
#include "engine/core/console.h"

namespace Engine {

struct RunningRoutine {
    // Declared before the routine, whose locals may still use their host as they are destroyed.
    std::shared_ptr<const void> host;
    Routine routine;
    Wait::Kind wait_kind = Wait::Kind::Frame;
    int wait_frame = 0;
    double deadline = 0;
    bool is_stopped = false;
    bool is_stepping = false;
};

namespace {

/// Sixty sums of 1/60 must count as one second.
constexpr double TIME_TOLERANCE = 1e-5;

std::vector<std::shared_ptr<RunningRoutine>> s_routines;

void end(RunningRoutine& running) {
    running.is_stopped = true;
    if (running.is_stepping) return;
    const Routine ended = std::move(running.routine);
}

void begin_wait(RunningRoutine& running) {
    const Wait& wait = running.routine.CurrentWait();
    running.wait_kind = wait.WaitKind();
    running.wait_frame = FrameTime::FrameCount();
    const double now = running.wait_kind == Wait::Kind::RealSeconds ? FrameTime::UnscaledTime() : FrameTime::Time();
    running.deadline = now + wait.Seconds() - TIME_TOLERANCE;
}

/// Runs code of the routine, during which its frame must not be freed.
template <class Code>
void run_inside(RunningRoutine& running, const Code& code) {
    running.is_stepping = true;
    if (!run_guarded(code)) running.is_stopped = true;
    running.is_stepping = false;
    if (running.is_stopped) end(running);
}

void step(RunningRoutine& running) {
    run_inside(running, [&] {
        if (running.routine.step(running.is_stopped)) {
            begin_wait(running);
        } else {
            running.is_stopped = true;
        }
    });
}

bool is_condition_met(RunningRoutine& running) {
    // The step ends a routine whose owner is gone, without asking the condition, which may look at that owner.
    bool is_met = running.routine.IsOwnerGone();
    if (!is_met) run_inside(running, [&] { is_met = running.routine.CurrentWait().Condition()(); });
    return is_met && !running.is_stopped;
}

bool is_due(RunningRoutine& running, Scheduler::Phase phase) {
    using enum Wait::Kind;
    if (running.wait_kind == EndOfFrame) return phase == Scheduler::Phase::EndOfFrame;
    if (running.wait_kind == FixedUpdate) return phase == Scheduler::Phase::FixedUpdate;
    if (phase != Scheduler::Phase::Update || running.wait_frame == FrameTime::FrameCount()) return false;

    switch (running.wait_kind) {
        case Seconds: return FrameTime::Time() >= running.deadline;
        case RealSeconds: return FrameTime::UnscaledTime() >= running.deadline;
        case Until: return is_condition_met(running);
        default: return true;
    }
}

void drop_ended() {
    // Dropping one may free its host, whose destructor is free to start or stop others.
    std::vector<std::shared_ptr<RunningRoutine>> ended;
    for (auto& running : s_routines) {
        if (running->is_stopped) ended.push_back(std::move(running));
    }
    if (!ended.empty()) std::erase(s_routines, nullptr);
}

}  // namespace

std::shared_ptr<RunningRoutine> RoutineHandle::running() const {
    auto routine = m_routine.lock();
    return routine && !routine->is_stopped ? routine : nullptr;
}

RoutineHandle::operator bool() const {
    return running() != nullptr;
}

void RoutineHandle::stop() const {
    if (const auto routine = running()) end(*routine);
}

RoutineHandle Scheduler::start(Routine routine, std::shared_ptr<const void> host,
                               const Action<RoutineHandle>& on_started) {
    const auto running = std::make_shared<RunningRoutine>(std::move(host), std::move(routine));
    s_routines.push_back(running);
    const RoutineHandle handle(running);
    on_started(handle);
    step(*running);
    return handle;
}

void Scheduler::run(Phase phase) {
    // Routines started during this pass have had their first step, and wait for the next pass.
    const std::size_t count = s_routines.size();
    for (std::size_t index = 0; index < count; ++index) {
        RunningRoutine& running = *s_routines[index];
        if (!running.is_stopped && is_due(running, phase)) step(running);
    }
    if (phase == Phase::EndOfFrame) drop_ended();
}

std::optional<double> Scheduler::SecondsToNextTimer() {
    std::optional<double> soonest;
    for (const auto& running : s_routines) {
        double seconds = 0;
        if (running->is_stopped) continue;
        if (running->wait_kind == Wait::Kind::RealSeconds) {
            seconds = running->deadline - FrameTime::UnscaledTime();
        } else if (running->wait_kind == Wait::Kind::Seconds && FrameTime::Scale() > 0) {
            seconds = (running->deadline - FrameTime::Time()) / FrameTime::Scale();
        } else {
            continue;
        }
        if (!soonest || seconds < *soonest) soonest = seconds;
    }
    return soonest;
}

}  // namespace Engine
