/*
 * Checks how coroutines wait, end, fail and are cancelled, and how jobs run on threads. Routines
 * belong to a component and move on as frames are run, whereas a task waiting for a task source
 * goes on as soon as the source is settled. The coroutines append marks to one shared string, so a
 * single comparison shows both which steps ran and in what order. Errors that no caller receives
 * are read from a log capture instead.
 */
#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "engine/async/frame_time.h"
#include "engine/async/jobs.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::run_frames;

// Tests compare the whole string, so it has to be empty when a test begins.
std::string s_log;

struct Host : Component {
    /// Logs its mark before each wait and at its end; `act` runs before the second wait.
    Routine tick(std::string mark, Action<> act = nullptr) {
        s_log += mark;
        co_await Wait::frame();
        // An empty action may be called and does nothing, which lets callers leave it out.
        act();
        s_log += mark;
        co_await Wait::frame();
        s_log += mark;
    }

    // Both parameters are taken by value, so they live in the coroutine's frame and outlast the
    // caller's arguments across the wait.
    Routine log_after(Wait wait, std::string mark) {
        co_await wait;
        s_log += mark;
    }

    // The co_return makes this a coroutine although it has no wait, so it ends in its first step.
    Routine run_at_once(Action<> act) {
        act();
        co_return;
    }

    Routine nest(Routine inner) {
        co_await std::move(inner);
        s_log += "outer";
    }

    Task<> log_name_after(Task<> gate) {
        co_await gate;
        // Reads members after the wait, so the host's memory must still be there even if the
        // object was destroyed meanwhile.
        s_log += Name() + (IsDestroyed() ? " destroyed" : "");
    }

    RoutineHandle slot;
};

Ref<Host> make_host() {
    return SceneObject::create("host")->add_component<Host>();
}

TEST(Routine, EachWaitEndsInItsPartOfTheFrame) {
    const auto host = make_host();
    host->start_routine(host->log_after(Wait::end_of_frame(), "e"));
    host->start_routine(host->log_after(Wait::seconds(1), "s"));
    host->start_routine(host->log_after(Wait::seconds(0), "0"));
    host->start_routine(host->log_after(Wait::fixed_update(), "f"));
    // The condition holds only while f is the last mark, so this wait must be polled after the
    // fixed update and before anything else is logged.
    host->start_routine(host->log_after(Wait::until([] { return s_log.ends_with('f'); }), "u"));
    // A frame lasts 1/60 s, so after 59 the one-second wait is still short of its time, and the
    // next frame completes it. The marks follow the kind of wait, not the order in which the
    // routines were started.
    run_frames(59);
    EXPECT_EQ(s_log, "0efu");
    run_frames();
    EXPECT_EQ(s_log, "0efus");
}

TEST(Routine, TheNextTimerIsTheSoonestTimeThatOneWaitsForInUnscaledSeconds) {
    const auto host = make_host();
    EXPECT_EQ(Scheduler::SecondsToNextTimer(), std::nullopt);
    host->start_routine(host->log_after(Wait::frame(), "f"));
    host->start_routine(host->log_after(Wait::until([] { return false; }), "u"));
    // Waits for a frame or a condition have no known time, so they give no timer.
    EXPECT_EQ(Scheduler::SecondsToNextTimer(), std::nullopt);

    host->start_routine(host->log_after(Wait::seconds(2), "s"));
    host->start_routine(host->log_after(Wait::real_seconds(1), "r"));
    EXPECT_NEAR(Scheduler::SecondsToNextTimer().value(), 1, 1e-3);
    run_frames(30);
    EXPECT_NEAR(Scheduler::SecondsToNextTimer().value(), 0.5, 1e-3);
    // Twice as fast, the scaled wait's 1.5 s come in 0.75 s; stopped, it waits for no time to come.
    FrameTime::set_scale(2);
    EXPECT_NEAR(Scheduler::SecondsToNextTimer().value(), 0.5, 1e-3);
    // The real wait had 30 frames left and is over after 31. The scaled one has 0.75 - 31/60,
    // about 0.233 s, to go.
    run_frames(31);
    EXPECT_EQ(s_log, "fr");
    EXPECT_NEAR(Scheduler::SecondsToNextTimer().value(), 0.75 - 31 / 60.0, 1e-3);
    FrameTime::set_scale(0);
    EXPECT_EQ(Scheduler::SecondsToNextTimer(), std::nullopt);
    // The scale is shared by everything that runs in frames, so it is put back.
    FrameTime::set_scale(1);
}

