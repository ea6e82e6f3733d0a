/*
 * Drives the event bus through a headless world: registering and detaching handlers, direct
 * triggers, the per-frame queue, failing handlers and destruction of owners or of the bus itself.
 * A typical test registers recording handlers under an integer key, triggers or queues an event,
 * then compares the recorded call order and the remaining listener count. The fixture owns the
 * world, the bus pointer, the recorder and the captured log lines, so tests share no recorded
 * state. Queued events need a world step before they are dispatched, whereas TriggerEvent runs its
 * handlers before it returns.
 */
#include "flow/EventManager.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "flow/GameEvent.h"
#include "flow/SysEvent.h"
#include "foundation/Debugger.h"

namespace {

using engine::testing::HeadlessWorld;

// The integer form of Game_Win, so registrations made with the enum and counts taken with this key
// refer to the same listener list.
constexpr int kKey = static_cast<int>(EEventType::Game_Win);

// Records the order in which handlers run.
struct Recorder {
    std::vector<std::string> calls;
    // The handler keeps a copy of the name but points back at this recorder, which must outlive
    // any dispatch that can reach it. Tests that detach a recorded handler store the returned
    // handle and pass that same one again.
    EventHandle Named(const std::string& name) {
        return EventHandle([this, name](IEvent&) {
            calls.push_back(name);
            return true;
        });
    }
};

// A plain object rather than an engine component, used to bind a member function without any
// owner.
struct Listener {
    int calls = 0;
    bool OnEvent(IEvent&) {
        ++calls;
        return true;
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world exists before Instance() runs on
    // the next line, and it is destroyed after the recorder and the log buffer.
    HeadlessWorld w{{.quietConsole = true}};
    EventManager* bus = EventManager::Instance();
    Recorder rec;

    // Copies the texts of the error entries in arrival order; warnings and other levels are left
    // out.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& l : logged)
            if (l.second == engine::LogType::Error) out.push_back(l.first);
        return out;
    }
    void SetUp() override { engine::Application::logMessageReceived.Add(m_capture); }
    // Must happen before the members are destroyed, because the handler captures this and appends
    // to logged.
    void TearDown() override { engine::Application::logMessageReceived.Remove(m_capture); }
    std::vector<std::pair<std::string, engine::LogType>> logged;

private:
    // Held as a member so that SetUp and TearDown hand the same delegate to Add and Remove. The
    // middle argument of the log callback is dropped.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_capture =
        [this](const std::string& m, const std::string&, engine::LogType t) { logged.emplace_back(m, t); };
};

TEST_F(EventManagerTest, HandlersRunInRegistrationOrderWithThePayloads) {
    std::vector<int> seen;
    bus->AddListener(EEventType::Logic_AddItem, rec.Named("first"));
    bus->AddListener(
        EEventType::Logic_AddItem, EventHandle([&](IEvent& e) {
            // The casts need the exact stored type: both payloads are passed as int literals, and
            // any other type would throw here and leave seen empty.
            seen = {e.GetKey(), std::any_cast<int>(e.GetParam1()), std::any_cast<int>(e.GetParam2())};
            return false;
        }));
    bus->AddListener(EEventType::Logic_AddItem, rec.Named("third"));

    // The middle handler returned false, yet the third still runs and the trigger reports true: a
    // handler's result neither stops the dispatch nor becomes its result.
    EXPECT_TRUE(bus->TriggerEvent(GameEvent(EEventType::Logic_AddItem, 12, 2)));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(seen, (std::vector<int>{6, 12, 2}));
}

TEST_F(EventManagerTest, SameHandlerTwiceRunsTwiceAndOneDetachRemovesOnlyTheFirst) {
    Listener l;
    bus->AddListener(kKey, EventHandle::Bind(&l, &Listener::OnEvent));
    bus->AddListener(kKey, EventHandle::Bind(&l, &Listener::OnEvent));
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_EQ(l.calls, 2);

    // This is a freshly made handle, so matching goes by bound object and method, not by handle
    // instance. One of two registrations goes, and the next trigger raises the count from 2 to 3.
    EXPECT_TRUE(bus->DetachListener(kKey, EventHandle::Bind(&l, &Listener::OnEvent)));
    EXPECT_EQ(bus->ListenerCount(kKey), 1u);
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_EQ(l.calls, 3);
}

TEST_F(EventManagerTest, HandlerThatDetachesItselfRunsOnce) {
    int calls = 0;
    // Declared before it is assigned so the lambda can capture it by reference; by the time the
    // handler runs it holds the registered handle.
    EventHandle self;
    self = EventHandle([&](IEvent&) {
        ++calls;
        bus->DetachListener(EEventType::Game_Playing, self);
        return true;
    });
    bus->AddListener(EEventType::Game_Playing, self);
    bus->TriggerEvent(GameEvent(EEventType::Game_Playing));
    bus->TriggerEvent(GameEvent(EEventType::Game_Playing));
    EXPECT_EQ(calls, 1);
}

// A dispatch works on a snapshot of the list. The detached victim therefore still runs in the
// first trigger, and the handler added meanwhile does not.
TEST_F(EventManagerTest, ListChangesDuringDispatchApplyFromTheNextTrigger) {
    EventHandle late = rec.Named("late");
    EventHandle victim = rec.Named("victim");
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         rec.calls.push_back("changer");
                         bus->AddListener(kKey, late);
                         bus->DetachListener(kKey, victim);
                         return true;
                     }));
    bus->AddListener(kKey, victim);

    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"changer", "victim"}));
    rec.calls.clear();
    bus->TriggerEvent(GameEvent(kKey));
    // The changer adds "late" a second time during this trigger, but that copy also waits for the
    // next one, so the name appears once.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"changer", "late"}));
}

