/*
 * Checks the facade that logs game reports and hands them to a list of analytics adapters. The
 * first use of Instance builds and starts four adapters, which write their SDK calls to outboxes.
 * Since start-up already fills the log and the outboxes, a test fetches the facade first, notes
 * the current lengths, makes its report and compares only what was added. Throwing adapters show
 * that a failure stays with the adapter that caused it, and the level tests pin the range of
 * indices that gets through.
 */
#include "services/analytics/AnalyticsSDKManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/assets/Settings.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using servicestest::Json;

// Adds a snapshot of the log and outbox lengths to the fixture, so that entries from start-up or
// earlier reports can be told from those of the report under test.
class AnalyticsFacade : public analyticstest::AnalyticsFixture {
protected:
    // The lengths double as start positions for MessagesSince and OutboxSince: an entry belongs to
    // the current report if it lies at or beyond them.
    struct Counts {
        size_t regional, gameStats, attribution, social, messages;
    };
    Counts Snapshot() const {
        return {Outbox(kRegional).size(), Outbox(kGameStats).size(), Outbox(kAttribution).size(),
                Outbox(kSocial).size(), MessageCount()};
    }
};

// An adapter's line in the log carries its id, which is set while the adapter starts, so the line
// can only follow the start. That is why the message SocialSDK writes from its own start comes
// just before the line that announces it.
TEST_F(AnalyticsFacade, FirstUseAddsTheFourAdaptersInOrderEachStartedAndLoggedWithItsId) {
    AnalyticsSDKManager* facade = AnalyticsSDKManager::Instance();
    ASSERT_NE(facade, nullptr);
    // Asserted, not expected, because the loop and the id checks below index the list up to 3.
    ASSERT_EQ(facade->sdks().size(), 4u);
    const char* names[] = {"RegionalStatsSDK", "GameStatsSDK", "AttributionSDK", "SocialSDK"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(facade->sdks()[i]->ToString(), names[i]);

    // The results are dereferenced directly, so these three settings must exist for the test to
    // run.
    const std::string regionalID = *engine::Settings::Get("RegionalStatsAppID");
    const std::string token = *engine::Settings::Get("AttributionAppToken");
    const std::string socialID = *engine::Settings::Get("SocialAppID");
    EXPECT_EQ(facade->sdks()[0]->sdkID(), regionalID);
    // GameStatsSDK has no id, and its start-up line therefore ends right after the colon.
    EXPECT_EQ(facade->sdks()[1]->sdkID(), "");
    EXPECT_EQ(facade->sdks()[2]->sdkID(), token);
    EXPECT_EQ(facade->sdks()[3]->sdkID(), socialID);

    // The SDK identifiers are public (they ship in every build): the start-up lines name them.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "[Brelko] 添加数据分析SDK：RegionalStatsSDK, SDK ID：" + regionalID,
                              "[Brelko] 添加数据分析SDK：GameStatsSDK, SDK ID：",
                              "[Brelko] 添加数据分析SDK：AttributionSDK, SDK ID：" + token,
                              "[SocialAnalytics] Init Completed! AppID = " + socialID + " ",
                              "[Brelko] 添加数据分析SDK：SocialSDK, SDK ID：" + socialID,
                          }));

    // The regional and game stats outboxes are compared whole, so a second start would fail here.
    // For the other two only one entry is pinned: the second of attribution and the last of
    // social.
    EXPECT_EQ(
        Outbox(kRegional),
        (std::vector<Json>{{{"op", "start"}, {"appId", std::string(32, '*')}, {"channel", "Android"}}}));
    EXPECT_EQ(Outbox(kGameStats), (std::vector<Json>{{{"op", "initialize"}}}));
    ASSERT_EQ(Outbox(kAttribution).size(), 2u);
    EXPECT_EQ(Outbox(kAttribution)[1]["op"], "start");
    EXPECT_EQ(Outbox(kSocial).back(), (Json{{"op", "activateApp"}}));

    // The outboxes record that an identifier is set, not its value.
    for (const auto& role : {kRegional, kGameStats, kAttribution, kSocial})
        for (const auto& line : Outbox(role))
            for (const auto& id : {regionalID, token, socialID})
                EXPECT_EQ(line.dump().find(id), std::string::npos);
}

