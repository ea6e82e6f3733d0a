#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

std::vector<std::string> g_log;

// Logs "Self+Other" on enter, "Self-Other" on exit and "Self*Other" on collision enter.
class ContactRecorder : public Behaviour {
public:
    std::function<void()> onEnter;
    void OnTriggerEnter(Collider& other) override {
        g_log.push_back(gameObject()->name() + "+" + other.gameObject()->name());
        if (onEnter) onEnter();
    }
    void OnTriggerExit(Collider& other) override {
        g_log.push_back(gameObject()->name() + "-" + other.gameObject()->name());
    }
    void OnCollisionEnter(const Collision& c) override {
        g_log.push_back(gameObject()->name() + "*" + c.gameObject()->name());
        lastNormal = c.GetContact(0).normal;
    }
    Vector3 lastNormal{0};
};

using Log = std::vector<std::string>;

// A trigger box "Gate" at the origin and a kinematic box "Runner" that starts outside it.
struct Rig {
    Rig() {
        g_log.clear();
        gateObj = world.Create("Gate");
        gate = gateObj->AddComponent<BoxCollider>();
        gate->SetSize(Vector3(2));
        gate->SetIsTrigger(true);
        gateRec = gateObj->AddComponent<ContactRecorder>();
        runnerObj = world.Create("Runner");
        runner = runnerObj->AddComponent<BoxCollider>();
        runnerObj->AddComponent<Rigidbody>()->SetIsKinematic(true);
        runnerObj->AddComponent<ContactRecorder>();
        MoveRunner(-5);
    }
    ~Rig() { g_log.clear(); }
    void MoveRunner(float x) { runnerObj->transform()->SetPosition({x, 0, 0}); }
    // Runs one frame and returns what was logged since the last call.
    Log Frame() {
        world.Step();
        return Take();
    }
    Log Take() {
        Log out;
        out.swap(g_log);
        return out;
    }

    testing::HeadlessWorld world;
    SceneObject* gateObj;
    BoxCollider* gate;
    ContactRecorder* gateRec;
    SceneObject* runnerObj;
    BoxCollider* runner;
};

class Contacts : public ::testing::Test, protected Rig {};

const Log kEnter = {"Gate+Runner", "Runner+Gate"};
const Log kExit = {"Gate-Runner", "Runner-Gate"};