TEST_F(EventManagerTest, NestedTriggerOfTheSameKeyRunsInFullBeforeTheOuterGoesOn) {
    bool nested = false;
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         rec.calls.push_back(nested ? "a(inner)" : "a");
                         if (!nested) {
                             // Set before the inner trigger; otherwise the handler would trigger
                             // itself without end.
                             nested = true;
                             bus->TriggerEvent(GameEvent(kKey));
                         }
                         return true;
                     }));
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         rec.calls.push_back("b");
                         return true;
                     }));
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "a(inner)", "b", "b"}));
}

TEST_F(EventManagerTest, BoundRegistrationOfADestroyedOwnerIsSkippedAndDropped) {
    engine::SceneObject* panel = w.Create("Panel");
    bus->AddListener(EEventType::Game_Win, rec.Named("panel"), panel);
    bus->AddListener(EEventType::Game_Win, rec.Named("unbound"));
    engine::Destroy(panel);
    // Destroy is deferred, unlike the DestroyImmediate used in other tests, so a frame is stepped
    // before the trigger.
    w.Step();
    ASSERT_EQ(bus->ListenerCount(kKey), 2u);  // stays until the next dispatch of its key

    bus->TriggerEvent(GameEvent(EEventType::Game_Win));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"unbound"}));
    EXPECT_EQ(bus->ListenerCount(kKey), 1u);
}

// A behaviour's method under every owner arrangement: what dies decides whether it is called and
// whether the registration stays.
class PanelBehaviour : public engine::Behaviour {
public:
    int* calls = nullptr;  // outside the behaviour, so it can be read after the behaviour is gone
    bool OnEvent(IEvent&) {
        ++*calls;
        return true;
    }
};

