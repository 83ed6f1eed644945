/*
 * Checks an event type that calls a list of listeners, either member functions or callables. The
 * tests add and remove listeners, raise the event and compare what was logged or counted. They pin
 * down the calling order, which entry a removal takes, what happens to changes made during a
 * raise, and that a throwing listener does not stop the others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Log.h"

using testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, RaisesInOrderAndNothingWhenEmpty) {
    engine::Event<int> event;
    // Raising without listeners has to pass quietly.
    event.Raise(1);
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add([&log](int v) { log.push_back("lambda" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_THAT(log, ElementsAre("a7", "b7", "lambda7"));
}

TEST(Event, RemoveTakesOutTheLastEqualMemberEntryOnly) {
    engine::Event<int> event;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Add(&a, &Listener::OnValue);
    // The second of the two equal entries goes, so "a1" stays in front. Removing the first one
    // would log b1, aother1, a1.
    event.Remove(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "aother1"));
    log.clear();
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);  // nothing left to remove: harmless
    event.Raise(2);
    EXPECT_THAT(log, ElementsAre("b2", "aother2"));
}

TEST(Event, CallableRemovedByItsKey) {
    engine::Event<> event;
    int calls = 0;
    // Lambdas cannot be compared for equality, so the key returned here is what identifies the
    // entry for removal.
    const auto key = event.Add([&calls] { ++calls; });
    event.Add([&calls] { calls += 10; });
    event.Remove(key);
    event.Raise();
    EXPECT_EQ(calls, 10);
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    engine::Event<> event;
    std::vector<std::string> log;
    // Declared ahead of the callback, which captures it by reference. It gets its value from the
    // second Add, before the raise reads it.
    engine::Event<>::Key second;
    event.Add([&] {
        log.push_back("first");
        event.Add([&] { log.push_back("added"); });
        event.Remove(second);
    });
    second = event.Add([&] { log.push_back("second"); });
    event.Raise();
    // The removed "second" still runs in this raise, and "added" does not run yet.
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST(Event, ExceptionInACallbackIsLoggedAndTheRestStillRun) {
    engine::Event<int> event;
    int after = 0;
    event.Add([](int) { throw std::runtime_error("bad listener"); });
    event.Add([&after](int v) { after = v; });
    // The capture has to exist before the raise in order to see the logged error.
    engine::Log::Capture capture;
    event.Raise(3);
    EXPECT_EQ(after, 3);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Exception in event callback: bad listener"));
}

}  // namespace