// Ties each facade method to its log lines and to the records of the adapters behind it. The
// regional adapter uses its own names for the level and shop events and logs a line of its own for
// levels, while its ad events carry the same names as the AnalyticsSDKBase defaults.
TEST_F(AnalyticsFacade, EachReportIsLoggedAndReachesTheAdaptersAsTheirSdkCalls) {
    AnalyticsSDKManager* facade = AnalyticsSDKManager::Instance();
    const CustomEventArgsList args{{"k", 1}};
    struct Case {
        const char* report;
        std::function<void()> call;
        // The exact additions, in order; an empty list means that nothing may be added.
        std::vector<std::string> logged;
        std::vector<Json> regional;
        std::vector<Json> gameStats;
    };
    // Passing nullptr as params makes a JSON null, which is how the outbox shows an event without
    // arguments; {} would not match.
    auto event = [](const char* id, Json params) {
        return Json{{"op", "customEvent"}, {"eventId", id}, {"params", std::move(params)}};
    };
    // The level index is appended to the name: LevelStart(3) gives event_start_level3 and
    // LevelComplete(12, 0) gives event_finish_level12.
    auto progression = [](const char* status, const char* name) {
        return Json{{"op", "progression"}, {"status", status}, {"name", name}};
    };
    // The facade's ad reports take only a scene, which becomes the placement. Network stays empty
    // here for the same reason that ad_reason, failed_reason and ad_sdk are empty in the regional
    // events.
    auto adEvent = [](const char* action, const char* placement) {
        return Json{{"op", "adEvent"},
                    {"action", action},
                    {"adType", "rewardedVideo"},
                    {"network", ""},
                    {"placement", placement}};
    };
    // Calling Init again logs its line but makes no adapter record anything. ShopOpen and
    // CustomEvent leave the game stats outbox untouched, and a custom event with an empty name is
    // dropped before it is even logged, although it has arguments.
    const Case cases[] = {
        {"Init", [&] { facade->Init(); }, {"[Brelko] AnalyticsSDKManager初始化"}, {}, {}},
        {"GameStart",
         [&] { facade->GameStart(); },
         {"[Brelko] 游戏开始!!"},
         {event("GameStart", nullptr)},
         {progression("start", "event_start_game")}},
        {"LevelStart",
         [&] { facade->LevelStart(3); },
         {"[Brelko] 进入关卡!! level idx = 3",
          "<color=#FF0000> [RegionalStats] 关卡开始!! eventID:关卡开始 关卡:3 </color>"},
         {event("关卡开始", {{"关卡", "3"}})},
         {progression("start", "event_start_level3")}},
        {"LevelComplete",
         [&] { facade->LevelComplete(12, 0); },
         {"[Brelko] 关卡胜利!! level idx = 12 score = 0",
          "<color=#FF0000> [RegionalStats] 关卡完成!! eventID:关卡完成 关卡:12  分数：0 </color>"},
         {event("关卡完成", {{"关卡", "12"}, {"分数", 0}})},
         {progression("complete", "event_finish_level12")}},
        {"LevelFail",
         [&] { facade->LevelFail(5); },
         {"[Brelko] 关卡失败!! level idx = 5",
          "<color=#FF0000> [RegionalStats] 关卡失败!! eventID:关卡失败 关卡:5</color>"},
         {event("关卡失败", {{"关卡", "5"}})},
         {progression("fail", "event_fail_level5")}},
        {"AdBegin",
         [&] { facade->AdBegin("x"); },
         {"[Brelko] 开始播放广告 adScene = x"},
         {event("ad_begin", {{"ad_scene", "x"}, {"ad_reason", ""}, {"ad_sdk", ""}})},
         {adEvent("show", "x")}},
        {"AdSuccess",
         [&] { facade->AdSuccess("x"); },
         {"[Brelko] 广告播放结束 adScene = x"},
         {event("ad_finished", {{"ad_scene", "x"}, {"ad_sdk", ""}})},
         {adEvent("rewardReceived", "x")}},
        {"AdFail",
         [&] { facade->AdFail("x"); },
         {"[Brelko] 广告播放失败 adScene = x"},
         {event("ad_failed", {{"ad_scene", "x"}, {"failed_reason", ""}, {"ad_sdk", ""}})},
         {adEvent("failedShow", "x")}},
        {"AdClick",
         [&] { facade->AdClick("x"); },
         {"[Brelko] 点击广告详情页 adScene = x"},
         {event("ad_click", {{"ad_scene", "x"}, {"ad_sdk", ""}})},
         {adEvent("clicked", "x")}},
        {"ShopOpen",
         [&] { facade->ShopOpen(); },
         {"[Brelko] 打开商城界面"},
         {event("打开商城", nullptr)},
         {}},
        {"CustomEvent",
         [&] { facade->CustomEvent("evt", &args); },
         {"[Brelko] 自定义事件 事件名称 = evt, 事件参数 = 参数名:k  参数：1    "},
         {event("evt", {{"k", 1}})},
         {}},
        {"CustomEvent without args",
         [&] { facade->CustomEvent("bare", nullptr); },
         {"[Brelko] 自定义事件 事件名称 = bare, 事件参数 = "},
         {event("bare", nullptr)},
         {}},
        {"CustomEvent without a name", [&] { facade->CustomEvent("", &args); }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // Taken anew for every case, because the log and the outboxes keep the entries of the
        // cases before it.
        const Counts before = Snapshot();
        c.call();
        EXPECT_EQ(MessagesSince(before.messages), c.logged);
        EXPECT_EQ(OutboxSince(kRegional, before.regional), c.regional);
        EXPECT_EQ(OutboxSince(kGameStats, before.gameStats), c.gameStats);
        // No report in the table may add to the attribution or social outbox, so comparing lengths
        // is enough.
        EXPECT_EQ(Outbox(kAttribution).size(), before.attribution);
        EXPECT_EQ(Outbox(kSocial).size(), before.social);
    }
}

// An adapter that records the custom events it is sent, or fails in its start or its reports.
class FakeSdk : public AnalyticsSDKBase {
public:
    // Where the fake throws. The NonStd values throw an int, which a handler for std::exception
    // does not catch, so they show that the facade also copes with exceptions of other types.
    enum class Fails { Never, InInit, InInitNonStd, InReports, InReportsNonStd };
    // The vector is borrowed from the test, so it must outlive the last report made to this
    // adapter.
    FakeSdk(Fails fails, std::vector<std::string>* sent) : m_fails(fails), m_sent(sent) {}
    void Init() override {
        if (m_fails == Fails::InInit) throw std::runtime_error("no start");
        if (m_fails == Fails::InInitNonStd) throw 3;
        m_sdkID = "fake";
    }
    // Overriding this one method is enough to hear ShopOpen as well, since the base turns
    // OnShopOpened into the custom event shop_open.
    void CustomEvent(const std::string& eventID, const CustomEventArgsList*) override {
        if (m_fails == Fails::InReports) throw std::runtime_error("report lost");
        if (m_fails == Fails::InReportsNonStd) throw 4;
        m_sent->push_back(eventID);
    }
    std::string ToString() const override { return "FakeSdk"; }

private:
    Fails m_fails;
    std::vector<std::string>* m_sent;
};

TEST_F(AnalyticsFacade, AdaptersThatFailToStartAreLeftOutAndAFailingReportSkipsOnlyItsAdapter) {
    AnalyticsSDKManager* facade = AnalyticsSDKManager::Instance();
    std::vector<std::string> sent;
    using F = FakeSdk::Fails;
    // AddSdk receives a factory instead of a finished adapter, so an exception from building or
    // starting it arises inside AddSdk, which can turn it into a false result.
    auto add = [&](F fails) {
        return facade->AddSdk("FakeSdk",
                              [&, fails] { return AnalyticsSDKBase::Make<FakeSdk>(fails, &sent); });
    };
    const size_t before = facade->sdks().size();
    const size_t from = MessageCount();
    // Two starts fail and three succeed, so the list grows by 3. The fakes that fail in reports
    // must be added before the one that never fails: it hears a report only if the facade carries
    // on after both of them.
    EXPECT_FALSE(add(F::InInit));
    EXPECT_FALSE(add(F::InInitNonStd));
    EXPECT_TRUE(add(F::InReports));
    EXPECT_TRUE(add(F::InReportsNonStd));
    EXPECT_TRUE(add(F::Never));
    EXPECT_EQ(facade->sdks().size(), before + 3);
    const auto startLines = MessagesSince(from);
    // One line for each failed start, whether it threw a std::exception or an int.
    EXPECT_EQ(
        std::count_if(startLines.begin(), startLines.end(),
                      [](const std::string& m) { return m.find("could not be added") != std::string::npos; }),
        2);

    // A fresh position in the log, so the counts below cover the single ShopOpen and not the
    // failed starts.
    const size_t reportFrom = MessageCount();
    EXPECT_NO_THROW(facade->ShopOpen());
    EXPECT_EQ(sent, (std::vector<std::string>{"shop_open"}))
        << "the adapter after the failing ones still hears";
    const auto lines = MessagesSince(reportFrom);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& m) { return m.find("report lost") != std::string::npos; }),
              1);
    // A thrown int has no message to quote, so its line is recognised by the adapter's name
    // together with "unknown type". The std::exception above is found by its own text.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& m) {
                                return m.find("FakeSdk") != std::string::npos &&
                                       m.find("unknown type") != std::string::npos;
                            }),
              1);
}