// Two lifetimes are kept apart: the behaviour the method is bound to decides whether the call can
// happen, while the owner passed to AddListener decides whether the registration is dropped. A
// removed behaviour with a living owner, or with no owner, gives no call but keeps its entry.
TEST_F(EventManagerTest, BehaviourHandlerIsSkippedOnceItOrItsOwnerIsGoneAndDroppedOnlyWithTheOwner) {
    enum class Owner { Own, Other, None };
    enum class Kill { Nothing, Behaviour, OwnObject, OtherObject };
    struct Case {
        const char* name;
        Owner owner;
        Kill kill;
        // Calls expected from one trigger; the second trigger is checked against twice this
        // number.
        int calls;
        // Counts the panel's registration alone, without the extra handler used when the kill
        // happens during the trigger.
        size_t listenersAfter;
    } cases[] = {
        {"own object, all alive", Owner::Own, Kill::Nothing, 1, 1},
        {"own object destroyed", Owner::Own, Kill::OwnObject, 0, 0},
        {"behaviour removed, own object lives", Owner::Own, Kill::Behaviour, 0, 1},
        {"other owner destroyed, behaviour lives", Owner::Other, Kill::OtherObject, 0, 0},
        {"behaviour removed, other owner lives", Owner::Other, Kill::Behaviour, 0, 1},
        {"unbound, behaviour removed", Owner::None, Kill::Behaviour, 0, 1},
    };
    // Each case takes a fresh key, 100 to 111 for six cases run twice. Registrations left by
    // earlier cases would otherwise distort the counts, and their handlers refer to locals of a
    // finished iteration.
    int key = 100;
    // Killed before the trigger, or during it by a handler that runs first (it stays registered).
    for (const bool during : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (during ? ", during the trigger" : ", before the trigger"));
            engine::SceneObject* object = w.Create("Panel");
            engine::SceneObject* other = w.Create("Other");
            auto* panel = object->AddComponent<PanelBehaviour>();
            int calls = 0;
            panel->calls = &calls;
            auto kill = [&] {
                if (c.kill == Kill::Behaviour) engine::DestroyImmediate(panel);
                if (c.kill == Kill::OwnObject) engine::DestroyImmediate(object);
                if (c.kill == Kill::OtherObject) engine::DestroyImmediate(other);
            };
            if (during) bus->AddListener(key, EventHandle([&](IEvent&) { return kill(), true; }));
            const EventHandle handle = EventHandle::Bind(panel, &PanelBehaviour::OnEvent);
            if (c.owner == Owner::None)
                bus->AddListener(key, handle);
            else
                bus->AddListener(key, handle, c.owner == Owner::Own ? object : other);
            if (!during) kill();
            bus->TriggerEvent(GameEvent(key));
            EXPECT_EQ(calls, c.calls);
            // The killing handler has no owner and stays listed. For "own object destroyed" that
            // makes 0 + 1 = 1 during the trigger and 0 before it.
            EXPECT_EQ(bus->ListenerCount(key), c.listenersAfter + (during ? 1 : 0));
            bus->TriggerEvent(GameEvent(key));
            EXPECT_EQ(calls, 2 * c.calls) << "the next trigger";
            ++key;
        }
    }
}

TEST_F(EventManagerTest, ChangesDuringANestedTriggerLeaveEachDispatchOnItsOwnSnapshot) {
    int round = 0;
    EventHandle b = rec.Named("b");
    EventHandle c = rec.Named("c");
    // Each outer call changes the list and triggers again from inside.
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         // The counter advances before the case body runs, so a nested trigger
                         // from inside a case enters the following one.
                         switch (round++) {
                             case 0:
                                 rec.calls.push_back("a");
                                 bus->AddListener(kKey, c);
                                 bus->DetachListener(kKey, b);
                                 bus->TriggerEvent(GameEvent(kKey));
                                 break;
                             case 1:
                                 rec.calls.push_back("a(inner)");
                                 bus->AddListener(kKey, rec.Named("d"));
                                 break;
                             case 2:
                                 rec.calls.push_back("a(2)");
                                 bus->DetachListener(kKey, c);
                                 bus->TriggerEvent(GameEvent(kKey));
                                 break;
                             default:
                                 // The switch has already advanced the counter, so subtracting 1
                                 // gives the value this call was chosen by.
                                 rec.calls.push_back("a(" + std::to_string(round - 1) + ")");
                         }
                         return true;
                     }));
    bus->AddListener(kKey, b);

    // The inner dispatch sees the list as the outer handler left it; the outer one keeps its own.
    bus->TriggerEvent(GameEvent(kKey));
    // The outer snapshot is a, b. The handler turns the list into a, c before triggering, so the
    // inner dispatch runs a(inner) and c, and then the outer one finishes with b although it was
    // detached.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a", "a(inner)", "c", "b"}));
    rec.calls.clear();
    bus->TriggerEvent(GameEvent(kKey));
    // This trigger starts from a, c, d. Round 2 detaches c, the inner dispatch runs a(3) and d,
    // and the outer snapshot then still runs c and d.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a(2)", "a(3)", "d", "c", "d"}));
    rec.calls.clear();
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"a(4)", "d"}));
    EXPECT_EQ(bus->ListenerCount(kKey), 2u);
}

