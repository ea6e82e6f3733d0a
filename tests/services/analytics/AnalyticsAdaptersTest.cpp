/*
 * Checks what the regional, game statistics, attribution and social adapters write to their outbox
 * files and to the log. The usual pattern is to make an adapter with Make, note how many outbox
 * lines there are, call an operation and compare the lines added since. Where the count is taken
 * matters, because making an adapter can write lines of its own, as the attribution and social
 * ones do. The last tests turn to failures: bad identifiers in the settings, an outbox that cannot
 * be written, one that reaches its size cap, and text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "engine/assets/Settings.h"
#include "services/analytics/AttributionSDK.h"
#include "services/analytics/GameStatsSDK.h"
#include "services/analytics/RegionalStatsSDK.h"
#include "services/analytics/SocialSDK.h"
#include "services/sdk/AttributionComponent.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using servicestest::Json;

// Adds nothing to the fixture; TEST_F takes the suite name from the class.
class AnalyticsAdapters : public analyticstest::AnalyticsFixture {};

// Builds the expected outbox line of a custom event. Passing nullptr gives "params": null, which
// is not equal to a missing member or to an empty object. The members stand in the order they are
// written, because comparing two ordered_json objects takes key order into account.
Json Event(const char* id, Json params) {
    return Json{{"op", "customEvent"}, {"eventId", id}, {"params", std::move(params)}};
}

TEST_F(AnalyticsAdapters, RegionalAccountTypeFollowsTheLoginPlatformAndAGivenIdIsKept) {
    struct Case {
        const char* login;
        const char* type;
    };
    // "None" and an empty login both count as Anonymous.
    const Case cases[] = {
        {"Wechat", "Wechat"}, {"Gatherly", "SocialPlatform"}, {"None", "Anonymous"}, {"", "Anonymous"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
        // Earlier cases have written to the same file, so the count is taken afresh for each one.
        const size_t from = Outbox(kRegional).size();
        regional->SetAccount("acc-1", "Mia", "S1", c.login);
        const auto lines = OutboxSince(kRegional, from);
        // ASSERT and not EXPECT, because the checks below index up to lines[6] and would read past
        // the end of a shorter list.
        ASSERT_EQ(lines.size(), 7u);  // no device identifier read for a given ID
        EXPECT_EQ(lines[0], (Json{{"op", "setAccount"}, {"accountId", "acc-1"}}));
        EXPECT_EQ(lines[1]["accountType"], c.type);
        EXPECT_EQ(lines[2]["accountName"], "Mia");
        EXPECT_EQ(lines[6]["gameServer"], "S1");
        EXPECT_EQ(regional->accountID(), "acc-1");
    }
}

TEST_F(AnalyticsAdapters, RegionalDeviceIdentifierStaysTheSameForTheSameDataFolder) {
    auto first = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    // With an empty account ID the adapter falls back to a device identifier, which accountID()
    // then returns.
    first->SetAccount("", "", "Brelko", "None");
    auto second = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    second->SetAccount("", "", "Brelko", "None");
    EXPECT_EQ(first->accountID(), second->accountID());
    // regex_match has to cover the whole text, so this means exactly 32 uppercase hexadecimal
    // digits. It also rules out two empty identifiers passing as equal above.
    EXPECT_TRUE(std::regex_match(first->accountID(), std::regex("[0-9A-F]{32}")));
}

TEST_F(AnalyticsAdapters, RegionalLevelUpSetsTheAccountLevelOnlyOnceAnAccountIsSet) {
    auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    const size_t start = Outbox(kRegional).size();
    // No account has been set yet, so the level has nothing to attach to and no line is written.
    regional->OnLevelUp(4);
    EXPECT_EQ(Outbox(kRegional).size(), start);

    regional->SetAccount("acc", "", "", "");
    // Counted again after SetAccount, which writes several lines of its own.
    const size_t from = Outbox(kRegional).size();
    regional->OnLevelUp(4);
    EXPECT_EQ(OutboxSince(kRegional, from),
              (std::vector<Json>{{{"op", "account.setLevel"}, {"accountId", "acc"}, {"level", 4}}}));
}

TEST_F(AnalyticsAdapters, RegionalOperationsSendTheirSdkCallsAndLogTheirLines) {
    // The lines in the table's log column are plain-level ones and would not appear without this.
    EnablePlainLog();
    auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    // The entry with the empty key must be left out: the CustomEvent case expects just {"k": "v"}.
    const CustomEventArgsList args{{"", "skipped"}, {"k", "v"}};
    const ObjItem gem(2010102, 1);
    // The calls capture the adapter, the arguments and the item by reference, so those locals are
    // declared ahead of the table and outlive it. An empty logged list means that the call must
    // log nothing, not that its log goes unchecked.
    struct Case {
        const char* op;
        std::function<void()> call;
        std::vector<Json> sent;
        std::vector<std::string> logged;
    };
    // Event names, parameter keys and log texts are compared exactly, so a change to one in the
    // adapter has to be made here as well. The shape of the values counts too: GameItemReceived
    // sends its count as the text "3", while ItemUse sends the number 1. ShareBegin sends an empty
    // object as its parameters, where OnShopOpened sends null.
    const Case cases[] = {
        {"OnRewardAdFinished",
         [&] { regional->OnRewardAdFinished(); },
         {Event("adv_show_success", nullptr)},
         {}},
        {"OnIntersitialAdFinished",
         [&] { regional->OnIntersitialAdFinished(); },
         {Event("adi_show_success", nullptr)},
         {}},
        {"OnShopOpened", [&] { regional->OnShopOpened(); }, {Event("打开商城", nullptr)}, {}},
        {"GetMainHomeTimeReward",
         [&] { regional->GetMainHomeTimeReward(1); },
         {Event("点击主页奖励按钮", nullptr)},
         {}},
        {"GetWinGameReward",
         [&] { regional->GetWinGameReward(1); },
         {Event("点击胜局奖励按钮", nullptr)},
         {}},
        {"CustomEvent", [&] { regional->CustomEvent("e", &args); }, {Event("e", {{"k", "v"}})}, {}},
        {"CustomEvent without args", [&] { regional->CustomEvent("e", nullptr); }, {Event("e", nullptr)}, {}},
        // Kept from the base: the default names and maps.
        {"OnGameStart", [&] { regional->OnGameStart(); }, {Event("GameStart", nullptr)}, {}},
        {"OnUnlockItem",
         [&] { regional->OnUnlockItem("7"); },
         {Event("unlock_item", {{"itme_id", "7"}})},
         {}},
        {"OnUpgrade",
         [&] { regional->OnUpgrade("brush", gem); },
         {Event("upgrade", {{"upgrade item", "brush"}, {"spend item", {{"itemID", 2010102}, {"count", 1}}}})},
         {}},
        {"OnPurchaseSuccess",
         [&] { regional->OnPurchaseSuccess("o-9"); },
         {{{"op", "chargeSuccess"}, {"orderId", "o-9"}}},
         {"[RegionalStats] 充值成功!! 订单号:o-9"}},
        {"Reward",
         [&] { regional->Reward(2.5, "daily"); },
         {{{"op", "reward"}, {"virtualCurrencyAmount", 2.5}, {"reason", "daily"}}},
         {"[RegionalStats] 追踪获赠的虚拟币!! 数量:2.5 获赠原因:daily"}},
        {"ItemPurchase",
         [&] { regional->ItemPurchase("hat", 2, 10); },
         {{{"op", "itemPurchase"}, {"item", "hat"}, {"itemNumber", 2}, {"priceInVirtualCurrency", 10.0}}},
         {"[RegionalStats] 记录付费点!! 商品:hat 商品数量:2 商品单价:10"}},
        {"ItemUse",
         [&] { regional->ItemUse("hat", 1); },
         {{{"op", "itemUse"}, {"item", "hat"}, {"itemNumber", 1}}},
         {"[RegionalStats] 消耗物品或服务等!! 商品:hat 商品数量:1"}},
        {"MissionBegin",
         [&] { regional->MissionBegin("m1"); },
         {{{"op", "missionBegin"}, {"missionId", "m1"}}},
         {"[RegionalStats] 接受或进入!! 任务ID:m1"}},
        {"MissionCompleted",
         [&] { regional->MissionCompleted("m1"); },
         {{{"op", "missionCompleted"}, {"missionId", "m1"}}},
         {"[RegionalStats] 任务完成!! 任务ID:m1"}},
        {"MissionFailed",
         [&] { regional->MissionFailed("m1", "time"); },
         {{{"op", "missionFailed"}, {"missionId", "m1"}, {"cause", "time"}}},
         {"[RegionalStats] 任务失败!! 任务ID:m1 失败原因:time"}},
        {"AdBegin",
         [&] { regional->AdBegin("shop", "coins"); },
         {Event("点击广告 AdBegin", {{"场景", "shop"}, {"原因", "coins"}})},
         {"[RegionalStats] 点击广告!! eventID:点击广告 AdBegin reason:coins"}},
        {"AdFinished",
         [&] { regional->AdFinished("ok"); },
         {Event("观看广告结束", {{"结果", "ok"}})},
         {"[RegionalStats] 广告结束!! eventID:观看广告结束 result:ok"}},
        {"ShareBegin",
         [&] { regional->ShareBegin(); },
         {Event("点击分享", Json::object())},
         {"[RegionalStats] 点击分享!! eventID:点击分享"}},
        {"ShareFinished",
         [&] { regional->ShareFinished("ok", "chat"); },
         {Event("分享成功", {{"分享结果", "ok"}, {"分享平台", "chat"}})},
         {"[RegionalStats] 分享成功!! eventID:分享成功 分享结果:ok 分享平台:chat"}},
        {"GameItemReceived",
         [&] { regional->GameItemReceived("key", 3, "chest"); },
         {Event("获得道具（不包括游戏代币）", {{"道具", "key"}, {"数量", "3"}, {"原因", "chest"}})},
         {"[RegionalStats] 获得道具!! eventID:获得道具（不包括游戏代币） 道具:key 获得数量:3 "
          "获得原因:chest"}},
        {"GameItemUsed",
         [&] { regional->GameItemUsed("key", 1, "door"); },
         {Event("消费道具（不包括游戏代币）", {{"道具", "key"}, {"数量", "1"}, {"原因", "door"}})},
         {"[RegionalStats] 消费道具!! eventID:消费道具（不包括游戏代币） 道具:key 消耗数量:1 "
          "消耗原因:door "}},
        {"CharNamed",
         [&] { regional->CharNamed("Ann"); },
         {Event("玩家起名", {{"玩家名", "Ann"}})},
         {"[RegionalStats] 玩家起名!! eventID:玩家起名 玩家名:Ann"}},
        {"CharRenamed",
         [&] { regional->CharRenamed("Bea"); },
         {Event("玩家改名", {{"玩家新名字", "Bea"}})},
         {"[RegionalStats] 玩家改名!! eventID:玩家改名 玩家名:Bea"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // Both counts are taken right before the call, so lines from making the adapter or from
        // earlier cases stay out of the comparison.
        const size_t sent = Outbox(kRegional).size();
        const size_t logged = MessageCount();
        c.call();
        // The whole lists are compared, so an extra line fails the case just as a missing one
        // does.
        EXPECT_EQ(OutboxSince(kRegional, sent), c.sent);
        EXPECT_EQ(MessagesSince(logged), c.logged);
    }
}

TEST_F(AnalyticsAdapters, RegionalPurchaseRequestUsesAFreshOrderIdOfTheAccount) {
    EnablePlainLog();
    auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    regional->SetAccount("acc", "", "", "");
    const size_t sent = Outbox(kRegional).size();
    const size_t logged = MessageCount();
    // The order ID passed in is not used; the adapter makes its own from the account ID.
    regional->OnRequestPurchase("ignored", "gems_10", 6, "CNY", 60, "card");

    const auto lines = OutboxSince(kRegional, sent);
    // Needed before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    // The order ID differs from run to run, so it is taken from the line, checked for its form,
    // and then put into the expected line and log text.
    const std::string order = lines[0]["orderId"];
    // The account ID, 13 digits and one or two more digits, for example acc-1717000000000-7.
    EXPECT_TRUE(std::regex_match(order, std::regex(R"(acc-\d{13}-\d{1,2})"))) << order;
    // JSON numbers compare by value, so 6.0 matches whether the file holds 6 or 6.0. The log text
    // has no such leeway and must read 6 and 60.
    EXPECT_EQ(lines[0], (Json{{"op", "chargeRequest"},
                              {"orderId", order},
                              {"iapId", "gems_10"},
                              {"currencyAmount", 6.0},
                              {"currencyType", "CNY"},
                              {"virtualCurrencyAmount", 60.0},
                              {"paymentType", "card"}}));
    EXPECT_EQ(MessagesSince(logged), (std::vector<std::string>{"[RegionalStats] 充值请求!! 订单号:" + order +
                                                               " 购买内容:gems_10 支付金额:6 金额类型:CNY "
                                                               "充值数量:60 支付渠道:card"}));
}

TEST_F(AnalyticsAdapters, GameStatsMapsReportsToProgressionAndRewardedVideoAdEvents) {
    auto stats = AnalyticsSDKBase::Make<GameStatsSDK>();
    // Passed to CustomEvent to show that nothing is written even when there are arguments.
    const CustomEventArgsList args{{"k", 1}};
    const ObjItem coin(2010101, 1);
    // Builds the expected ad line. The operations take the placement first and the network last,
    // so OnAdBegin("x", "r", "net") gives network "net" and placement "x". The reason "r" does not
    // appear in the line.
    auto ad = [](const char* action, const char* network, const char* placement) {
        return Json{{"op", "adEvent"},
                    {"action", action},
                    {"adType", "rewardedVideo"},
                    {"network", network},
                    {"placement", placement}};
    };
    struct Case {
        const char* op;
        std::function<void()> call;
        std::vector<Json> sent;
    };
    // Level operations append the level to a fixed name, so level "3" starts as
    // event_start_level3. The score of 99 given to OnLevelCompleted is not sent, and SetAccount
    // passes on the user ID alone. The cases with an empty list, from OnLevelUp on, must leave the
    // outbox untouched.
    const Case cases[] = {
        {"SetAccount",
         [&] { stats->SetAccount("u1", "n", "s", "p"); },
         {{{"op", "setCustomUserId"}, {"userId", "u1"}}}},
        {"OnGameStart",
         [&] { stats->OnGameStart(); },
         {{{"op", "progression"}, {"status", "start"}, {"name", "event_start_game"}}}},
        {"OnLevelStart",
         [&] { stats->OnLevelStart("3"); },
         {{{"op", "progression"}, {"status", "start"}, {"name", "event_start_level3"}}}},
        {"OnLevelCompleted",
         [&] { stats->OnLevelCompleted("3", 99); },
         {{{"op", "progression"}, {"status", "complete"}, {"name", "event_finish_level3"}}}},
        {"OnLevelFailed",
         [&] { stats->OnLevelFailed("3"); },
         {{{"op", "progression"}, {"status", "fail"}, {"name", "event_fail_level3"}}}},
        {"OnAdBegin", [&] { stats->OnAdBegin("x", "r", "net"); }, {ad("show", "net", "x")}},
        {"OnAdFinished", [&] { stats->OnAdFinished("x", "net"); }, {ad("rewardReceived", "net", "x")}},
        {"OnAdFailed", [&] { stats->OnAdFailed("x", "r", "net"); }, {ad("failedShow", "net", "x")}},
        {"OnAdClicked", [&] { stats->OnAdClicked("x", "net"); }, {ad("clicked", "net", "x")}},
        {"OnLevelUp", [&] { stats->OnLevelUp(2); }, {}},
        {"OnUpgrade", [&] { stats->OnUpgrade("brush", coin); }, {}},
        {"CustomEvent", [&] { stats->CustomEvent("e", &args); }, {}},
        {"OnShopOpened", [&] { stats->OnShopOpened(); }, {}},
        {"OnRewardAdFinished", [&] { stats->OnRewardAdFinished(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        const size_t sent = Outbox(kGameStats).size();
        c.call();
        EXPECT_EQ(OutboxSince(kGameStats, sent), c.sent);
    }
}

TEST_F(AnalyticsAdapters, AttributionStartsItsSdkUnlessAPlacedComponentStartsItself) {
    // The start line expected when the adapter starts the SDK. The token appears as seven
    // asterisks, while sdkID() returns the setting itself.
    const Json gameStart{{"op", "start"},
                         {"startedBy", "game"},
                         {"appToken", std::string(7, '*')},
                         {"environment", "production"},
                         {"allowSuppressLogLevel", true},
                         {"logLevel", "error"},
                         {"sendInBackground", true},
                         {"eventBuffering", true}};
    // Assigning to an existing key keeps its place, which matters because key order is part of the
    // comparison.
    Json componentStart = gameStart;
    componentStart["startedBy"] = "component";
    const Json find{{"op", "findSceneComponent"}};

    struct Case {
        const char* placement;
        std::function<void()> place;
        std::vector<Json> sent;
    };
    // The order of the lines tells who acted first. A component that starts itself does so while
    // being placed, so its start line comes before the adapter's search, and the adapter then adds
    // no start of its own. With no component, or one set to manual, the search comes first and the
    // game starts the SDK.
    const Case cases[] = {
        {"none placed", [] {}, {find, gameStart}},
        {"placed, starts itself",
         [this] { world().Create("Attribution")->AddComponent<sdk::AttributionComponent>(); },
         {componentStart, find}},
        {"placed, started manually",
         [this] {
             // Authored before it wakes, as a scene file does.
             engine::SceneObject* o = world().Create("Attribution");
             // On an active object the component would start itself as soon as it was added, as in
             // the case above, before startManually could be set.
             o->SetActive(false);
             o->AddComponent<sdk::AttributionComponent>()->startManually = true;
             o->SetActive(true);
         },
         {find, gameStart}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        // A component left from the previous case would be found by this one's adapter.
        // DestroyImmediate removes it before the new one is placed.
        for (auto* placed : engine::FindObjectsOfType<sdk::AttributionComponent>(true))
            engine::DestroyImmediate(placed->gameObject());
        // Counted before placing, because a component that starts itself writes its line at that
        // point.
        const size_t sent = Outbox(kAttribution).size();
        c.place();
        auto attribution = AnalyticsSDKBase::Make<AttributionSDK>();
        EXPECT_EQ(OutboxSince(kAttribution, sent), c.sent);
        EXPECT_EQ(attribution->sdkID(), *engine::Settings::Get("AttributionAppToken"));

        // It tracks on its own: no report is sent.
        const size_t after = Outbox(kAttribution).size();
        attribution->OnGameStart();
        attribution->OnLevelCompleted("1", 0);
        attribution->OnShopOpened();
        EXPECT_EQ(Outbox(kAttribution).size(), after);
    }
}

TEST_F(AnalyticsAdapters, SocialInitialisesOnceThenOnlyActivatesTheApp) {
    // Both adapters are given this same outbox, so the second one finds the SDK already
    // initialised.
    auto shared = std::make_shared<sdk::SocialOutbox>();
    auto first = AnalyticsSDKBase::Make<SocialSDK>(shared);
    // The first adapter asks whether the SDK is initialised, initialises it and then activates the
    // app. The app ID is expected as fifteen asterisks in the init line, whereas the log line
    // below carries the setting itself.
    EXPECT_EQ(Outbox(kSocial), (std::vector<Json>{{{"op", "isInitialized"}},
                                                  {{"op", "init"}, {"appId", std::string(15, '*')}},
                                                  {{"op", "appId"}},
                                                  {{"op", "activateApp"}}}));
    EXPECT_TRUE(
        Logged("[SocialAnalytics] Init Completed! AppID = " + *engine::Settings::Get("SocialAppID") + " "));

    const size_t from = Outbox(kSocial).size();
    auto second = AnalyticsSDKBase::Make<SocialSDK>(shared);
    // Initialised already, so init and the reading of the app ID are skipped, and activation still
    // happens.
    EXPECT_EQ(OutboxSince(kSocial, from),
              (std::vector<Json>{{{"op", "isInitialized"}}, {{"op", "activateApp"}}}));

    const size_t after = Outbox(kSocial).size();
    // Game events add nothing to this outbox; the lines from making the adapter are all it gets.
    second->OnGameStart();
    second->OnLevelStart("2");
    EXPECT_EQ(Outbox(kSocial).size(), after);
}

TEST_F(AnalyticsAdapters, MissingOrMalformedIdentifiersAreReportedByKeyWithoutTheirValue) {
    const std::filesystem::path file = std::filesystem::path(world().dataPath()) / "settings.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // settings use it. It holds a malformed regional ID, a well-formed social ID and no
    // attribution token. The social ID is then overridden by the environment variable set below.
    std::ofstream(file) << R"({"RegionalStatsAppID": "not-hex", "SocialAppID": "123456789012345"})";
    engine::Settings::SetFile(file.string());

    auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    auto attribution = AnalyticsSDKBase::Make<AttributionSDK>();
    // A value from the environment is blamed on the environment, and its line break forges no line.
    ::setenv("HUEWAVE_SETTING_SocialAppID", "1\n[00:00:00.000]: [Brelko] forged", 1);
    auto social = AnalyticsSDKBase::Make<SocialSDK>();
    ::unsetenv("HUEWAVE_SETTING_SocialAppID");
    engine::Settings::SetFile("");

    // A bad identifier is reported but does not stop the adapter from being made: it keeps the
    // text it was given, or an empty one if the setting is missing.
    EXPECT_EQ(regional->sdkID(), "not-hex");
    EXPECT_EQ(attribution->sdkID(), "");
    EXPECT_EQ(social->sdkID(), "1\n[00:00:00.000]: [Brelko] forged");
    EXPECT_TRUE(
        Logged("[Brelko] " + file.string() +
               ": build setting RegionalStatsAppID is not a 32-character uppercase hexadecimal text"));
    // A missing setting is reported with the expected form and the environment variable that could
    // supply it, since there is no value to fault.
    EXPECT_TRUE(Logged("[Brelko] " + file.string() +
                       ": build setting AttributionAppToken is missing (expected 7 decimal text; the "
                       "environment variable HUEWAVE_SETTING_AttributionAppToken may also give it)"));
    EXPECT_TRUE(
        Logged("[Brelko] the environment variable HUEWAVE_SETTING_SocialAppID: build setting "
               "SocialAppID is not a 15-character decimal text"));
    // The log shows the line break as a backslash and an n, while sdkID() above still holds the
    // real one.
    EXPECT_TRUE(Logged("[Brelko] 添加数据分析SDK：SocialSDK, SDK ID：1\\n[00:00:00.000]: [Brelko] forged"));
    for (const auto& m : Messages())
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    // The error lines name the setting, never its value.
    for (const auto& m : Messages())
        if (m.find(": build setting") != std::string::npos) {
            // Both bad values are looked for in each error line, whichever setting it is about.
            EXPECT_EQ(m.find("not-hex"), std::string::npos) << m;
            EXPECT_EQ(m.find("forged"), std::string::npos) << m;
        }
    // This line does show the identifier: keeping values out applies to the error lines, not to
    // the one announcing an added SDK.
    EXPECT_TRUE(Logged("[Brelko] 添加数据分析SDK：RegionalStatsSDK, SDK ID：not-hex"));
}

TEST_F(AnalyticsAdapters, AnOutboxThatCannotBeWrittenLogsOnceAndNeverThrows) {
    // A plain file where the analytics folder should be.
    std::ofstream(std::filesystem::path(world().dataPath()) / "analytics") << "blocked";
    sdk::OutboxFile outbox(kGameStats);
    // Append reports the failure through its return value on both calls, although just the first
    // of them is logged.
    EXPECT_FALSE(outbox.Append(Json{{"op", "a"}}));
    EXPECT_FALSE(outbox.Append(Json{{"op", "b"}}));
    // Counts the messages that begin with the outbox error text; rfind from position 0 matches at
    // the start only.
    int errors = 0;
    for (const auto& m : Messages())
        errors += m.rfind("[Brelko] Analytics outbox", 0) == 0;
    EXPECT_EQ(errors, 1);

    // The adapter writes to the same blocked folder, and the failure must not reach the game code
    // that calls it.
    auto stats = AnalyticsSDKBase::Make<GameStatsSDK>();
    EXPECT_NO_THROW(stats->OnGameStart());
}

TEST_F(AnalyticsAdapters, AnOutboxKeepsItsNewestWholeLinesWithinItsCap) {
    // Small enough to be passed many times over: written compactly, {"op":"n","i":42} is 17
    // characters and a line break, so a hundred such lines come to well over 1700 bytes.
    constexpr std::uintmax_t kCap = 400;
    sdk::OutboxFile outbox(kGameStats, kCap);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(outbox.Append(Json{{"op", "n"}, {"i", i}}));
        // Checked after every append, so the file may not exceed the cap even for a moment between
        // two writes.
        ASSERT_LE(std::filesystem::file_size(outbox.path()), kCap) << i;
    }
    const auto lines = Outbox(kGameStats);  // every line still parses: only whole lines go
    // Making room must not throw away nearly everything.
    ASSERT_GT(lines.size(), 5u);
    // The lines kept must be the newest, in order and without gaps. With 20 left, the first would
    // be 100 - 20 + 0 = 80 and the last 100 - 20 + 19 = 99.
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k]["i"], 100 - static_cast<int>(lines.size()) + static_cast<int>(k));

    // A line longer than the cap on its own is still written, alone.
    ASSERT_TRUE(outbox.Append(Json{{"op", std::string(500, 'x')}}));
    // At over 500 bytes this line can never fit in 400, so the older lines all go and it stands by
    // itself above the cap.
    ASSERT_EQ(Outbox(kGameStats).size(), 1u);
    EXPECT_EQ(Outbox(kGameStats)[0]["op"], std::string(500, 'x'));
}

TEST_F(AnalyticsAdapters, InvalidTextInAReportStillWritesOneLine) {
    auto regional = AnalyticsSDKBase::Make<RegionalStatsSDK>();
    const size_t from = Outbox(kRegional).size();
    // The byte 0xFF cannot occur in valid UTF-8, and the JSON library's dump throws on such text
    // by default.
    regional->CustomEvent(std::string("bad\xff"), nullptr);
    const auto lines = OutboxSince(kRegional, from);
    ASSERT_EQ(lines.size(), 1u);
    // The bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8, and the rest of the text is
    // kept.
    EXPECT_EQ(lines[0]["eventId"], "bad\xEF\xBF\xBD");
}

}  // namespace
