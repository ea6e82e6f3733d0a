#include "engine/storage/WriteQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WriteQueue;

// Jobs run one after another off the calling thread; their Done callbacks run on the calling
// thread, in order, and only once the work has ended.
TEST(WriteQueue, RunsJobsInOrderOffTheCallerAndHandsResultsBackOnIt) {
    const std::thread::id caller = std::this_thread::get_id();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::vector<std::string> worked, done;  // `worked` is touched by the writer only until Flush
    bool offCaller = true, doneOnCaller = true;

    WriteQueue::Post(
        [&, open] {
            open.wait();
            offCaller = offCaller && std::this_thread::get_id() != caller;
            worked.push_back("a");
        },
        [&] {
            doneOnCaller = doneOnCaller && std::this_thread::get_id() == caller;
            done.push_back("a");
        });
    WriteQueue::Post([&] { worked.push_back("b"); },
                     [&] {
                         doneOnCaller = doneOnCaller && std::this_thread::get_id() == caller;
                         done.push_back("b");
                     });
    EXPECT_EQ(WriteQueue::Pending(), 2u);
    WriteQueue::DeliverFinished();  // the first job is held at the gate: nothing has ended
    EXPECT_TRUE(done.empty());

    gate.set_value();
    WriteQueue::Flush();
    EXPECT_EQ(worked, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(offCaller);
    EXPECT_TRUE(doneOnCaller);
    EXPECT_EQ(WriteQueue::Pending(), 0u);
}

TEST(WriteQueue, AJobThatThrowsDoesNotStopTheWriter) {
    bool later = false, firstDone = false;
    WriteQueue::Post([] { throw std::runtime_error("disk gone"); }, [&] { firstDone = true; });
    WriteQueue::Post([&] { later = true; });
    WriteQueue::Flush();
    EXPECT_TRUE(firstDone);
    EXPECT_TRUE(later);
}

}  // namespace