// Indices 1 to 50 are reported, both ends included. The entry line is written before the range is
// checked, so a dropped report still leaves a trace of the index it was given.
TEST_F(AnalyticsFacade, LevelReportsOutsideOneToFiftyAreLoggedAndDropped) {
    AnalyticsSDKManager* facade = AnalyticsSDKManager::Instance();
    struct Op {
        const char* name;
        std::function<void(int)> call;
        std::string entry;  // the entry line with "{0}" for the index
    };
    const Op ops[] = {
        {"LevelStart", [&](int i) { facade->LevelStart(i); }, "[Brelko] 进入关卡!! level idx = {0}"},
        {"LevelComplete", [&](int i) { facade->LevelComplete(i, 0); },
         "[Brelko] 关卡胜利!! level idx = {0} score = 0"},
        {"LevelFail", [&](int i) { facade->LevelFail(i); }, "[Brelko] 关卡失败!! level idx = {0}"},
    };
    struct Idx {
        int idx;
        const char* guard;  // null: reported
    };
    // The values sit on both sides of each limit, 0 and 1, then 50 and 51; -3 shows that negative
    // indices get the same explanation as 0.
    const Idx indices[] = {{0, "没有通过StartGame进入游戏，不知道关卡索引"},
                           {-3, "没有通过StartGame进入游戏，不知道关卡索引"},
                           {51, "关卡数据过多，超出统计范围"},
                           {1, nullptr},
                           {50, nullptr}};
    for (const auto& op : ops) {
        for (const auto& i : indices) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(i.idx));
            const Counts before = Snapshot();
            op.call(i.idx);
            const auto lines = MessagesSince(before.messages);
            ASSERT_FALSE(lines.empty());
            // The entry line comes first in both outcomes; LevelFail(51), for example, must begin
            // with "[Brelko] 关卡失败!! level idx = 51".
            EXPECT_EQ(lines[0], BK::Format(op.entry, i.idx));
            if (i.guard) {
                // Exactly two lines: the entry line and the guard line, which starts with the
                // method's name. The line that the regional adapter logs for a level must be
                // missing, as no adapter is called.
                EXPECT_EQ(lines, (std::vector<std::string>{
                                     lines[0], BK::Format("[Brelko] {0} {1}", op.name, i.guard)}));
                EXPECT_EQ(Outbox(kRegional).size(), before.regional);
                EXPECT_EQ(Outbox(kGameStats).size(), before.gameStats);
            } else {
                // The log is not compared in full here because the regional adapter adds its own
                // line. One new record in each of the two outboxes shows that the report got
                // through.
                const auto regional = OutboxSince(kRegional, before.regional);
                ASSERT_EQ(regional.size(), 1u);
                EXPECT_EQ(regional[0]["params"]["关卡"], std::to_string(i.idx));
                EXPECT_EQ(OutboxSince(kGameStats, before.gameStats).size(), 1u);
            }
        }
    }
}