TEST(Routine, OneThatEndsInItsFirstStepLeavesAnEmptyHandle) {
    const auto host = make_host();
    // Both routines finish inside start_routine, before the handle is assigned; the handle must
    // come back empty rather than refer to an ended routine.
    host->slot = host->start_routine(host->nest(host->run_at_once([] { s_log += "inner "; })));
    EXPECT_EQ(s_log, "inner outer");
    EXPECT_FALSE(host->slot);
}

TEST(Routine, OneThatStopsOrReplacesItselfRunsOnToItsNextWait) {
    const auto host = make_host();
    // Stopping from within does not cut the current step short. The log goes a, then b from the
    // replacement's first step, then a again as the stopped routine reaches its next wait. It ends
    // there without logging "outer", and its end must not clear the slot, which now holds the
    // replacement.
    host->slot = host->start_routine(host->nest(host->tick("a", [&] {
        host->slot.stop();
        EXPECT_FALSE(host->slot);
        host->slot = host->start_routine(host->tick("b"));
    })));
    run_frames();
    EXPECT_EQ(s_log, "aba");
    EXPECT_TRUE(host->slot);
    run_frames(5);
    EXPECT_EQ(s_log, "ababb");
}

TEST(Routine, EndsWithItsObjectButNotWithItsComponentBeingDisabled) {
    const Testing::LogCapture log;
    const auto host = make_host();
    // Disabling the component leaves the routine running; deactivating the object ends it, but
    // only at the next wait, so the second mark is still logged and the third is not.
    const auto handle = host->start_routine(host->tick("a", [&] { host->Owner().set_active(false); }));
    host->set_is_enabled(false);
    run_frames(3);
    EXPECT_EQ(s_log, "aa");
    EXPECT_FALSE(handle);

    EXPECT_FALSE(host->start_routine(host->tick("b")));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("inactive object 'host'")));

    host->Owner().set_active(true);
    host->start_routine(host->tick("c", [&] { host->Owner().destroy_now(); }));
    run_frames(3);
    EXPECT_EQ(s_log, "aacc");
}

TEST(Routine, AFailureEndsItAndThoseAroundItButNoOther) {
    const Testing::LogCapture log;
    const auto host = make_host();
    // The exception ends the inner routine before its second mark and the outer one before
    // "outer", yet it is logged only once.
    host->start_routine(host->nest(host->tick("a", [] { throw Error("step failed"); })));
    host->start_routine(host->tick("b"));
    run_frames(3);
    EXPECT_EQ(s_log, "abbb");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("step failed")));
}

TEST(Task, KeepsADestroyedHostInMemoryUntilItEnds) {
    const auto host = make_host();
    // A weak pointer shows when the memory is really freed. The Ref turns false on destruction,
    // and it does not keep the object in memory, since the pointer expires while the Ref is still
    // in scope.
    const std::weak_ptr<Object> memory = host->weak_from_this();
    const TaskSource<> gate;
    host->log_name_after(gate.task());
    host->Owner().destroy();
    run_frames(2);
    EXPECT_FALSE(host);

    gate.succeed();
    EXPECT_EQ(s_log, "host destroyed");
    EXPECT_TRUE(memory.expired());
}

struct PlainOwner : Tracked {
    Task<> count_later() {
        co_await Wait::frame();
        // Resuming here after the owner is gone would write to freed memory. A unique_ptr leaves
        // the task no share in the ownership, so the task is cancelled instead.
        ++count;
    }

