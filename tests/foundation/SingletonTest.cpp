/*
 * Checks a lazily built singleton that belongs to no scene: one construction under concurrent
 * reads, a retry after a throwing constructor, and a new instance for a new world. Each test sets
 * up a HeadlessWorld before its first read, because the instance does not outlast the world. The
 * helper types count constructions in statics, which do outlast it and are therefore reset by the
 * tests.
 */
#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace singletontest {

struct Counted : BK::Singleton<Counted> {
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<bool> secondReaderStarted{false};
    Counted() {
        ++constructed;
        // Give the other reader every chance to reach the lock while this one holds it.
        for (int i = 0; i < 100000 && !secondReaderStarted; ++i)
            std::this_thread::yield();
        // The flag is raised just before the second thread calls Instance(), so these extra yields
        // cover the gap between the two.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
    }
};

struct Flaky : BK::Singleton<Flaky> {
    static inline int attempts = 0;
    Flaky() {
        // The count rises before the throw, so attempt 1 fails and attempt 2 succeeds.
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

struct Plain : BK::Singleton<Plain> {
    int value = 0;
};

}  // namespace singletontest

namespace {

using namespace singletontest;

TEST(Singleton, TwoThreadsReadingAtOnceConstructOnce) {
    engine::testing::HeadlessWorld w;
    Counted::constructed = 0;
    // Neither thread passes the latch until both have arrived, which makes the two reads overlap.
    std::latch go(2);
    Counted* a = nullptr;
    Counted* b = nullptr;
    std::thread first([&] {
        go.arrive_and_wait();
        a = Counted::Instance();
    });
    std::thread second([&] {
        go.arrive_and_wait();
        Counted::secondReaderStarted = true;
        b = Counted::Instance();
    });
    // Joining first makes the plain pointers a and b readable here without a lock.
    first.join();
    second.join();
    EXPECT_EQ(Counted::constructed, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
}

TEST(Singleton, FailingConstructorReachesTheCallerAndTheNextReadRetries) {
    engine::testing::HeadlessWorld w;
    Flaky::attempts = 0;
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    Flaky* made = Flaky::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Flaky::attempts, 2);
    EXPECT_EQ(Flaky::Instance(), made);
}

TEST(Singleton, AFreshWorldStartsWithAFreshInstance) {
    {
        engine::testing::HeadlessWorld w;
        Plain::Instance()->value = 7;
    }
    engine::testing::HeadlessWorld w;
    // The 7 was written to the earlier world's instance; reading 0 shows a newly constructed
    // object.
    EXPECT_EQ(Plain::Instance()->value, 0);
}

}  // namespace
