#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsWorld::Candidate {
    Key key;
    Ref<Collider> a, b;
    bool trigger = false;
    ShapeContact contact;  // normal from b towards a
    Vector3 velocityA{0}, velocityB{0};
};

namespace {

struct Proxy {
    Collider* collider;
    ColliderShape shape;
    Rigidbody* body;
    int layer;
    bool trigger;
    Vector3 velocity;
};

// Calls `hook` on every behaviour of the collider's object, and of its body's object when that is
// another one. Handlers may change the world; behaviours destroyed meanwhile are skipped.
template <class F>
void SendToSide(Collider& self, F&& hook) {
    std::vector<SceneObject*> objects{self.gameObject()};
    if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        objects.push_back(body->gameObject());
    std::vector<Ref<Behaviour>> targets;
    for (SceneObject* o : objects)
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (const Ref<Behaviour>& r : targets) {
        Behaviour* b = r.get();
        if (!b) continue;
        try {
            hook(*b);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        } catch (...) {
            Debug::LogError("Unknown exception in a contact handler of " + b->TypeName());
        }
    }
}

Collision MakeCollision(Collider& self, Collider& other, const ShapeContact& c,
                        const Vector3& normalTowardsSelf, const Vector3& relativeVelocity) {
    Collision col;
    col.collider = &other;
    col.relativeVelocity = relativeVelocity;
    col.contacts.push_back({c.point, normalTowardsSelf, &self, &other});
    return col;
}

struct Installer {
    Installer() {
        FrameSystems::Register(FrameOrder::kPhysicsContacts, "physics contacts",
                               [] { PhysicsWorld::Get().RunContacts(); });
        FrameSystems::Register(FrameOrder::kResetPhysics, "physics", [] { PhysicsWorld::Get().Reset(); });
    }
} s_installer;

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Register(Collider* c) {
    if (c->m_registration != 0) return;
    c->m_registration = m_nextRegistration++;
    m_colliders.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    const std::uint64_t reg = c->m_registration;
    if (reg == 0) return;
    c->m_registration = 0;
    std::erase(m_colliders, c);
    m_lastCenters.erase(reg);
    // Take the pairs out first: exit handlers may switch off further colliders.
    std::vector<Pair> ended;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.first == reg || it->first.second == reg) {
            ended.push_back(it->second);
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (m_enterDepth > 0) {
        m_pendingExits.insert(m_pendingExits.end(), ended.begin(), ended.end());
        return;
    }
    for (const Pair& p : ended)
        DeliverExit(p);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    if (ignore) {
        m_ignoreMatrix[layer1] |= 1u << layer2;
        m_ignoreMatrix[layer2] |= 1u << layer1;
    } else {
        m_ignoreMatrix[layer1] &= ~(1u << layer2);
        m_ignoreMatrix[layer2] &= ~(1u << layer1);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (m_ignoreMatrix[layer1] >> layer2) & 1u;
}

void PhysicsWorld::RunContacts() {
    // 1. Shapes at the current poses, and each collider's velocity since the last pass.
    const float dt = Time::deltaTime();
    std::vector<Proxy> proxies;
    proxies.reserve(m_colliders.size());
    std::unordered_map<std::uint64_t, Vector3> centers;
    for (Collider* c : m_colliders) {
        if (!c->IsAlive()) continue;
        Proxy p{c,         c->WorldShape(), c->attachedRigidbody(), c->gameObject()->layer(), c->isTrigger(),
                Vector3(0)};
        if (p.shape.kind == ColliderShape::Kind::None) continue;
        const Vector3 centre = p.shape.bounds.center();
        if (auto it = m_lastCenters.find(c->m_registration); it != m_lastCenters.end() && dt > 0)
            p.velocity = (centre - it->second) / dt;
        centers[c->m_registration] = centre;
        proxies.push_back(p);
    }
    m_lastCenters = std::move(centers);

    // 2. Sweep along x over the world boxes; only pairs with a body on at least one side, on two
    //    different bodies and on layers that meet get the exact shape test.
    std::vector<int> order(proxies.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int l, int r) { return proxies[l].shape.bounds.min.x < proxies[r].shape.bounds.min.x; });
    std::vector<Candidate> found;
    std::vector<int> active;
    m_testedPairs = 0;
    for (int idx : order) {
        const Proxy& p = proxies[idx];
        std::erase_if(active, [&](int j) { return proxies[j].shape.bounds.max.x < p.shape.bounds.min.x; });
        for (int j : active) {
            const Proxy& q = proxies[j];
            if ((!p.body && !q.body) || p.body == q.body) continue;
            if (GetIgnoreLayerCollision(p.layer, q.layer)) continue;
            if (!p.shape.bounds.Intersects(q.shape.bounds)) continue;
            ++m_testedPairs;
            const bool pFirst = p.collider->m_registration < q.collider->m_registration;
            const Proxy& a = pFirst ? p : q;
            const Proxy& b = pFirst ? q : p;
            Candidate c;
            c.trigger = p.trigger || q.trigger;
            if (!OverlapShapes(a.shape, b.shape, c.trigger ? nullptr : &c.contact)) continue;
            c.key = {a.collider->m_registration, b.collider->m_registration};
            c.a = a.collider;
            c.b = b.collider;
            c.velocityA = a.velocity;
            c.velocityB = b.velocity;
            found.push_back(std::move(c));
        }
        active.push_back(idx);
    }
    std::sort(found.begin(), found.end(),
              [](const Candidate& l, const Candidate& r) { return l.key < r.key; });

    // 3. Contacts that ended go first, so that leaving one volume and entering the next in the same
    //    frame ends with the new volume's enter.
    std::vector<Pair> ended;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        auto f = std::lower_bound(found.begin(), found.end(), it->first,
                                  [](const Candidate& c, const Key& k) { return c.key < k; });
        const bool still = f != found.end() && f->key == it->first && f->trigger == it->second.trigger;
        if (still) {
            ++it;
        } else {
            ended.push_back(it->second);
            it = m_pairs.erase(it);
        }
    }
    for (const Pair& p : ended)
        DeliverExit(p);

