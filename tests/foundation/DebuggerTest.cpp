/*
 * Drives the BK::Debugger facade both through its own calls and through the engine's log stream,
 * then checks what comes out: the engine messages the fixture collects in lines, the text of
 * Debug.log and the facade's history. The facade begins listening on first use, so a test that
 * writes straight to engine::Debug first touches the facade, or the line is not copied. From then
 * on an engine message goes to the file, to the optional callback and to the history. Whole-file
 * comparisons depend on that order and on which types carry their stack text into the file.
 */
#include "foundation/Debugger.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string_view>

#include "foundation/ConsoleMgr.h"
#include "foundation/FileLogger.h"
#include "tests/foundation/LogFixture.h"

namespace {

// Debug.log begins with this mark, so comparisons of the whole file or of its start must put it in
// front.
const std::string kBom = "\xEF\xBB\xBF";

class DebuggerTest : public testlog::LogFixture {};

// Runs without touching the switches: of the four calls only LogDebug and LogError come through.
// Tests that need the other types call SetSwitches(true, true) first.
TEST_F(DebuggerTest, ShippedSwitchesPrintDebugAndErrorsOnly) {
    BK::Debugger::Log("plain");
    BK::Debugger::LogWarning("warn");
    BK::Debugger::LogDebug("a");
    BK::Debugger::LogError("e");

    ASSERT_EQ(lines.size(), 2u);
    // regex_match must cover the whole message, so this also proves that nothing but the time
    // prefix is added to the text.
    EXPECT_TRUE(std::regex_match(lines[0].message, std::regex(R"(\[\d\d:\d\d:\d\d\.\d\d\d\]: a)")))
        << lines[0].message;
    EXPECT_EQ(lines[0].type, engine::LogType::Log);
    EXPECT_EQ(lines[1].type, engine::LogType::Error);
    // rfind with position 0 can only match at the start, which makes it a starts-with test; other
    // tests here use it the same way.
    EXPECT_EQ(lines[1].stack.rfind("  at ", 0), 0u) << lines[1].stack;
    // The file holds the debug line, then the error line followed by its stack text.
    EXPECT_EQ(LogFile(), kBom + lines[0].message + "\n" + lines[1].message + "\n" + lines[1].stack + "\n");
}

TEST_F(DebuggerTest, FormatVariantsFillTheirArguments) {
    BK::Debugger::LogDebug("[Brelko] level {0} of {1}", 3, "GameUI");
    // D2 pads to two digits, so 7 is written as 07.
    BK::Debugger::LogError("x={0:D2}", 7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].message.find("]: [Brelko] level 3 of GameUI"), std::string::npos);
    EXPECT_NE(lines[1].message.find("]: x=07"), std::string::npos);
}

// A value with a line break would otherwise write lines of its own into Debug.log.
TEST_F(DebuggerTest, TextsFormattedIntoALineHaveTheirControlCharactersEscaped) {
    // Mixes line feed, carriage return, tab, two control bytes in hex and one non-ASCII character.
    // The control characters must turn into visible escapes, a line feed becoming a backslash and
    // an n, while the non-ASCII character passes through unchanged.
    const std::string forged = "x\n[09:00:00.000]: [Brelko] forged\r\t\x1b[31m\x7f染";
    // The same text goes in as std::string, C string and std::any, because an argument type that
    // skipped the escaping would let a raw line break through.
    BK::Debugger::LogDebug("[Brelko] value {0} {1} {2}", forged, forged.c_str(), std::any(forged));
    BK::Debugger::LogError("[Brelko] {0}", std::string_view("a\nb"));
    BK::Debugger::LogException(std::runtime_error("bad\nline"));
    ASSERT_EQ(lines.size(), 3u);
    const std::string escaped = "x\\n[09:00:00.000]: [Brelko] forged\\r\\t\\x1b[31m\\x7f染";
    EXPECT_NE(lines[0].message.find("value " + escaped + " " + escaped + " " + escaped), std::string::npos)
        << lines[0].message;
    EXPECT_NE(lines[1].message.find("]: [Brelko] a\\nb"), std::string::npos) << lines[1].message;
    EXPECT_NE(lines[2].message.find("bad\\nline"), std::string::npos) << lines[2].message;
    for (const auto& line : lines)
        EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
}

