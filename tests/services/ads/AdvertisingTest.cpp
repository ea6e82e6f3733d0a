/*
 * Checks the ad facade from request to callback, using either the publisher bridge, which answers
 * inside the show call, or a bridge that holds its answer until the test gives it. A request
 * passes through the facade to the bridge, the outcome is reported to analytics at once, and the
 * caller's callback runs from a later frame, after which the stored ad data is reset. Tests
 * therefore look at the reports first, then step the world and look at the results. The closing
 * tests cover the ad data on its own and the table of platform identifiers.
 */
#include "services/ads/Advertising.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "services/ads/ADPlatformBase.h"
#include "services/ads/AdvertisingHepler.h"
#include "services/ads/PellumInterface.h"
#include "services/analytics/AnalyticsSDKManager.h"
#include "services/sdk/RegionalStatsOutbox.h"
#include "services/sdk/SdkSettings.h"
#include "tests/services/ServicesFixture.h"

namespace {

// A bridge that keeps the callbacks so the test decides when and how the SDK answers.
class HeldBridge : public IAdvertiseSDK {
public:
    // The throw comes before the callback is stored, so in that case the bridge can never answer
    // and the facade has to produce the outcome itself.
    void ShowRewardVideo(RewardCallback callback, const std::string&) override {
        if (throwOnShow) throw std::runtime_error("bridge down");
        reward = std::move(callback);
    }
    void ShowInterstitial(CloseCallback callback, const std::string&) override {
        close = std::move(callback);
    }
    std::string ToString() const override { return "HeldBridge"; }
    RewardCallback reward;
    CloseCallback close;
    bool throwOnShow = false;
};

class AdFacade : public servicestest::ServicesFixture {
protected:
    // The base set-up goes first because the facade and the analytics manager need the headless
    // world it creates. The manager is fetched before the lines are counted, so whatever it writes
    // while starting stays below reportsFrom and out of AdReports.
    void SetUp() override {
        ServicesFixture::SetUp();
        ads = Advertising::Instance();
        AnalyticsSDKManager::Instance();
        reportsFrom = servicestest::ServicesFixture::Outbox(sdk::RegionalStatsOutbox::kRole).size();
    }
    // The ad events analytics received since the test began, as "eventId:ad_scene".
    std::vector<std::string> AdReports() const {
        std::vector<std::string> out;
        // Every line past reportsFrom must hold both keys, since a const operator[] in
        // nlohmann::json does not check for a missing one. A test that sends other kinds of
        // analytics lines cannot use this helper.
        for (const auto& line : OutboxSince(sdk::RegionalStatsOutbox::kRole, reportsFrom))
            out.push_back(line["eventId"].get<std::string>() + ":" +
                          line["params"]["ad_scene"].get<std::string>());
        return out;
    }
    // Appends instead of overwriting, so a test sees how many times the callback ran as well as
    // what it was told. The delegate captures the fixture and must not outlive it.
    engine::Delegate<void(bool)> RecordResult() {
        return [this](bool ok) { results.push_back(ok); };
    }

    Advertising* ads = nullptr;
    size_t reportsFrom = 0;
    std::vector<bool> results;
    int closed = 0;
};

TEST_F(AdFacade, RewardedVideoWithThePublisherBridgeReportsAtOnceAndAnswersTrueOneFrameLater) {
    PellumInterface::Init();
    // Starts away from 1 so that the 1.0 expected below can only come from the ad call.
    engine::Time::SetTimeScale(0.5f);
    const size_t logged = MessageCount();
    ads->ShowRewardVideo("shop", RecordResult());

    // The bridge answers before ShowRewardVideo returns, so all three events are already written
    // though no frame has passed. The callback and the reset of the ad data still wait for the
    // next step.
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"ad_click:shop", "ad_begin:shop", "ad_finished:shop"}));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads->adData().isPlaying && ads->adData().isFinished && ads->adData().isSuccessed);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    const auto lines = MessagesSince(logged);
    const std::vector<std::string> expected = {
        "[Brelko] 点击广告详情页 adScene = shop", "[Brelko] 开始播放广告 Position = shop",
        "[Brelko] 开始播放广告 adScene = shop",
        "<color=red>[orn] PellumInterface.ShowRewardVideo position:shop</color>",
        "[Brelko] 广告播放结束 adScene = shop"};
    // Each line is looked up on its own, so other lines may come in between and the order is not
    // checked.
    for (const auto& e : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), e), lines.end()) << e;

    world().Step(1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(ads->adData().isPlaying);
    EXPECT_EQ(ads->adData().position, "");
    // Three more frames would expose a callback that is delivered twice.
    world().Step(3);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdFacade, InterstitialWithThePublisherBridgeReportsOnlyASuccessAndClosesOneFrameLater) {
    PellumInterface::Init();
    ads->ShowInterstitial("pause", [this] { ++closed; });
    // Unlike a rewarded video, an interstitial sends no click or begin event; the finish is the
    // only report.
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"ad_finished:pause"}));
    EXPECT_TRUE(Logged("<color=red>[orn] PellumInterface.ShowInterstitial position:pause</color>"));
    EXPECT_EQ(closed, 0);
    world().Step(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->adData().AdType, AdType::Interstitial);  // kept through the reset
}

