#pragma once
// The live colliders and their contacts. Colliders register while enabled and active; once a frame
// (the Physics phase, after Start and before Update) the contact pass compares the current overlaps
// with the last ones and sends trigger enter/exit and collision enter to both sides.
//
// When a contact ends other than by moving apart: a collider that leaves the world while touching
// a trigger ends the contact at once, with OnTriggerExit on both sides, whatever took it out:
//   - disabling the collider, or deactivating its object or a parent (exit during the call);
//   - destroying the collider or its object: Destroy at the end of the frame, DestroyImmediate at
//     once; the side being destroyed still hears its exit;
//   - unloading the scene that holds it (exit while the scene's objects are torn down).
// Each side's hooks go to every behaviour of its object (and of its body's object), enabled or not:
// disabling some other behaviour of the object neither ends the contact nor silences it. Solid
// contacts end without a message (there is no collision exit).
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Collider;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Register(Collider* c);
    // Ends the collider's contacts at once: OnTriggerExit on both sides of each trigger it touches.
    void Unregister(Collider* c);
    // Live colliders in registration order.
    const std::vector<Collider*>& colliders() const { return m_colliders; }

    // One contact pass over the current poses.
    void RunContacts();
    // Current contacts (trigger and solid pairs).
    size_t contactCount() const { return m_pairs.size(); }
    // Pairs whose shapes were tested in the last pass (after the box sweep), for diagnostics.
    size_t testedPairCount() const { return m_testedPairs; }

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Drops every collider, contact and setting (World reset).
    void Reset();

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // registrations, lower first
    // A live contact. Both colliders stay in memory while it exists: a collider ends its contacts
    // (Unregister, from OnDisable) before the world frees it.
    struct Pair {
        Collider* a = nullptr;  // the lower registration
        Collider* b = nullptr;
        bool trigger = false;
    };
    struct Candidate;

    void DeliverEnter(const Key& key, const Candidate& c);
    void DeliverExit(const Pair& pair);
    void FlushPendingExits();

    std::vector<Collider*> m_colliders;
    std::map<Key, Pair> m_pairs;
    std::unordered_map<std::uint64_t, Vector3> m_lastCenters;  // per registration, for velocities
    // While a new contact's enter is being delivered, contacts ended by its handlers wait here, so
    // that both sides hear the enter before any exit.
    int m_enterDepth = 0;
    std::vector<Pair> m_pendingExits;
    std::uint64_t m_nextRegistration = 1;
    std::uint32_t m_ignoreMatrix[32] = {};
    size_t m_testedPairs = 0;
};

}  // namespace engine
