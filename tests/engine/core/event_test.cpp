/*
 * Checks how an event treats its listeners when they join, leave, die or throw, also in the middle
 * of a raise or from two threads. Most tests let listeners add a mark to a shared log and compare
 * it with the expected order of calls.
 */
#include "engine/core/event.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

struct Listener : Tracked {
    Listener(std::string& log, char mark) : log(log), mark(mark) {}

    void on_raise() {
        log += mark;
        // Left unset in some tests, where calling it must do nothing.
        then();
    }

    std::string& log;
    char mark;
    Action<> then;
};

TEST(Event, RemovesTheLatestEntryOfAListener) {
    std::string log;
    Listener a(log, 'a'), b(log, 'b'), absent(log, 'x');
    Event<> event;
    // With a subscribed twice the first raise logs "aba". Unsubscribing takes away the later
    // entry, so the second logs "ab".
    for (Listener* listener : {&a, &b, &a}) event.subscribe(listener, &Listener::on_raise);
    event.raise();
    event.unsubscribe(&a, &Listener::on_raise);
    event.unsubscribe(&absent, &Listener::on_raise);
    event.raise();
    EXPECT_EQ(log, "abaab");
}

TEST(Event, ChangesDuringARaiseCountFromTheNextButTheDeadAreSkippedAtOnce) {
    std::string log;
    Listener first(log, 'a'), removed(log, 'b'), added(log, 'd');
    auto destroyed = std::make_unique<Listener>(log, 'c');
    Event<> event;
    for (Listener* listener : {&first, &removed, destroyed.get()}) event.subscribe(listener, &Listener::on_raise);
    // The first raise logs "ab": b is still heard although it was unsubscribed, d has to wait and
    // c is dead. The second logs "ad".
    first.then = [&] {
        event.unsubscribe(&removed, &Listener::on_raise);
        event.subscribe(&added, &Listener::on_raise);
        destroyed.reset();
        // Keeps the second raise from subscribing d again.
        first.then = nullptr;
    };
    event.raise();
    event.raise();
    EXPECT_EQ(log, "abad");
}

TEST(Event, AThrowEndsOnlyThatRaise) {
    Event<bool> event;
    int calls = 0;
    event.subscribe([](bool fail) {
        if (fail) throw Error("listener failed");
    });
    event.subscribe([&](bool) { ++calls; });
    EXPECT_THROW(event.raise(true), Error);
    event.raise(false);
    EXPECT_EQ(calls, 1);
}

TEST(Event, KeepsASharedListenerAliveUntilItLeaves) {
    std::string log;
    Event<> event;
    auto listener = std::make_shared<Listener>(log, 'a');
    const Ref<Listener> watch = listener;
    // The event now holds the sole owning pointer, as watch does not keep the listener alive.
    event.subscribe(std::move(listener), &Listener::on_raise);
    watch->then = [&] { event.unsubscribe(watch, &Listener::on_raise); };
    event.raise();
    EXPECT_EQ(log, "a");
    EXPECT_FALSE(watch);
    EXPECT_THROW(watch->on_raise(), NullError);
}

TEST(Event, LosesNoSubscriptionBetweenThreads) {
    Event<> event;
    int calls = 0;
    const auto join = [&] {
        for (int count = 0; count < 200; ++count) event.subscribe([&] { ++calls; });
    };
    // Just the subscribing is concurrent; the counter is touched after the join, so a plain int
    // will do.
    std::thread other(join);
    join();
    other.join();
    event.raise();
    EXPECT_EQ(calls, 400);
}

}  // namespace
}  // namespace Engine