TEST_F(AdFacade, RequestsWhileAnAdIsInProgressAreRefusedWithTheFirstPosition) {
    PellumInterface::Init();
    ads->ShowRewardVideo("first", RecordResult());
    bool refusedCalled = false;
    ads->ShowRewardVideo("second", [&](bool) { refusedCalled = true; });
    ads->ShowInterstitial("third", [&] { refusedCalled = true; });
    // The bridge has already answered for "first", but the ad counts as playing until its callback
    // is delivered. Both later requests are therefore refused, one log line each, and the line
    // names the position that holds the slot.
    EXPECT_EQ(CountLogged("[Brelko] 当前已有广告正在播放 Position = first"), 2);
    EXPECT_EQ(AdReports(),
              (std::vector<std::string>{"ad_click:first", "ad_begin:first", "ad_finished:first"}));

    world().Step(2);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    // A refused request is dropped, not queued: its callback gets neither an answer nor a later
    // turn.
    EXPECT_FALSE(refusedCalled);
}

TEST_F(AdFacade, ARequestFromInsideTheCompletionCallbackIsRefused) {
    PellumInterface::Init();
    bool innerCalled = false;
    // The ad data is reset only after the callback returns, so "outer" still holds the slot while
    // the inner request is made. Code that wants to chain ads has to wait until the callback is
    // over.
    ads->ShowRewardVideo("outer",
                         [&](bool) { ads->ShowRewardVideo("inner", [&](bool) { innerCalled = true; }); });
    world().Step(1);
    EXPECT_TRUE(Logged("[Brelko] 当前已有广告正在播放 Position = outer"));
    // Gives a request that had been queued by mistake two frames in which to show itself.
    world().Step(2);
    EXPECT_FALSE(innerCalled);
    EXPECT_FALSE(ads->adData().isPlaying);
}

TEST_F(AdFacade, AnOutcomeWithNoAdInProgressIsIgnored) {
    // Outcomes are accepted only while an ad is playing. Here none was requested, so neither call
    // may send a report or mark the data as finished.
    ads->OnRewardVideoFinished(true);
    ads->OnRewardVideoFinished(false);
    EXPECT_TRUE(AdReports().empty());
    EXPECT_FALSE(ads->adData().isFinished);
}

TEST_F(AdFacade, WithoutABridgeOnlyTheClickIsReportedAndNoCallbackEverRuns) {
    ads->ShowRewardVideo("nobridge", RecordResult());
    world().Step(5);
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"ad_click:nobridge"}));
    EXPECT_TRUE(results.empty());
    // The position is stored but the ad never counts as playing, which is why the interstitial
    // below is accepted and not refused as a second ad.
    EXPECT_EQ(ads->adData().position, "nobridge");
    EXPECT_FALSE(ads->adData().isPlaying);

    // The next request overwrites the stored one, and once a bridge is in, only its own callback runs.
    ads->SetSDK(std::make_shared<PellumInterface>());
    ads->ShowInterstitial("later", [this] { ++closed; });
    world().Step(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdFacade, ALaterOutcomeIsReportedAtOnceAndDeliveredOnTheNextFrame) {
    auto bridge = std::make_shared<HeldBridge>();
    ads->SetSDK(bridge);
    ads->ShowRewardVideo("slow", RecordResult());
    world().Step(3);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads->adData().isPlaying);

    // Three frames have passed since the request, so the outcome now arrives from outside the show
    // call, as it would from an SDK that really plays a video.
    bridge->reward(false);
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"ad_click:slow", "ad_begin:slow", "ad_failed:slow"}));
    // A second outcome before delivery overwrites the first and is reported again.
    bridge->reward(true);
    EXPECT_EQ(AdReports().back(), "ad_finished:slow");
    world().Step(1);
    // Only the last outcome before the frame reaches the caller: false was reported but then
    // replaced by true, and the callback runs once.
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // After the reset further outcomes are ignored.
    bridge->reward(false);
    // The four are click, begin, failed and finished. The outcome sent after delivery adds no
    // fifth.
    EXPECT_EQ(AdReports().size(), 4u);
}