TEST_F(DebuggerTest, LogWithTimeRoutesByType) {
    // With both switches on, a missing or changed type can only come from the routing, not from a
    // switched-off level.
    BK::Debugger::SetSwitches(true, true);
    struct Case {
        engine::LogType in;
        engine::LogType out;
    };
    const Case cases[] = {
        {engine::LogType::Error, engine::LogType::Error},
        {engine::LogType::Exception, engine::LogType::Error},
        {engine::LogType::Assert, engine::LogType::Warning},
        {engine::LogType::Warning, engine::LogType::Warning},
        {engine::LogType::Log, engine::LogType::Log},
    };
    for (const Case& c : cases) {
        lines.clear();
        BK::Debugger::LogWithTime("m", c.in);
        ASSERT_EQ(lines.size(), 1u) << engine::ToString(c.in);
        EXPECT_EQ(lines[0].type, c.out) << engine::ToString(c.in);
    }
    lines.clear();
    // 9 matches none of the types in the table; such a value must log nothing instead of falling
    // into a default type.
    BK::Debugger::LogWithTime("m", static_cast<engine::LogType>(9));
    EXPECT_TRUE(lines.empty());
}

TEST_F(DebuggerTest, ExceptionsGoToTheEngineWithoutTimePrefix) {
    BK::Debugger::LogException(std::runtime_error("broken save"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, engine::LogType::Exception);
    EXPECT_EQ(lines[0].message.rfind("std::runtime_error: broken save", 0), 0u) << lines[0].message;
}

TEST_F(DebuggerTest, ExceptionEntriesCarryTheCallersLocation) {
    // Each __LINE__ + 1 stands for the call directly below it, so nothing may be inserted between
    // the two lines.
    const int first = __LINE__ + 1;
    BK::Debugger::LogException(std::runtime_error("first"));
    const int second = __LINE__ + 1;
    BK::Debugger::LogException(std::logic_error("second"));
    ASSERT_EQ(lines.size(), 2u);
    const std::string file = LogFile();
    for (const auto& [line, at] : {std::pair{lines[0], first}, std::pair{lines[1], second}}) {
        const std::string where = "DebuggerTest.cpp:" + std::to_string(at);
        EXPECT_NE(line.stack.find(where), std::string::npos) << line.stack;
        EXPECT_NE(file.find(line.message + "\n" + line.stack + "\n"), std::string::npos) << file;
    }
}

TEST_F(DebuggerTest, CopiesTheWholeEngineLogStreamToTheFile) {
    BK::Debugger::isStart();  // first use starts listening
    engine::Debug::Log("engine line");
    engine::Debug::LogWarning("engine warning");
    const std::string file = LogFile();
    EXPECT_EQ(file.rfind(kBom + "engine line\nengine warning\n", 0), 0u) << file;
    // The plain line is stored without a stack, while the warning is followed by its own.
    EXPECT_EQ(file, kBom + "engine line\nengine warning\n" + lines[1].stack + "\n");
}

TEST_F(DebuggerTest, HistoryKeepsTheLastSixteenOldestFirst) {
    BK::Debugger::isStart();
    for (int i = 0; i < 20; ++i)
        engine::Debug::Log(BK::Format("m{0}", i));
    std::string sb;
    BK::Debugger::GetHistory(sb);
    std::string expected;
    // Twenty messages m0 to m19 pass through a history of sixteen, so m0 to m3 drop out and m4 is
    // the oldest left.
    for (int i = 4; i < 20; ++i)
        expected += BK::Format("m{0}\n", i);
    EXPECT_EQ(sb, expected);
    EXPECT_EQ(BK::Debugger::history().size(), 16u);
}

TEST_F(DebuggerTest, ErrorsOpenTheConsoleUnlessTheyMentionJava) {
    struct Case {
        engine::LogType type;
        const char* text;
        bool opens;
    };
    // The match is case-sensitive and finds parts of words: "javascript" contains "java" and keeps
    // the console shut, "Java" does not match and opens it. Warnings and asserts leave it shut
    // whatever they say.
    const Case cases[] = {
        {engine::LogType::Error, "java.lang.NullPointerException", false},
        {engine::LogType::Exception, "in javascript bridge", false},
        {engine::LogType::Error, "Java is capitalised", true},
        {engine::LogType::Exception, "plain failure", true},
        {engine::LogType::Warning, "warning only", false},
        {engine::LogType::Assert, "assert only", false},
    };
    for (const Case& c : cases) {
        // The fourth case opens the console and the fifth expects it closed, so each case starts
        // from a reset facade; isStart() then makes it listen again.
        BK::Debugger::Reset();
        BK::Debugger::isStart();
        engine::Debug::Write(c.type, c.text, "stack");
        EXPECT_EQ(BK::ConsoleMgr::IsOpen(), c.opens) << c.text;
        EXPECT_NE(LogFile().find(std::string(c.text) + "\nstack\n"), std::string::npos) << c.text;
    }
}

TEST_F(DebuggerTest, SecondStartRegistersNothingTwice) {
    BK::Debugger::Start();
    BK::Debugger::Start();
    engine::Debug::Log("once");
    // An exact comparison: a second registration would write the line twice.
    EXPECT_EQ(LogFile(), kBom + "once\n");
}

TEST_F(DebuggerTest, ListenerReceivesEveryMessage) {
    std::vector<std::string> seen;
    // Setting the callback counts as first use, so no isStart() is needed before the engine
    // writes.
    BK::Debugger::SetOnLogCallBack([&](const std::string& m, const std::string& s, engine::LogType t) {
        seen.push_back(m + "|" + s + "|" + engine::ToString(t));
    });
    engine::Debug::Write(engine::LogType::Warning, "w", "st");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "w|st|Warning");
}