// Owners are checked when the dispatch reaches an entry, not when the snapshot is taken. That
// differs from a detached handler, which still runs in the current dispatch.
TEST_F(EventManagerTest, OwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameDispatch) {
    engine::SceneObject* panel = w.Create("Panel");
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         engine::DestroyImmediate(panel);
                         return true;
                     }));
    bus->AddListener(kKey, rec.Named("panel"), panel);
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(bus->ListenerCount(kKey), 1u);
}

TEST_F(EventManagerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    bus->AddListener(kKey, EventHandle([](IEvent&) -> bool { throw std::runtime_error("panel broke"); }));
    bus->AddListener(kKey, rec.Named("after"));
    // An exception does not change the result, which stays true because the key has a list.
    EXPECT_TRUE(bus->TriggerEvent(GameEvent(kKey)));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"after"}));
    auto errors = Errors();
    // Stops the test here if nothing was logged, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("]: Exception in EventTrigger: std::runtime_error: panel broke"),
              std::string::npos)
        << errors[0];
}

// Both results tell whether the key has a listener list, not whether a handler ran or a
// registration was removed.
TEST_F(EventManagerTest, ResultsOfTriggerAndDetach) {
    EventHandle h = rec.Named("h");
    EXPECT_FALSE(bus->TriggerEvent(GameEvent(kKey))) << "no list";
    EXPECT_FALSE(bus->DetachListener(kKey, h)) << "no list";
    bus->AddListener(kKey, h);
    EXPECT_TRUE(bus->DetachListener(kKey, rec.Named("other"))) << "nothing matched";
    EXPECT_EQ(bus->ListenerCount(kKey), 1u);
    EXPECT_TRUE(bus->DetachListener(kKey, h));
    EXPECT_TRUE(bus->HasListenerList(kKey)) << "an emptied list stays";
    EXPECT_TRUE(bus->TriggerEvent(GameEvent(kKey))) << "empty list";
    // A different event class with the same key value reaches the same list.
    EXPECT_TRUE(bus->TriggerEvent(SysEvent(EEventType::Game_Win)));
}

TEST_F(EventManagerTest, EmptyHandlerIsRefusedWithAWarning) {
    BK::Debugger::SetSwitches(true, true);
    EXPECT_FALSE(bus->AddListener(kKey, EventHandle()));
    EXPECT_FALSE(bus->AddListener(kKey, EventHandle(), w.Create("Owner")));
    // A refused registration must not leave an empty list behind, since even an empty one would
    // make later triggers return true.
    EXPECT_FALSE(bus->HasListenerList(kKey));
    std::vector<std::string> warnings;
    // Cuts the log prefix up to the first "]: ". The bracketed tag in the first expected text is
    // followed by a space without a colon, so it survives the cut.
    for (const auto& l : logged)
        if (l.second == engine::LogType::Warning) warnings.push_back(l.first.substr(l.first.find("]: ") + 3));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[Brelko] AddListener failed due to no listener or event key specified.",
                            "AddListener failed due to no listener or event key specified."}));
}