// Kept apart from AdFacade, whose SetUp already creates the facade; the test below needs another
// behaviour to wake before it.
class AdFacadeOrder : public servicestest::ServicesFixture {};

TEST_F(AdFacadeOrder, AnOutcomeEarlierInTheFacadesFrameIsDeliveredOnTheNextFrame) {
    // Woken before the facade, so it updates before the facade within each frame.
    struct Answerer : engine::Behaviour {
        void Update() override {
            // Answers once and notes the frame; clearing answer keeps later updates from sending a
            // second outcome.
            if (!answer) return;
            answer(true);
            answer = nullptr;
            frame = engine::Time::frameCount();
        }
        IAdvertiseSDK::RewardCallback answer;
        int frame = 0;
    };
    auto* answerer = world().Create("Answerer")->AddComponent<Answerer>();
    Advertising* ads = Advertising::Instance();
    auto bridge = std::make_shared<HeldBridge>();
    ads->SetSDK(bridge);
    std::vector<int> deliveredAt;
    ads->ShowRewardVideo("frame", [&](bool) { deliveredAt.push_back(engine::Time::frameCount()); });
    // The bridge stored its callback during ShowRewardVideo, so the copy is ready here. Copied
    // before that call it would be empty and Update would do nothing.
    answerer->answer = bridge->reward;

    world().Step(1);
    // frame stays 0 until the answer is given, so this proves the outcome came before the next
    // line finds it undelivered.
    ASSERT_GT(answerer->frame, 0);
    EXPECT_TRUE(deliveredAt.empty());
    world().Step(1);
    // The facade updated after the answer in the same frame and still held it back. An answer in
    // frame 7, say, is delivered in frame 8, whichever of the two updates first.
    EXPECT_EQ(deliveredAt, (std::vector<int>{answerer->frame + 1}));
}

