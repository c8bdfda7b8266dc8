/*
 * Exercises asynchronous operations through their handles, with the test itself deciding when each
 * one ends. A hand-driven operation counts how often it is executed and destroyed, and stays
 * unfinished until a test calls succeed or fail on it, which makes the order of events exact. The
 * tests then read statuses, results and those counts to see when waiting code goes on, what keeps
 * an operation alive and how a failure reaches the operations built on it.
 */
#include <gmock/gmock.h>

#include "engine/assets/catalogue/operations.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "support/frames.h"
#include "support/log_capture.h"

using namespace Engine;
using enum OperationStatus;

namespace {

struct Manual : Operation<int> {
    using Operation::fail;
    using Operation::succeed;

    void execute() override { ++executions; }
    void destroy() override { ++destructions; }
    DownloadStatus OwnDownloadStatus() const override { return download; }

    int executions = 0;
    int destructions = 0;
    DownloadStatus download;
};

Task<int> result_of(AsyncHandle<int> handle) {
    co_return co_await handle;
}

Routine wait_for(AsyncHandle<int> handle) {
    co_await handle;
}

}  // namespace

class AsyncOperations : public testing::Test {
protected:
    const std::shared_ptr<Manual> m_first = std::make_shared<Manual>();
    const std::shared_ptr<Manual> m_second = std::make_shared<Manual>();
};

// An empty or failed handle does not make the awaiting task throw; it yields 0, the default int. A
// routine that waits for an empty handle ends within start, so the handle it gets back is already
// false.
TEST_F(AsyncOperations, TasksAndRoutinesWaitOnlyForWhatStillRuns) {
    EXPECT_EQ(result_of({}).Result(), 0);
    EXPECT_EQ(result_of(Operations::completed(4)).Result(), 4);
    EXPECT_EQ(result_of(Operations::failed<int>(nullptr)).Result(), 0);
    EXPECT_FALSE(Scheduler::start(wait_for({})));

    const auto handle = m_first->start();
    const auto task = result_of(handle);
    const auto routine = Scheduler::start(wait_for(handle));
    Testing::run_frames(2);
    EXPECT_FALSE(task.IsDone());
    EXPECT_TRUE(routine);

    m_first->succeed(7);
    // The first outcome stands: this call changes neither the status nor the 7 that the task has
    // received. The task is done without a frame in between, while the routine is checked only
    // after one more.
    m_first->fail("too late");
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(handle.Status(), Succeeded);
    Testing::run_frames(1);
    EXPECT_FALSE(routine);
}

TEST_F(AsyncOperations, NeitherAReleaseNorAThrowInOneCallbackRobsTheNext) {
    Testing::LogCapture log;
    const auto handle = m_first->start();
    std::vector<bool> validity;
    const auto look = [&](const AsyncHandle<int>& done) { validity.push_back(done.IsValid()); };
    // This releases the sole reference while callbacks are still being run. The next callback must
    // still see a valid handle, so destruction has to wait until those already registered have
    // been called.
    handle.when_done([](const AsyncHandle<int>& done) {
        done.release();
        throw Error("listener");
    });
    handle.when_done(look);
    m_first->succeed(3);
    // Registered after the end, this callback still runs, but by then the handle is invalid, hence
    // the false in second place.
    handle.when_done(look);
    handle.release();

    EXPECT_THAT(validity, testing::ElementsAre(true, false));
    EXPECT_EQ(handle.Result(), 3);
    EXPECT_EQ(m_first->destructions, 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AsyncOperations, ADependencyIsAwaitedAndHeld) {
    const auto dependency = m_first->start();
    const auto handle = m_second->start(dependency);
    // The waiting operation holds its own reference, so the dependency outlives this release and
    // is destroyed only once the dependent handle is released too.
    dependency.release();
    EXPECT_EQ(m_second->executions, 0);

    m_first->fail("no");
    // A failed dependency also lets the waiting operation execute; it may still succeed.
    EXPECT_EQ(m_second->executions, 1);
    m_second->succeed(1);
    EXPECT_TRUE(dependency.IsValid());
    handle.release();
    EXPECT_EQ(m_first->destructions, 1);
}

TEST_F(AsyncOperations, AnEarlierRunCannotDestroyALaterOne) {
    const auto earlier = m_first->start();
    // Starting the same object again turns the earlier handle Failed, and releasing that handle
    // must not count against the new run.
    const auto later = m_first->start();
    earlier.release();
    m_first->succeed(2);
    EXPECT_EQ(earlier.Status(), Failed);
    EXPECT_EQ(later.Result(), 2);
    EXPECT_EQ(m_first->destructions, 0);
}

TEST_F(AsyncOperations, AGroupSumsDownloadsWaitsForAllAndNamesItsFailure) {
    EXPECT_EQ(Operations::group({}).Status(), Succeeded);

    m_first->download = {10, 10};
    m_second->download = {0, 30};
    const auto member = m_first->start();
    const auto group = Operations::group({member, AsyncHandle<>(), m_second->start()}, true);
    member.release();
    // Bytes are summed before dividing: (10 + 0) / (10 + 30) = 0.25. The empty member adds
    // nothing.
    EXPECT_EQ(group.DownloadStatus().Percent(), 0.25f);

    m_first->fail("outer", std::make_exception_ptr(RemoteError("http://host/a", 404, "gone")));
    m_second->download = {30, 30};
    // The sums are now 40 of 40, yet the group stays below 1 because a member is still running.
    EXPECT_LT(group.DownloadStatus().Percent(), 1);
    m_second->succeed(1);
    EXPECT_EQ(group.Status(), Failed);
    EXPECT_EQ(deref(RemoteError::find_in(group.Failure())).ResponseCode(), 404);
    EXPECT_FALSE(member.IsValid());
}

TEST_F(AsyncOperations, AChainAdoptsTheNextHandleAndKeepsItselfAlive) {
    const auto first = m_first->start();
    std::string outcome;
    Operations::chain(first, [](AsyncHandle<int> done) {
        return Operations::completed(std::to_string(done.Result()));
    }).when_done([&](const AsyncHandle<std::string>& done) { outcome = done.Result(); });
    const auto adopting = Operations::chain(first, [&](auto) { return m_second->start(); });
    const auto invalid = Operations::chain(first, [](auto) { return AsyncHandle<>(); });
    const auto throwing = Operations::chain(first, [](auto) -> AsyncHandle<> { throw Error("no"); });

    m_first->succeed(5);
    EXPECT_EQ(outcome, "5");
    EXPECT_EQ(invalid.Status(), Failed);
    EXPECT_EQ(throwing.Status(), Failed);
    // Released while the adopted operation runs, the chain still takes its result, 6, and only
    // then lets it be destroyed.
    adopting.release();
    EXPECT_EQ(m_second->destructions, 0);
    m_second->succeed(6);
    EXPECT_EQ(adopting.Result(), 6);
    EXPECT_EQ(m_second->destructions, 1);
}