// Each step acts on the scene, then runs a frame; the log is what the action itself and the frame
// delivered, in order. The two sides of one contact hear it in the order their colliders went live.
TEST(ContactSequences, TriggerEnterAndExitInOrder) {
    struct Step {
        std::function<void(Rig&)> act;
        Log expected;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    auto move = [](float x) { return [x](Rig& t) { t.MoveRunner(x); }; };
    auto none = [](Rig&) {};
    const std::vector<Case> cases = {
        {"moving in, staying, out and in again",
         {{none, {}}, {move(0), kEnter}, {move(0.5f), {}}, {move(5), kExit}, {move(1.4f), kEnter}}},
        {"trigger collider disabled inside, then enabled",
         {{move(0), kEnter},
          {[](Rig& t) { t.gate->SetEnabled(false); }, kExit},
          {none, {}},
          // The re-enabled gate is now the newer collider: sides hear it in registration order.
          {[](Rig& t) { t.gate->SetEnabled(true); }, {"Runner+Gate", "Gate+Runner"}}}},
        {"a listening behaviour disabled inside: the contact stays and it still hears the exit",
         {{move(0), kEnter}, {[](Rig& t) { t.gateRec->SetEnabled(false); }, {}}, {move(5), kExit}}},
        {"runner object deactivated inside",
         {{move(0), kEnter}, {[](Rig& t) { t.runnerObj->SetActive(false); }, kExit}, {none, {}}}},
        {"runner destroyed inside (end of frame)",
         {{move(0), kEnter}, {[](Rig& t) { Destroy(t.runnerObj); }, kExit}, {none, {}}}},
        {"trigger collider destroyed at once inside",
         {{move(0), kEnter}, {[](Rig& t) { DestroyImmediate(t.gate); }, kExit}, {move(0.2f), {}}}},
        {"leaving one volume and entering another in one frame: exit first",
         {{move(0), kEnter},
          {[](Rig& t) {
               SceneObject* next = t.world.Create("Next");
               next->transform()->SetPosition({10, 0, 0});
               next->AddComponent<BoxCollider>()->SetIsTrigger(true);
               next->AddComponent<ContactRecorder>();
           },
           {}},
          {move(10), {"Gate-Runner", "Runner-Gate", "Runner+Next", "Next+Runner"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;  // each case in a fresh world
        for (size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].act(rig);
            Log got = rig.Take();
            for (const std::string& s : rig.Frame())
                got.push_back(s);
            EXPECT_EQ(got, c.steps[i].expected) << "step " << i;
        }
    }
}

TEST(ContactSequences, UnloadingTheSceneOfATriggerEndsItsContactsWithAnExitOnBothSides) {
    testing::HeadlessWorld world;
    g_log.clear();
    Scene* level = SceneManager::CreateScene("Level");
    SceneObject* gate = World::Get().CreateObject("Gate", level);
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2));
    box->SetIsTrigger(true);
    gate->AddComponent<ContactRecorder>();
    SceneObject* runner = world.Create("Runner");  // in the scene that stays
    runner->AddComponent<BoxCollider>();
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    runner->AddComponent<ContactRecorder>();
    world.Step();
    EXPECT_EQ(g_log, kEnter);
    g_log.clear();
    auto op = SceneManager::UnloadSceneAsync("Level");
    ASSERT_TRUE(op);
    ASSERT_TRUE(world.StepUntil([&] { return op->isDone(); }));
    world.Step();
    EXPECT_EQ(g_log, kExit);
    g_log.clear();
}

TEST_F(Contacts, NoBodyOnEitherSideMeansNoContact) {
    DestroyImmediate(runnerObj->GetComponent<Rigidbody>());
    MoveRunner(0);
    EXPECT_EQ(Frame(), Log{});
    runnerObj->AddComponent<Rigidbody>();
    EXPECT_EQ(Frame(), kEnter);
}

TEST_F(Contacts, TriggerThatSwitchesItselfOffOnEnterFiresEachSideOnce) {
    // A print station's pattern: both sides hear the enter before the switch-off's exit.
    gateRec->onEnter = [this] { gate->SetEnabled(false); };
    MoveRunner(0);
    EXPECT_EQ(Frame(), (Log{"Gate+Runner", "Runner+Gate", "Gate-Runner", "Runner-Gate"}));
    MoveRunner(0.3f);
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0u);
}

TEST_F(Contacts, SolidCollidersGetCollisionEnterOncePerTouch) {
    gate->SetIsTrigger(false);
    runnerObj->transform()->SetPosition({0, 1.45f, 0});  // sunk 0.05 into the top of the gate
    EXPECT_EQ(Frame(), (Log{"Gate*Runner", "Runner*Gate"}));
    EXPECT_NEAR(runnerObj->GetComponent<ContactRecorder>()->lastNormal.y, 1.0f, 1e-4f);  // away from the gate
    EXPECT_NEAR(gateRec->lastNormal.y, -1.0f, 1e-4f);
    EXPECT_EQ(Frame(), Log{});
    MoveRunner(-5);
    EXPECT_EQ(Frame(), Log{});  // no exit hook for solids
    MoveRunner(0);
    EXPECT_EQ(Frame(), (Log{"Gate*Runner", "Runner*Gate"}));
}

TEST_F(Contacts, GarmentMeshEntersBoxAndSphereTriggers) {
    // The runner's garment is a mesh collider on a kinematic body.
    DestroyImmediate(runner);
    auto* mesh = runnerObj->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(Mesh::FromArrays({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}}, {0, 1, 2}));
    SceneObject* ball = world.Create("Ball");
    ball->transform()->SetPosition({3, 0.4f, 0});
    ball->AddComponent<SphereCollider>()->SetIsTrigger(true);
    ball->AddComponent<ContactRecorder>();
    Take();
    MoveRunner(0);
    EXPECT_EQ(Frame(), kEnter);
    MoveRunner(3);  // the sphere (radius 0.5) reaches 0.1 below its centre height 0.4
    EXPECT_EQ(Frame(), (Log{"Gate-Runner", "Runner-Gate", "Runner+Ball", "Ball+Runner"}));
    ball->transform()->SetPosition({3, 0.6f, 0});
    EXPECT_EQ(Frame(), (Log{"Runner-Ball", "Ball-Runner"}));
}

TEST_F(Contacts, IgnoredLayerPairsDoNotMeet) {
    runnerObj->SetLayer(8);
    PhysicsWorld::Get().IgnoreLayerCollision(0, 8, true);
    MoveRunner(0);
    EXPECT_EQ(Frame(), Log{});
    PhysicsWorld::Get().IgnoreLayerCollision(0, 8, false);
    EXPECT_EQ(Frame(), kEnter);
}

}  // namespace
}  // namespace engine
