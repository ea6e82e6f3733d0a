/*
 * Moves a kinematic box along the z axis through other boxes and checks what their contact
 * components pass on. End triggers lead to the driver, whose timeline messages are read from the
 * console log, while the general relays either call their own callback or notify the UI thread
 * dispatcher. Contacts come out of a world step, so a test places the body, steps, and only then
 * looks. The boxes stand 5 units apart, which lets one position touch one box at a time.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"
#include "flow/UIThreadEventDispather.h"
#include "game/components/Context.h"
#include "game/components/OnCollisionEnterListener.h"
#include "game/components/OnTriggerEnterListener.h"
#include "game/driver/ColliderListener.h"
#include "game/driver/MainScript.h"

namespace {

using namespace Huewave::Component;
using namespace MoxUtils::UIThreadEventCode;

// Captures the console lines of the test (the driver announces each timeline it plays).
struct LogCapture {
    std::vector<std::string> lines;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> h =
        [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); };
    LogCapture() { engine::Application::logMessageReceived.Add(h); }
    ~LogCapture() { engine::Application::logMessageReceived.Remove(h); }
    // Compares whole lines, so "PlayTimeline:2" would not also count a line such as
    // "PlayTimeline:21".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

class ContactRelaysTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    engine::SceneObject* body = w.Create("Garment");

    void SetUp() override {
        body->AddComponent<engine::BoxCollider>();
        // Kinematic, so gravity and contacts leave the body alone and it stays exactly where
        // MoveBody puts it.
        body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // Parks the body away from the boxes at -5, 0 and 5, so the first step can run before
        // anything touches.
        MoveBody(-10);
    }
    void MoveBody(float z) { body->transform()->SetPosition({0, 0, z}); }
    engine::SceneObject* Box(const std::string& name, float z, bool trigger) {
        engine::SceneObject* o = w.Create(name);
        o->transform()->SetPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        return o;
    }
};

TEST_F(ContactRelaysTest, EachEndTriggerReachesTheDriverOnceAndSwitchesItselfOff) {
    LogCapture log;
    w.Create("Driver")->AddComponent<Huewave::MainScript>();
    engine::SceneObject* end2 = Box("End2", 0, true);
    end2->AddComponent<ColliderListener>()->m_type = ColliderListenerType::GameEnd2;
    Box("End3", 5, true)->AddComponent<ColliderListener>()->m_type = ColliderListenerType::GameEnd3;
    Box("Start", -5, true)->AddComponent<ColliderListener>()->m_type = ColliderListenerType::GameStart;
    w.Step();
    // Visits the start box once and both end boxes twice, returning to -10 in between so that the
    // second visit would be a fresh entry. The end boxes have switched themselves off by then,
    // hence one timeline each.
    for (float z : {-5.0f, 0.0f, -10.0f, 0.0f, 5.0f, -10.0f, 5.0f}) {
        MoveBody(z);
        w.Step();
    }
    EXPECT_FALSE(end2->activeSelf());
    EXPECT_EQ(log.Count("PlayTimeline:2"), 1);
    EXPECT_EQ(log.Count("PlayTimeline:3"), 1);
    EXPECT_EQ(log.Count("PlayTimeline:1"), 0);
}

TEST_F(ContactRelaysTest, EndTriggerWithoutADriverLogsAndGoesOn) {
    LogCapture log;
    Box("End1", 0, true)->AddComponent<ColliderListener>()->m_type = ColliderListenerType::GameEnd1;
    w.Step();
    MoveBody(0);
    w.Step();
    bool named = false;
    // Looks for the object's name anywhere in a line, so the wording of the message may change as
    // long as it says which trigger was hit.
    for (const std::string& l : log.lines)
        named = named || l.find("End1") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(ContactRelaysTest, TriggerRelayCallsItsCallbackOrNotifiesTheDispatcher) {
    int notified = 0;
    std::any seen;
    UIThreadEventDispather::GetInstance()->AddEventListener(
        UIThreadEventType::OnTriggerEnter, EventHandler([&](UIThreadEvent& e) {
            ++notified;
            seen = static_cast<UIThreadEventNormal&>(e).objValue;
        }),
        false);
    auto* relayed = Box("Relay", 0, true)->AddComponent<OnTriggerEnterListener>();
    auto* called = Box("Called", 5, true)->AddComponent<OnTriggerEnterListener>();
    std::vector<std::string> calls;
    // Having a callback takes this relay off the dispatcher, so `notified` must stay at 1 when the
    // body reaches it.
    called->SetTriggerEnterListener(
        OnTriggerEnterListener::Callback([&](engine::SceneObject* self, engine::Collider& other) {
            calls.push_back(self->name() + "<-" + other.gameObject()->name());
        }));
    (void)relayed;
    w.Step();
    MoveBody(0);
    w.Step();
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(seen.has_value());
    // any_cast needs the exact stored type: the event carries an engine::Collider*, and asking for
    // a BoxCollider* would throw.
    EXPECT_EQ(std::any_cast<engine::Collider*>(seen), body->GetComponent<engine::Collider>());
    MoveBody(5);
    w.Step();
    EXPECT_EQ(notified, 1);  // the relay with a callback does not notify
    EXPECT_EQ(calls, (std::vector<std::string>{"Called<-Garment"}));
}

TEST_F(ContactRelaysTest, CollisionRelayReusesItsOwnEvent) {
    std::vector<const UIThreadEvent*> events;
    std::vector<std::string> owners;
    UIThreadEventDispather::GetInstance()->AddEventListener(
        UIThreadEventType::OnCollisionEnter, EventHandler([&](UIThreadEvent& e) {
            // Only the address is kept, to show that both contacts used the same event object. The
            // owner's name is copied at once, since the event is filled again for the next
            // contact.
            events.push_back(&e);
            owners.push_back(static_cast<CollideEvent&>(e).sceneObject->name());
        }),
        false);
    Box("Wall", 0, false)->AddComponent<OnCollisionEnterListener>();
    w.Step();
    // Touch, leave, touch again: the step at -10 ends the contact, so the return counts as a
    // second entry and gives two events.
    for (float z : {0.0f, -10.0f, 0.0f}) {
        MoveBody(z);
        w.Step();
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(owners, (std::vector<std::string>{"Wall", "Wall"}));
}

}  // namespace
