#pragma once
// A test that records every line of the engine's log stream as it arrives (time prefix kept), with
// the plain-level lines switched on while it runs. Fixtures above it call its SetUp and TearDown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "foundation/Debugger.h"

class LogLinesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BK::Debugger::SetSwitches(true, true);
        m_listener = Listener(
            [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
        engine::Application::logMessageReceived.Add(m_listener);
    }
    void TearDown() override {
        engine::Application::logMessageReceived.Remove(m_listener);
        BK::Debugger::SetSwitches(false, true);
    }

    std::vector<std::string> lines;

private:
    using Listener = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>;
    Listener m_listener;
};
