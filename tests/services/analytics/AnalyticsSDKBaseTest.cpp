/*
 * Checks what an adapter inherits from AnalyticsSDKBase: the custom event that a default report
 * turns into, the dictionary built from event arguments, the shape of order ids and the text forms
 * of arguments. A recording adapter overrides CustomEvent, where the default reports end up, so a
 * test makes a report and then reads the captured id and arguments. Arguments are compared as
 * JSON, which puts their order, their value types and the difference between absent and empty
 * under test. Only the test that reads the log runs on the services fixture.
 */
#include "services/analytics/AnalyticsSDKBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>

#include "services/analytics/AnalyticsSDKManager.h"
#include "services/sdk/AnyJson.h"
#include "tests/services/ServicesFixture.h"

namespace {

using servicestest::Json;

// An adapter on the default behaviour that records what reaches its CustomEvent.
class RecordingSDK : public AnalyticsSDKBase {
public:
    // A lasting copy of one CustomEvent call. The arguments arrive through a pointer, so they are
    // converted to JSON during the call instead of being kept by address.
    struct Call {
        std::string eventID;
        std::optional<Json> args;  // [[key, value], ...]; absent for an absent array
    };
    void Init() override { m_sdkID = "REC"; }
    void CustomEvent(const std::string& eventID, const CustomEventArgsList* args) override {
        Call c{eventID, std::nullopt};
        if (args) {
            // Null leaves args at nullopt and an empty list gives [], so the two stay apart. Pairs
            // in an array, unlike members of an object, also keep repeated and empty keys visible.
            c.args = Json::array();
            for (const auto& a : *args)
                c.args->push_back(Json::array({a.m_evtKey, sdk::AnyToJson(a.m_evtValue)}));
        }
        calls.push_back(std::move(c));
    }
    std::string ToString() const override { return "RecordingSDK"; }
    std::vector<Call> calls;
};

// One report and its expected outcome: call runs on a fresh adapter, then eventID and args are
// compared with what CustomEvent received.
struct VocabularyCase {
    const char* report;
    std::function<void(AnalyticsSDKBase&)> call;
    const char* eventID;  // null: nothing is sent
    std::optional<Json> args;
};

TEST(AnalyticsSDKBase, DefaultReportsSendTheirNamedCustomEvents) {
    // OnUpgrade sends this item as a nested record with itemID and count, not as text.
    const ObjItem coin(2010101, 7);
    // The number given to the two reward reports does not travel: GetMainHomeTimeReward(5) sends
    // an event without arguments, while OnLevelUp(9) sends level as the number 9.
    const VocabularyCase cases[] = {
        {"OnGameStart", [](auto& s) { s.OnGameStart(); }, "GameStart", std::nullopt},
        {"OnLevelStart", [](auto& s) { s.OnLevelStart("3"); }, "LevelStart",
         Json::parse(R"([["level","3"]])")},
        {"OnLevelCompleted", [](auto& s) { s.OnLevelCompleted("7", 0); }, "LevelCompleted",
         Json::parse(R"([["level","7"],["score",0]])")},
        {"OnLevelFailed", [](auto& s) { s.OnLevelFailed("4"); }, "LevelFailed",
         Json::parse(R"([["level","4"]])")},
        {"OnAdBegin", [](auto& s) { s.OnAdBegin("shop", "why", "net"); }, "ad_begin",
         Json::parse(R"([["ad_scene","shop"],["ad_reason","why"],["ad_sdk","net"]])")},
        {"OnAdFinished", [](auto& s) { s.OnAdFinished("shop", "net"); }, "ad_finished",
         Json::parse(R"([["ad_scene","shop"],["ad_sdk","net"]])")},
        {"OnAdFailed", [](auto& s) { s.OnAdFailed("shop", "no fill", "net"); }, "ad_failed",
         Json::parse(R"([["ad_scene","shop"],["failed_reason","no fill"],["ad_sdk","net"]])")},
        {"OnAdClicked", [](auto& s) { s.OnAdClicked("shop", "net"); }, "ad_click",
         Json::parse(R"([["ad_scene","shop"],["ad_sdk","net"]])")},
        {"OnRewardAdFinished", [](auto& s) { s.OnRewardAdFinished(); }, "adv_show_success", std::nullopt},
        {"OnIntersitialAdFinished", [](auto& s) { s.OnIntersitialAdFinished(); }, "adi_show_success",
         std::nullopt},
        {"OnShopOpened", [](auto& s) { s.OnShopOpened(); }, "shop_open", std::nullopt},
        {"OnUnlockItem", [](auto& s) { s.OnUnlockItem("2010102"); }, "unlock_item",
         Json::parse(R"([["itme_id","2010102"]])")},
        {"GetMainHomeTimeReward", [](auto& s) { s.GetMainHomeTimeReward(5); }, "click_mainhome_reward_ad",
         std::nullopt},
        {"GetWinGameReward", [](auto& s) { s.GetWinGameReward(5); }, "click_win_game_reward_ad",
         std::nullopt},
        {"OnLevelUp", [](auto& s) { s.OnLevelUp(9); }, "level_up", Json::parse(R"([["level",9]])")},
        {"OnUpgrade", [&](auto& s) { s.OnUpgrade("brush", coin); }, "upgrade",
         Json::parse(R"([["upgrade item","brush"],["spend item",{"itemID":2010101,"count":7}]])")},
        {"OnPurchaseSuccess", [](auto& s) { s.OnPurchaseSuccess("o-1"); }, "purchase_succeed",
         Json::parse(R"([["order_id","o-1"]])")},
        {"SetAccount", [](auto& s) { s.SetAccount("id", "name", "Brelko", "None"); }, nullptr, std::nullopt},
        {"OnRequestPurchase", [](auto& s) { s.OnRequestPurchase("o", "iap", 6, "CNY", 60, "pay"); }, nullptr,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // A new adapter for each case keeps earlier events out of calls, so the size check also
        // catches a report that sends twice.
        RecordingSDK sdk;
        c.call(sdk);
        if (!c.eventID) {
            EXPECT_TRUE(sdk.calls.empty());
            continue;
        }
        ASSERT_EQ(sdk.calls.size(), 1u);
        EXPECT_EQ(sdk.calls[0].eventID, c.eventID);
        EXPECT_EQ(sdk.calls[0].args, c.args);  // absent stays absent, not empty
    }
}

// Looks at the JSON types directly: [0][1] is the level "7" and must be text, [1][1] is the score
// 0 and must be an integer.
TEST(AnalyticsSDKBase, LevelScoreTravelsAsAnIntegerAndTheLevelAsText) {
    RecordingSDK sdk;
    sdk.OnLevelCompleted("7", 0);
    ASSERT_EQ(sdk.calls.size(), 1u);
    EXPECT_TRUE((*sdk.calls[0].args)[0][1].is_string());
    EXPECT_TRUE((*sdk.calls[0].args)[1][1].is_number_integer());
}

// The fixture is needed for Logged, which finds the warning about a repeated key.
class AnalyticsSDKBaseLogged : public servicestest::ServicesFixture {};

TEST_F(AnalyticsSDKBaseLogged, EventArgsDictionaryKeepsOrderSkipsEmptyKeysAndKeepsTheFirstOfARepeatedKey) {
    RecordingSDK sdk;
    // Null gives no dictionary at all, whereas the empty list below gives one with no entries.
    EXPECT_FALSE(sdk.GetEventArgsDictionary(nullptr).has_value());

    const CustomEventArgsList none;
    const auto empty = sdk.GetEventArgsDictionary(&none);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    // b is taken as 2, the empty key is dropped, a follows, the second b (3) loses to the first
    // with a warning, and the default-constructed argument goes because its key is empty. The
    // result is b, then a: first-seen order, not sorted.
    const CustomEventArgsList args{{"b", 2}, {"", "dropped"}, {"a", "x"}, {"b", 3}, CustomEventArgs()};
    const auto map = sdk.GetEventArgsDictionary(&args);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(sdk::ParamsToJson(map).dump(), R"({"b":2,"a":"x"})");
    EXPECT_TRUE(Logged("[Brelko] Analytics event parameter b is given twice; the first value is kept"));
}

TEST(AnalyticsSDKBase, OrderIdIsPrefixTimeStampAndANumberUpTo99) {
    RecordingSDK sdk;
    const std::regex form(R"(^10001-(\d{13})-(\d{1,2})$)");
    // One id says little about the range of its last number, so twenty are drawn. The match is
    // asserted because m[2] is read right after it.
    for (int i = 0; i < 20; ++i) {
        const std::string id = sdk.GetOrderID();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(id, m, form)) << id;
        EXPECT_LE(std::stoi(m[2].str()), 99);
    }
}

TEST(CustomEventArgs, TextFormsOfArgumentsAndArrays) {
    EXPECT_EQ(CustomEventArgs("level", 3).ToString(), "EventArg: Key = level   Value = 3");
    EXPECT_EQ(CustomEventArgs("scene", "shop").ToString(), "EventArg: Key = scene   Value = shop");
    EXPECT_EQ(CustomEventArgs().ToString(), "EventArg: Key =    Value = ");

    struct Case {
        const char* name;
        std::optional<CustomEventArgsList> args;
        const char* text;
    };
    // Each argument is followed by four spaces, the last one too, so the trailing spaces in the
    // expected texts count. Absent and empty lists both give "", unlike in GetEventArgsDictionary.
    // An absent value prints as nothing, true as True, and an ObjItem as its type name without its
    // contents.
    const Case cases[] = {
        {"absent", std::nullopt, ""},
        {"empty", CustomEventArgsList{}, ""},
        {"int and absent value", CustomEventArgsList{{"a", 1}, {"b", std::any()}},
         "参数名:a  参数：1    参数名:b  参数：    "},
        {"text and record", CustomEventArgsList{{"s", std::string("x")}, {"item", ObjItem(1, 2)}},
         "参数名:s  参数：x    参数名:item  参数：ObjItem    "},
        {"bool", CustomEventArgsList{{"on", true}}, "参数名:on  参数：True    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the optional into the pointer the method takes: nullopt becomes null, a held list
        // its address.
        EXPECT_EQ(AnalyticsSDKManager::EventArgsToString(c.args ? &*c.args : nullptr), c.text);
    }
}

}  // namespace