TEST_F(DebuggerTest, ALineLoggedByTheListenerIsWrittenOnceAndNotHeardAgain) {
    int calls = 0;
    BK::Debugger::SetOnLogCallBack([&](const std::string& m, const std::string&, engine::LogType) {
        if (++calls > 5) return;  // keeps an unguarded facade from recursing without end
        BK::Debugger::LogError("heard: " + m);
    });
    engine::Debug::Log("a");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].type, engine::LogType::Error);
    const std::string file = LogFile();
    EXPECT_EQ(file.rfind(kBom + "a\n", 0), 0u) << file;
    EXPECT_EQ(file, kBom + "a\n" + lines[1].message + "\n" + lines[1].stack + "\n");
    // The callback runs after "a" is in the file but before "a" enters the history. The error it
    // logs therefore comes second in the file and first in the history.
    EXPECT_EQ(BK::Debugger::history(), (std::vector<std::string>{lines[1].message, "a"}));

    engine::Debug::Log("b");
    EXPECT_EQ(calls, 2) << "the listener hears later lines again";
}

TEST_F(DebuggerTest, ShutDownStopsListeningAndClosesTheFile) {
    engine::Debug::Log("before");
    BK::Debugger::isStart();
    engine::Debug::Log("first");
    BK::Debugger::ShutDown();
    // Asking isStart() after ShutDown must not start the facade again; only the explicit Start()
    // below does.
    EXPECT_FALSE(BK::Debugger::isStart());
    engine::Debug::Log("not copied");
    BK::Debugger::Start();
    engine::Debug::Log("listened, but the file is closed");
    EXPECT_EQ(LogFile(), kBom + "first\n");
    EXPECT_EQ(BK::Debugger::history().back(), "listened, but the file is closed");
}

TEST_F(DebuggerTest, ANewRunTruncatesThePreviousLog) {
    {
        // The inner scope closes this stream before the facade opens the same path, so the old
        // text is really on disk by then.
        std::ofstream old(m_dir / "Debug.log");
        old << "yesterday's lines\n";
    }
    BK::Debugger::LogDebug("today");
    const std::string file = LogFile();
    EXPECT_EQ(file.rfind(kBom + "[", 0), 0u);
    EXPECT_EQ(file.find("yesterday"), std::string::npos);
}

TEST_F(DebuggerTest, UnopenableLogFileLeavesLoggingWorking) {
    std::filesystem::create_directory(m_dir / "Debug.log");  // a folder where the file should be
    BK::Debugger::LogError("still logged");
    ASSERT_NE(BK::Debugger::fileLogger(), nullptr);
    EXPECT_FALSE(BK::Debugger::fileLogger()->isOpen());
    // The failure to open is reported as a line of its own, ahead of the message that triggered
    // the opening.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].message.find("cannot be opened"), std::string::npos);
    EXPECT_NE(lines[1].message.find("still logged"), std::string::npos);
}

}  // namespace