TEST_F(AdFacade, AFailingCallbackIsLoggedAndTheFacadeStaysUsable) {
    PellumInterface::Init();
    int calls = 0;
    ads->ShowRewardVideo("boom", [&](bool) {
        ++calls;
        throw std::runtime_error("callback failed");
    });
    world().Step(3);
    // Three frames and one call: a callback that throws is not tried again. The ad data must be
    // reset despite the exception, or the request for "next" would be refused.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ads->adData().isPlaying);
    ads->ShowRewardVideo("next", RecordResult());
    world().Step(1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdFacade, ABridgeThatThrowsAnswersFalse) {
    auto bridge = std::make_shared<HeldBridge>();
    bridge->throwOnShow = true;
    ads->SetSDK(bridge);
    ads->ShowRewardVideo("down", RecordResult());
    // The exception does not reach the caller of ShowRewardVideo. It becomes a failed outcome that
    // is reported at once and delivered on the next frame like any other.
    EXPECT_EQ(AdReports().back(), "ad_failed:down");
    world().Step(1);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

TEST_F(AdFacade, PluggingInABridgeLogsItsClassName) {
    // Has to come before Init, because the lines checked below are logged during that call and
    // plain lines are off by default.
    EnablePlainLog();
    PellumInterface::Init();
    EXPECT_TRUE(Logged("[orn] PellumInterface.Init()"));
    EXPECT_TRUE(Logged("[Brelko] 设置广告SDK：PellumInterface"));
    ASSERT_NE(ads->sdk(), nullptr);
    EXPECT_EQ(ads->sdk()->ToString(), "PellumInterface");
}

TEST_F(AdFacade, PublisherBridgeWithoutACallbackOnlyLogs) {
    PellumInterface bridge;
    engine::Time::SetTimeScale(0.25f);
    // Used directly, without the facade. An empty callback must not be invoked, and the time scale
    // stays at 0.25, whereas a show through the facade leaves it at 1.
    bridge.ShowRewardVideo({}, "p");
    bridge.ShowInterstitial({}, "p");
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
    PellumInterface::PellumEvent("ad", "ad_click", "p");
    EXPECT_TRUE(Logged("<color=red>[orn] PellumEvent ad:ad_click:p</color>"));
}

TEST(AdvertiseData, ResultCallbackTakesPrecedenceAndResetKeepsTheType) {
    AdvertiseData data;
    std::vector<std::string> calls;
    data.SetType(AdType::Interstitial);
    data.SetPosition("p");
    // Both kinds of callback are set at once. CallOnFinished then runs the result callback with
    // false, after OnFailed, and leaves the close callback alone.
    data.SetCallBack([&] { calls.push_back("close"); });
    data.m_resCallback += engine::Delegate<void(bool)>([&](bool ok) { calls.push_back(ok ? "ok" : "no"); });
    data.OnPlay();
    data.OnFailed();
    data.CallOnFinished();
    EXPECT_EQ(calls, (std::vector<std::string>{"no"}));

    data.Reset();
    EXPECT_EQ(data.AdType, AdType::Interstitial);
    EXPECT_FALSE(data.isPlaying || data.isFinished || data.isSuccessed);
    EXPECT_TRUE(data.position.empty());
    // Reset also dropped both callbacks, so this call adds nothing to the one entry already
    // recorded.
    data.CallOnFinished();
    EXPECT_EQ(calls.size(), 1u);
}

class AdPlatforms : public servicestest::ServicesFixture {};

TEST_F(AdPlatforms, TheTableHoldsTheMediationRowFromTheSettingsInItsForm) {
    ASSERT_EQ(AdvertisingHepler::SDKDatas().size(), 1u);
    const AdPlatformData* row = AdvertisingHepler::GetPlatformData(ADPlatform::MediationNetwork);
    ASSERT_NE(row, nullptr);
    // Only the form is checked, lowercase hexadecimal of a given length, so the identifiers can be
    // replaced in the settings without touching this test.
    EXPECT_TRUE(sdk::SdkSettings::HasForm(row->m_appKey, sdk::IdForm::LowerHex, 32));
    EXPECT_TRUE(sdk::SdkSettings::HasForm(row->m_appID, sdk::IdForm::LowerHex, 14));
    EXPECT_TRUE(sdk::SdkSettings::HasForm(row->m_rewardAdID, sdk::IdForm::LowerHex, 14));
    EXPECT_TRUE(sdk::SdkSettings::HasForm(row->m_interstitialAdID, sdk::IdForm::LowerHex, 14));
    // A platform without a row gives a null pointer, not an empty row, so callers have to test the
    // result.
    EXPECT_EQ(AdvertisingHepler::GetPlatformData(ADPlatform::EngineNetwork), nullptr);
}

TEST_F(AdPlatforms, APlatformWithoutARowLogsAnErrorAndHasNoData) {
    struct Network : ADPlatformBase {
        using ADPlatformBase::ADPlatformBase;
        void ShowRewardVideo(RewardCallback, const std::string&) override {}
        void ShowInterstitial(CloseCallback, const std::string&) override {}
        std::string ToString() const override { return "Network"; }
    };
    // The base constructor looks up the row for the platform. When there is none it logs the
    // error, leaves the data empty and reports None instead of the platform it was asked for.
    const Network missing(ADPlatform::EngineNetwork);
    EXPECT_TRUE(Logged("[Brelko] 没有填充平台信息：EngineNetwork"));
    EXPECT_FALSE(missing.platformData().has_value());
    EXPECT_EQ(missing.Platform(), ADPlatform::None);

    Network mediation(ADPlatform::MediationNetwork);
    EXPECT_EQ(mediation.Platform(), ADPlatform::MediationNetwork);
    // Network overrides neither method, so both answers are the base class's defaults.
    EXPECT_TRUE(mediation.CanShowRewardVideo() && mediation.CanShowInterstitial());
}

}  // namespace
