/*
 * Tests a dispatcher that keeps typed registrations in one slot list and calls those whose type
 * matches a notification, in slot order. Removing a registration empties its slot without
 * shrinking the list, and a later registration fills it again. The tests read the slots through
 * Listeners() and the calls through a recorder.
 */
#include "flow/UIThreadEventDispather.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/HeadlessWorld.h"

namespace {

using namespace MoxUtils::UIThreadEventCode;

struct Recorder {
    std::vector<std::string> calls;
    void A(UIThreadEvent&) { calls.push_back("A"); }
    void B(UIThreadEvent&) { calls.push_back("B"); }
    // Builds a new handle on each call; the dispatcher still treats these as equal, since object
    // and method are the same.
    EventHandler HA() { return EventHandler::Bind(this, &Recorder::A); }
    EventHandler HB() { return EventHandler::Bind(this, &Recorder::B); }
};

class UIThreadEventDispatherTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    UIThreadEventDispather* d = UIThreadEventDispather::GetInstance();
    Recorder rec;
};

TEST_F(UIThreadEventDispatherTest, NotifiesMatchingRegistrationsInOrderWithTheSharedObject) {
    d->AddEventListener(UIThreadEventType::OnTriggerEnter, rec.HB(), false);
    d->AddEventListener(UIThreadEventType::GameStateChange, rec.HA(), false);
    d->AddEventListener(UIThreadEventType::GameStateChange, rec.HB(), false);
    int seen = -1;
    d->AddEventListener(
        UIThreadEventType::GameStateChange,
        EventHandler([&](UIThreadEvent& e) { seen = static_cast<UIThreadEventNormal&>(e).nValue; }), false);
    UIThreadEventNormal* share = UIThreadEventDispather::GetEventShare();
    share->nValue = 2;
    d->Notify(UIThreadEventType::GameStateChange, *share);
    // "B" appears once: its first registration is for OnTriggerEnter and is passed over.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(UIThreadEventDispather::GetEventShare(), share);
}

TEST_F(UIThreadEventDispatherTest, EqualRegistrationIsKeptOnceAndFreedSlotsAreReused) {
    d->AddEventListener(UIThreadEventType::GameStateChange, rec.HA(), false);
    d->AddEventListener(UIThreadEventType::GameStateChange, rec.HA(), false);
    // An equal registration is found whether the last argument is true or false, so the list stays
    // at one slot.
    d->AddEventListener(UIThreadEventType::GameStateChange, rec.HA(), true);
    EXPECT_EQ(d->Listeners().size(), 1u);
    // the same handler under another type is another registration
    d->AddEventListener(UIThreadEventType::OnCollisionEnter, rec.HA(), false);
    EXPECT_EQ(d->Listeners().size(), 2u);

    d->RemoveEventListener(UIThreadEventType::GameStateChange, rec.HB());  // no match: nothing
    EXPECT_TRUE(d->Listeners()[0].handler);
    d->RemoveEventListener(UIThreadEventType::GameStateChange, rec.HA());
    EXPECT_FALSE(d->Listeners()[0].handler);
    d->AddEventListener(UIThreadEventType::OnTriggerEnter, rec.HB(), false);
    // The new registration took the emptied slot 0, so the size has not grown.
    EXPECT_EQ(d->Listeners().size(), 2u);
    EXPECT_EQ(d->Listeners()[0].nEvent, UIThreadEventType::OnTriggerEnter);

    UIThreadEventNormal e;
    // What remains is HB for OnTriggerEnter in slot 0 and HA for OnCollisionEnter in slot 1, so
    // nothing matches this type.
    d->Notify(UIThreadEventType::GameStateChange, e);
    EXPECT_TRUE(rec.calls.empty());
}

// The walk reads the live list instead of a snapshot, so an entry appended by a handler is reached
// before the walk ends. Handlers that register others must expect them to run for the current
// event.
TEST_F(UIThreadEventDispatherTest, RegistrationMadeDuringANotifyIsReachedInTheSameWalk) {
    d->AddEventListener(UIThreadEventType::OnTriggerEnter, EventHandler([&](UIThreadEvent&) {
                            d->AddEventListener(UIThreadEventType::OnTriggerEnter, rec.HB(), false);
                        }),
                        false);
    UIThreadEventNormal e;
    d->Notify(UIThreadEventType::OnTriggerEnter, e);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"B"}));
}

TEST_F(UIThreadEventDispatherTest, DoDestroyEmptiesTheListButKeepsTheInstance) {
    UIThreadEventNormal e;
    d->Notify(UIThreadEventType::OnTriggerEnter, e);  // no registrations: nothing
    d->AddEventListener(UIThreadEventType::OnTriggerEnter, rec.HA(), false);
    d->DoDestroy();
    EXPECT_TRUE(d->Listeners().empty());
    // Destroying only empties the list; pointers to the dispatcher held elsewhere stay the current
    // instance.
    EXPECT_EQ(UIThreadEventDispather::GetInstance(), d);
    d->Notify(UIThreadEventType::OnTriggerEnter, e);
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace
