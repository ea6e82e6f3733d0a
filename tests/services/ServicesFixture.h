#pragma once
// A fresh headless world per test with the engine's log stream recorded (time prefix removed) and
// readers for the analytics outboxes in the test's data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/Debugger.h"
#include "services/sdk/OutboxFile.h"

namespace servicestest {

using Json = nlohmann::ordered_json;

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_world = std::make_unique<engine::testing::HeadlessWorld>(
            engine::testing::HeadlessWorld::Options{.quietConsole = true});
        engine::Application::logMessageReceived.Add(m_recorder);
    }
    void TearDown() override {
        engine::Application::logMessageReceived.Remove(m_recorder);
        m_world.reset();
    }

    engine::testing::HeadlessWorld& world() { return *m_world; }

    // Plain-level lines are off as shipped; tests of those lines turn them on.
    static void EnablePlainLog() { BK::Debugger::SetSwitches(true, true); }

    // Every outbox line of a role, in order.
    static std::vector<Json> Outbox(const std::string& role) {
        std::vector<Json> out;
        std::ifstream in(sdk::OutboxFile(role).path());
        for (std::string line; std::getline(in, line);)
            out.push_back(Json::parse(line));
        return out;
    }
    // The lines of a role written since `from` lines.
    static std::vector<Json> OutboxSince(const std::string& role, size_t from) {
        auto all = Outbox(role);
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // Recorded messages with the "[HH:mm:ss.fff]: " prefix removed.
    std::vector<std::string> Messages() const {
        static const std::regex prefix(R"(^\[\d\d:\d\d:\d\d\.\d{3}\]: )");
        std::vector<std::string> out;
        for (const auto& m : m_messages)
            out.push_back(std::regex_replace(m, prefix, ""));
        return out;
    }
    std::vector<std::string> MessagesSince(size_t from) const {
        auto all = Messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    size_t MessageCount() const { return m_messages.size(); }
    bool Logged(const std::string& message) const {
        for (const auto& m : Messages())
            if (m == message) return true;
        return false;
    }
    int CountLogged(const std::string& message) const {
        int n = 0;
        for (const auto& m : Messages())
            n += m == message;
        return n;
    }

private:
    std::unique_ptr<engine::testing::HeadlessWorld> m_world;
    std::vector<std::string> m_messages;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_recorder =
        [this](const std::string& m, const std::string&, engine::LogType) { m_messages.push_back(m); };
};

}  // namespace servicestest