TEST_F(EventManagerTest, QueueDrainsEachFrameIncludingEventsQueuedDuringTheDrain) {
    bus->AddListener(kKey, EventHandle([&](IEvent& e) {
                         // The payload has to be stored as std::string for this cast, which is why
                         // the events wrap their literals explicitly.
                         rec.calls.push_back(std::any_cast<std::string>(e.GetParam1()));
                         // Queues one more event on the first call only; without the condition
                         // each drained event would add another and the drain would not end.
                         if (rec.calls.size() == 1)
                             bus->QueueEvent(GameEvent(kKey, std::string("queued by handler")));
                         return true;
                     }));
    EXPECT_TRUE(bus->QueueEvent(GameEvent(kKey, std::string("one"))));
    bus->QueueEvent(std::make_shared<GameEvent>(kKey, std::string("two")));
    EXPECT_TRUE(rec.calls.empty());
    w.Step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"one", "two", "queued by handler"}));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

// With a limit of 0, the first frame delta already exceeds it, so a frame handles one event and
// leaves the rest queued.
TEST_F(EventManagerTest, LimitedQueueWithZeroTimeDispatchesOneEventPerFrame) {
    int calls = 0;
    bus->m_limitQueueProcesing = true;
    bus->m_queueProcessTime = 0;
    bus->AddListener(kKey, EventHandle([&](IEvent&) { return ++calls > 0; }));
    for (int i = 0; i < 3; ++i)
        bus->QueueEvent(GameEvent(kKey));
    w.Step();  // the bus starts this frame
    const int afterFirst = calls;
    EXPECT_EQ(afterFirst, 1);
    w.Step();
    EXPECT_EQ(calls, 2);
    w.Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventManagerTest, LimitedQueueDispatchesUntilTheSummedDeltasExceedTheLimit) {
    int calls = 0;
    bus->m_limitQueueProcesing = true;
    // After two events the sum is 2/60, still below 2.5/60; after the third it is 3/60 and the
    // drain stops, leaving two of the five. The half step keeps float rounding from changing the
    // count.
    bus->m_queueProcessTime = 2.5f / 60.0f;  // three frame deltas of 1/60 s exceed it
    bus->AddListener(kKey, EventHandle([&](IEvent&) { return ++calls > 0; }));
    for (int i = 0; i < 5; ++i)
        bus->QueueEvent(GameEvent(kKey));
    w.Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventManagerTest, DestructionClearsListenersAndQueueAndAllowsANewBus) {
    bus->AddListener(kKey, rec.Named("gone"));
    bus->QueueEvent(GameEvent(kKey));
    engine::DestroyImmediate(bus->gameObject());
    EXPECT_EQ(bus->ListenerCount(kKey), 0u);
    EXPECT_EQ(bus->QueuedCount(), 0u);
    EXPECT_FALSE(EventManager::shuttingDown());

    EventManager* next = EventManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, bus);
    // False means that the new bus has no list for this key, so the old registration was not
    // carried over.
    EXPECT_FALSE(next->TriggerEvent(GameEvent(kKey)));
    EXPECT_TRUE(rec.calls.empty());
}

// The running dispatch holds its own snapshot, so the second handler is still called after the
// first has destroyed the bus, and the trigger returns true. The closing step runs a frame after
// that destruction.
TEST_F(EventManagerTest, BusDestroyedByAHandlerFinishesItsDispatchSafely) {
    bus->AddListener(kKey, EventHandle([&](IEvent&) {
                         engine::DestroyImmediate(bus->gameObject());
                         return true;
                     }));
    bus->AddListener(kKey, rec.Named("still in the snapshot"));
    EXPECT_TRUE(bus->TriggerEvent(GameEvent(kKey)));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"still in the snapshot"}));
    w.Step();
}

TEST(EEventType, PrintsByName) {
    EXPECT_EQ(BK::Format("{0} {1}", EEventType::Game_Prepare, EEventType::Logic_ReduceItem),
              "Game_Prepare Logic_ReduceItem");
    // A value without a named enumerator is printed as its number.
    EXPECT_EQ(BK::Format("{0}", static_cast<EEventType>(42)), "42");
}

}  // namespace