TEST_F(AnalyticsFacade, StartUpAccountUsesTheDeviceIdentifierAnAnonymousTypeAndTheServerName) {
    EnablePlainLog();
    AnalyticsSDKManager* facade = AnalyticsSDKManager::Instance();
    const Counts before = Snapshot();
    // With an empty id, the regional adapter asks for the device identifier and uses it as the
    // account id. "Brelko" arrives as the game server, and age and level, for which there is no
    // argument, go out as 0.
    facade->SetAccount("", "", "Brelko", "None");

    const auto regional = OutboxSince(kRegional, before.regional);
    // The device query, the entry that introduces the account id, then six account properties.
    // Asserted because entry 1 and the range from entry 2 on are read below.
    ASSERT_EQ(regional.size(), 8u);
    EXPECT_EQ(regional[0], (Json{{"op", "deviceId"}}));
    // The identifier is not known in advance, so it is taken from the record, checked for its form
    // and then required unchanged in the later entries and in the log line.
    const std::string device = regional[1]["accountId"];
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9A-F]{32}"))) << device;
    auto account = [&](const char* op, const char* key, Json v) {
        return Json{{"op", op}, {"accountId", device}, {key, std::move(v)}};
    };
    EXPECT_EQ(std::vector<Json>(regional.begin() + 2, regional.end()),
              (std::vector<Json>{account("account.setAccountType", "accountType", "Anonymous"),
                                 account("account.setAccountName", "accountName", ""),
                                 account("account.setAge", "age", 0), account("account.setLevel", "level", 0),
                                 account("account.setGender", "gender", "Unknown"),
                                 account("account.setGameServer", "gameServer", "Brelko")}));
    // Game stats receives the empty id as given; the device identifier replaces it for the
    // regional adapter only.
    EXPECT_EQ(OutboxSince(kGameStats, before.gameStats),
              (std::vector<Json>{{{"op", "setCustomUserId"}, {"userId", ""}}}));
    // The only line comes from the regional adapter: unlike the other reports tested here,
    // SetAccount has no entry line from the facade.
    EXPECT_EQ(
        MessagesSince(before.messages),
        (std::vector<std::string>{"[RegionalStats] 统计玩家帐户!! ID=" + device +
                                  " Type=Anonymous Name= Age=0 Level=0 Gender=Unknown> ServerName=Brelko"}));
}

}  // namespace
