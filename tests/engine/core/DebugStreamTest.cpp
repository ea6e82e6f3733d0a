/*
 * Checks that a log listener which itself logs doesn't recurse without end. StreamListener stores
 * each line it hears and answers it through Debug::Log, so one line sent from the test sets off
 * the chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

struct StreamListener {
    std::vector<std::string> lines;
    void OnLine(const std::string& message, const std::string&, engine::LogType) {
        lines.push_back(message);
        engine::Debug::Log("heard: " + message);
    }
};

TEST(DebugStream, ListenerThatLogsIsCalledABoundedNumberOfTimes) {
    engine::Debug::SetConsoleEnabled(false);
    StreamListener listener;
    auto handler = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>::Bind(
        &listener, &StreamListener::OnLine);
    engine::Application::logMessageReceived.Add(handler);
    engine::Debug::Log("first");
    // The handler points at a local object, so it has to be detached before that goes out of
    // scope. The line logged below confirms it hears nothing more.
    engine::Application::logMessageReceived.Remove(handler);
    engine::Debug::SetConsoleEnabled(true);

    // The listener hears the line and its own reply to it once; the reply's reply stops at the console.
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"first", "heard: first"}));
    engine::Debug::Log("after");
    EXPECT_EQ(listener.lines.size(), 2u);
}

}  // namespace