    // 4. New contacts, in registration order of their colliders.
    for (const Candidate& c : found)
        if (!m_pairs.count(c.key)) DeliverEnter(c.key, c);
}

void PhysicsWorld::DeliverEnter(const Key& key, const Candidate& c) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    // Handlers earlier in this pass may have switched either side off.
    if (!a || !b || a->m_registration != key.first || b->m_registration != key.second) return;
    m_pairs[key] = Pair{a, b, c.trigger};
    ++m_enterDepth;
    if (c.trigger) {
        SendToSide(*a, [b](Behaviour& h) { h.OnTriggerEnter(*b); });
        SendToSide(*b, [a](Behaviour& h) { h.OnTriggerEnter(*a); });
    } else {
        const Collision colA = MakeCollision(*a, *b, c.contact, c.contact.normal, c.velocityB - c.velocityA);
        SendToSide(*a, [&colA](Behaviour& h) { h.OnCollisionEnter(colA); });
        const Collision colB = MakeCollision(*b, *a, c.contact, -c.contact.normal, c.velocityA - c.velocityB);
        SendToSide(*b, [&colB](Behaviour& h) { h.OnCollisionEnter(colB); });
    }
    --m_enterDepth;
    FlushPendingExits();
}

void PhysicsWorld::FlushPendingExits() {
    while (m_enterDepth == 0 && !m_pendingExits.empty()) {
        std::vector<Pair> exits;
        exits.swap(m_pendingExits);
        for (const Pair& p : exits)
            DeliverExit(p);
    }
}

// The colliders may already read as destroyed (DestroyImmediate in a handler); their memory lasts
// until the end of the frame, so the other side still hears which collider left.
void PhysicsWorld::DeliverExit(const Pair& pair) {
    if (!pair.trigger) return;
    Collider* a = pair.a;
    Collider* b = pair.b;
    SendToSide(*a, [b](Behaviour& h) { h.OnTriggerExit(*b); });
    SendToSide(*b, [a](Behaviour& h) { h.OnTriggerExit(*a); });
}

void PhysicsWorld::Reset() {
    // Every collider has unregistered itself while the world tore its objects down.
    m_colliders.clear();
    m_pairs.clear();
    m_pendingExits.clear();
    m_enterDepth = 0;
    m_lastCenters.clear();
    std::fill(std::begin(m_ignoreMatrix), std::end(m_ignoreMatrix), 0u);
    m_testedPairs = 0;
}

}  // namespace engine