    int count = 0;
};

TEST(Task, IsCancelledWhenAnOwnerThatItCannotKeepIsGone) {
    auto owner = std::make_unique<PlainOwner>();
    const auto task = owner->count_later();
    owner.reset();
    run_frames();
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
}

Task<int> doubled(Task<int> input) {
    co_return 2 * co_await input;
}

TEST(Task, PassesResultsAndFailuresOnAndLogsThoseNobodyAwaits) {
    const Testing::LogCapture log;
    const TaskSource<int> good, bad, cancelled;
    // The 3 passes through two levels, 6 and then 12. A finished task can be awaited again, which
    // gives 24 below.
    const auto result = doubled(doubled(good.task()));
    // The failure crosses both levels but is logged once, for the outer task that nobody awaits.
    // The cancellation below is not logged.
    doubled(doubled(bad.task()));
    doubled(cancelled.task());

    good.succeed(3);
    EXPECT_EQ(result.Result(), 12);
    EXPECT_EQ(doubled(result).Result(), 24);
    bad.fail(std::make_exception_ptr(Error("load failed")));
    cancelled.cancel();
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("load failed")));
}

TEST(Task, WhenAllWaitsForEveryOneEvenAfterAFailure) {
    const TaskSource<> first, second;
    // The empty task counts as done. The first failure is held back until the second task ends,
    // and then Result throws it.
    const auto all = when_all({first.task(), second.task(), Task<>()});
    first.fail(std::make_exception_ptr(Error("first failed")));
    EXPECT_FALSE(all.IsDone());
    second.succeed();
    EXPECT_THROW(all.Result(), Error);
}

TEST(Cancellation, ReachesLinkedTokensThatOutliveTheirSources) {
    CancellationSource root;
    // The intermediate sources are temporaries, gone at the end of this statement, so the links
    // must survive in the token. An empty token among the parents is accepted.
    const auto token = CancellationSource::linked({CancellationSource::linked({root.token(), {}}).token()}).token();
    token.subscribe([] { s_log += "x"; });
    root.cancel();
    root = CancellationSource();
    // The token stays cancelled although root now holds a new source, so this callback runs at
    // once.
    token.subscribe([] { s_log += "y"; });
    EXPECT_EQ(s_log, "xy");
    EXPECT_FALSE(root.is_cancelled());
}

TEST(Jobs, AllFinishBeforeAFailureIsThrown) {
    std::array<int, 4> done{};
    const auto job = [&](int index) {
        // Each job writes an element of its own, so no lock is needed. A job still running after
        // run_jobs threw could write to an array that no longer exists.
        done[index] = 1;
        if (index == 1) throw Error("job failed");
    };
    EXPECT_THROW(run_jobs(4, job), Error);
    EXPECT_THAT(done, testing::Each(1));
}

TEST(Jobs, AJobMeanwhileTakesAFreeThreadOrItsOwnButNeverWaitsBehindABusyOne) {
    make_job_threads(1);
    std::promise<void> release;
    auto busy = run_meanwhile([held = release.get_future()] {
        held.wait();
        return std::this_thread::get_id();
    });
    auto next = run_meanwhile([] { return std::this_thread::get_id(); });
    // The first job is held until after this check, so one queued behind it would time out here.
    // Both jobs are alive at the same time, which makes comparing their thread ids meaningful.
    ASSERT_EQ(next.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    release.set_value();
    const std::thread::id next_thread = next.get();
    EXPECT_NE(busy.get(), next_thread);
    EXPECT_NE(next_thread, std::this_thread::get_id());

    // The exception is carried by the future and comes out in get, on the calling thread.
    auto failing = run_meanwhile([]() -> int { throw Error("job failed"); });
    EXPECT_THROW(failing.get(), Error);
}

}  // namespace
}  // namespace Engine
