/*
 * Plays a controller's states on a hierarchy of transforms. Each frame a registered system calls
 * Evaluate on the enabled animators, which advances state time, sends due events, checks
 * transitions and writes the pose. m_values follows the controller's parameters by index and
 * m_bindings its channels, so SetController resets both. Play, CrossFade and fired transitions all
 * meet in Enter, which needs the bindings that Rebind makes.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using Type = AnimatorParameter::Type;
using Property = AnimatorChannel::Property;

// Enabled animators in the order they were enabled; the frame steps them after timelines and tweens.
std::vector<Animator*>& Live() {
    // Built on first use, so it does not depend on the order in which static objects are
    // constructed.
    static std::vector<Animator*> live;
    return live;
}

struct Installer {
    Installer() {
        FrameSystems::Register(FrameOrder::kAnimators, "animators", [] {
            // Event handlers run inside Evaluate and may enable, disable or destroy animators,
            // which would upset a loop over Live() itself. The copy holds Refs that are checked
            // again at each turn; an animator enabled during the step waits for the next one.
            std::vector<Ref<Animator>> snapshot(Live().begin(), Live().end());
            for (const Ref<Animator>& a : snapshot)
                if (Animator* animator = a.get(); animator && animator->isActiveAndEnabled())
                    animator->Evaluate(Time::deltaTime());
        });
        FrameSystems::Register(FrameOrder::kResetAnimators, "animators", [] { Live().clear(); });
    }
} s_installer;

Quaternion AsQuat(const Vector4& v) {
    // The vector keeps x, y, z, w, while the quaternion's constructor takes w first.
    return Quaternion(v.w, v.x, v.y, v.z);
}
Vector4 AsVec(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}

Vector4 Mix(const Vector4& a, const Vector4& b, float t, Property p) {
    // Rotations turn along the arc; a plain per-component mix would not keep unit length.
    if (p == Property::Rotation) return AsVec(glm::slerp(AsQuat(a), AsQuat(b), t));
    return a + (b - a) * t;
}

const char* ParamTypeName(Type t) {
    switch (t) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::OnEnable() {
    Live().push_back(this);
}
void Animator::OnDisable() {
    std::erase(Live(), this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    // m_values[i] belongs to parameters[i], so the defaults are pushed in the same order.
    if (m_controller)
        for (const AnimatorParameter& p : m_controller->parameters)
            m_values.push_back(p.defaultValue);
    m_bindings.clear();
    m_bound = false;
    // Makes the next Evaluate enter the default state, unless Play or CrossFade picks one first.
    m_entered = false;
    m_state = -1;
    m_time = 0;
    m_blendDuration = m_blendTime = 0;
}

// The shared check behind the setters and getters. It returns an index valid for both the
// parameters and m_values, or -1 after a warning, on which setters do nothing and getters give 0
// or false.
int Animator::Param(const std::string& name, Type type, const char* op) const {
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (!m_controller) {
        Debug::LogWarning("Animator on '" + owner + "': " + op + "(\"" + name + "\") without a controller");
        return -1;
    }
    const int i = m_controller->FindParameter(name);
    if (i < 0) {
        Debug::LogWarning("Animator on '" + owner + "': parameter '" + name + "' does not exist in " +
                          m_controller->path);
        return -1;
    }
    const AnimatorParameter& p = m_controller->parameters[i];
    if (p.type != type) {
        Debug::LogWarning("Animator on '" + owner + "': parameter '" + name + "' is a " +
                          ParamTypeName(p.type) + ", not a " + ParamTypeName(type));
        return -1;
    }
    return i;
}

void Animator::SetInteger(const std::string& name, int value) {
    // All parameter types share one float array, which holds whole numbers exactly up to 16777216.
    if (int i = Param(name, Type::Int, "SetInteger"); i >= 0) m_values[i] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, Type::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(std::lround(m_values[i])) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, Type::Float, "SetFloat"); i >= 0) m_values[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, Type::Float, "GetFloat");
    return i >= 0 ? m_values[i] : 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, Type::Bool, "SetBool"); i >= 0) m_values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, Type::Bool, "GetBool");
    return i >= 0 && m_values[i] != 0;
}
void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set until a transition that tests it fires or it is reset.
    if (int i = Param(name, Type::Trigger, "SetTrigger"); i >= 0) m_values[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, Type::Trigger, "ResetTrigger"); i >= 0) m_values[i] = 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int i = m_controller ? m_controller->FindState(state) : -1;
    if (i < 0) {
        Debug::LogWarning("Animator on '" + gameObject()->name() + "': no state '" + state + "'" +
                          (m_controller ? " in " + m_controller->path : std::string(" (no controller)")));
        return;
    }
    // Enter writes the pose through the bindings, so they have to exist first.
    if (!m_bound) Rebind();
    // Without this the next Evaluate would replace the chosen state with the default one.
    m_entered = true;
    Enter(i, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& state, float seconds) {
    const int i = m_controller ? m_controller->FindState(state) : -1;
    if (i < 0) {
        Play(state);  // reports the missing state
        return;
    }
    if (!m_bound) Rebind();
    m_entered = true;
    // A negative time counts as 0, which switches without a blend.
    Enter(i, 0, std::max(0.0f, seconds));
}

std::string Animator::GetCurrentStateName() const {
    if (!m_controller || m_controller->states.empty()) return {};
    // Until a state is entered, the answer is the default state, the one Evaluate would start
    // with.
    const int s = m_state >= 0 ? m_state : m_controller->defaultState;
    return m_controller->states[s].name;
}

float Animator::normalizedTime() const {
    if (!m_controller || m_state < 0) return 0;
    const float length = m_controller->states[m_state].length;
    // m_time is not wrapped for loops, so 5 seconds into a 2-second state give 2.5. A state
    // without length counts as finished.
    return length > 0 ? m_time / length : 1.0f;
}

void Animator::Rebind() {
    // Binding i serves channel i; a channel whose transform is not found keeps an empty slot so
    // the indices stay aligned.
    m_bindings.assign(m_controller ? m_controller->channels.size() : 0, Binding{});
    m_bound = true;
    if (!m_controller) return;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const AnimatorChannel& ch = m_controller->channels[i];
        Binding& b = m_bindings[i];
        b.transform = ch.path.empty() ? transform() : transform()->Find(ch.path);
        if (!b.transform) {
            // Reported once per channel path: the state still poses every transform it finds.
            if (i == 0 || m_controller->channels[i - 1].path != ch.path)
                Debug::LogWarning("Animator on '" + gameObject()->name() + "': no child '" + ch.path +
                                  "' for " + m_controller->path);
            continue;
        }
        // The rest value is whatever the transform holds at binding time; ApplyPose goes back to
        // it for channels that a state does not animate.
        b.rest = b.from = Current(b, ch.property);
    }
}

Vector4 Animator::Current(const Binding& b, Property p) const {
    switch (p) {
        case Property::Position:
            return Vector4(b.transform->localPosition(), 0);
        case Property::Scale:
            return Vector4(b.transform->localScale(), 0);
        case Property::Rotation:
            return AsVec(b.transform->localRotation());
    }
    return Vector4(0);
}

void Animator::Enter(int state, float normalizedTime, float blendSeconds) {
    if (blendSeconds > 0) {
        // This reads the transforms, not the old state's curves, so a blend begun in the middle of
        // another starts from the pose on display.
        for (size_t i = 0; i < m_bindings.size(); ++i)
            if (m_bindings[i].transform)
                m_bindings[i].from = Current(m_bindings[i], m_controller->channels[i].property);
    }
    m_blendDuration = blendSeconds;
    m_blendTime = 0;
    m_state = state;
    // A start of 0.5 in a 2-second state means 1 second; a negative start means 0.
    m_time = std::max(0.0f, normalizedTime) * m_controller->states[state].length;
    ApplyPose();
}

bool Animator::Holds(const AnimatorTransition& t) const {
    using Mode = AnimatorCondition::Mode;
    // normalizedTime keeps counting over cycles, so in a loop an exit time of 0.75 stays met once
    // passed instead of being met once per cycle.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = m_values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = v != 0;
                break;
            case Mode::IfNot:
                ok = v == 0;
                break;
            case Mode::Greater:
                ok = v > c.threshold;
                break;
            case Mode::Less:
                ok = v < c.threshold;
                break;
            case Mode::Equals:
                // Both sides are rounded because integers are stored as floats; 2.4 equals 2 here.
                ok = std::lround(v) == std::lround(c.threshold);
                break;
            case Mode::NotEqual:
                ok = std::lround(v) != std::lround(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    // A transition with neither conditions nor an exit time gets here at once and holds.
    return true;
}

// Transitions from any state come first, then the current state's own, each in file order; the
// first that holds fires and uses up the triggers it tested.
void Animator::CheckTransitions() {
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : m_controller->transitions) {
            const bool fromAny = t.from < 0;
            if ((pass == 0) != fromAny) continue;
            // An any-state transition into the running state would restart it each frame while its
            // conditions hold, so it needs canTransitionToSelf.
            if (fromAny ? (t.to == m_state && !t.canTransitionToSelf) : t.from != m_state) continue;
            if (!Holds(t)) continue;
            // Triggers that this transition did not test stay set for a later one.
            for (const AnimatorCondition& c : t.conditions)
                if (m_controller->parameters[c.parameter].type == Type::Trigger) m_values[c.parameter] = 0;
            Enter(t.to, 0, t.duration);
            return;
        }
    }
}

// Events due in (from, to] of state time; right after entering a state (from == 0) an event at 0
// is due too.
void Animator::SendEvents(float from, float to) {
    const AnimatorState& s = m_controller->states[m_state];
    // When no time has passed nothing is due, so an animator at speed 0 does not repeat events.
    if (s.events.empty() || to <= from) return;
    Ref<Animator> self(this);
    const int state = m_state;
    std::vector<const AnimatorEvent*> due;
    for (const AnimatorEvent& e : s.events) {
        // With length 1 and an event at 0.25, a step from 0.9 to 2.3 starts at k = ceil(0.65) = 1
        // and finds 1.25 and 2.25, so the event is due twice.
        if (s.loop && s.length > 0) {
            // Every cycle whose copy of the event time lies in (from, to].
            for (float k = std::ceil((from - e.time) / s.length); e.time + k * s.length <= to; k += 1)
                if (e.time + k * s.length > from || (from == 0 && e.time == 0 && k == 0)) due.push_back(&e);
        } else if ((e.time > from || (from == 0 && e.time == 0)) && e.time <= to) {
            due.push_back(&e);
        }
    }
    for (const AnimatorEvent* e : due) {
        bool received = false;
        // The components are copied as Refs first because a handler may add or remove some.
        std::vector<Ref<Component>> targets;
        for (const auto& c : gameObject()->components())
            targets.emplace_back(c.get());
        for (const Ref<Component>& r : targets) {
            Component* c = r.get();
            if (!c || !HasMethod(*c, e->method)) continue;
            received = true;
            try {
                CallMethod(*c, e->method, e->argument);
            } catch (const std::exception& ex) {
                // One receiver's exception is logged and the remaining receivers still get the
                // event.
                Debug::LogException(ex);
            }
        }
        if (!received)
            Debug::LogError("Animator on '" + gameObject()->name() + "': event '" + e->method +
                            "' of state '" + s.name + "' (" + m_controller->path + ") has no receiver");
        // A handler may have switched the animator off, destroyed it or changed its state.
        if (!self || m_state != state) return;
    }
}

void Animator::Evaluate(float seconds) {
    if (!m_controller || m_controller->states.empty()) return;
    if (!m_bound) Rebind();
    if (!m_entered) {
        m_entered = true;
        Enter(m_controller->defaultState, 0, 0);
    }
    // A negative m_speed holds the animation still instead of playing it backwards. The state's
    // own speed scales state time but not the blend: with seconds 0.02, m_speed 2 and state speed
    // 0.5, m_time grows by 0.02 and m_blendTime by 0.04.
    const float dt = std::max(0.0f, seconds * m_speed);
    const float from = m_time;
    m_time += dt * m_controller->states[m_state].speed;
    m_blendTime += dt;
    // Events go out before transitions are checked, so those due in this step are sent for the
    // state that may be left next.
    SendEvents(from, m_time);
    // A handler may have destroyed this animator or taken its controller away.
    if (!IsAlive() || !m_controller) return;
    CheckTransitions();
    ApplyPose();
}

Vector4 Animator::Sample(const AnimatorState& s, int channel, float time, bool& animated) const {
    animated = false;
    const AnimatorCurve* curve = nullptr;
    // If several curves name the channel, the last one counts; if none does, animated stays false
    // and the caller uses the rest value.
    for (const AnimatorCurve& c : s.curves)
        if (c.channel == channel) curve = &c;
    if (!curve || curve->times.empty()) return Vector4(0);
    animated = true;
    float t = time;
    if (s.loop && s.length > 0) t = std::fmod(time, s.length);
    const Property p = m_controller->channels[channel].property;
    // Times outside the keys hold the first or last value, which also leaves a key on each side of
    // t for the search below.
    if (t <= curve->times.front()) return curve->values.front();
    if (t >= curve->times.back()) return curve->values.back();
    const size_t hi = std::upper_bound(curve->times.begin(), curve->times.end(), t) - curve->times.begin();
    // With keys at 0, 1 and 2 and t = 1.25, hi is 2, so the mix runs from key 1 to key 2 at 0.25.
    const float t0 = curve->times[hi - 1], t1 = curve->times[hi];
    return Mix(curve->values[hi - 1], curve->values[hi], t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f, p);
}

void Animator::ApplyPose() {
    if (!m_controller || m_state < 0) return;
    const AnimatorState& s = m_controller->states[m_state];
    const bool blending = m_blendDuration > 0 && m_blendTime < m_blendDuration;
    // 0.1 seconds into a blend of 0.25 the new pose weighs 0.4; with no blend it counts in full.
    const float w = blending ? m_blendTime / m_blendDuration : 1.0f;
    if (!blending) m_blendDuration = 0;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        Binding& b = m_bindings[i];
        if (!b.transform) continue;
        const Property p = m_controller->channels[i].property;
        bool animated;
        Vector4 value = Sample(s, static_cast<int>(i), m_time, animated);
        // Otherwise a channel that only the previous state animated would keep its last value.
        if (!animated) value = b.rest;
        if (blending) value = Mix(b.from, value, w, p);
        switch (p) {
            case Property::Position:
                b.transform->SetLocalPosition(Vector3(value));
                break;
            case Property::Scale:
                b.transform->SetLocalScale(Vector3(value));
                break;
            case Property::Rotation:
                // Keyed or mixed values may be slightly off unit length, which a rotation needs.
                b.transform->SetLocalRotation(glm::normalize(AsQuat(value)));
                break;
        }
    }
}

void Animator::Reflect(FieldVisitor& v) {
    v.Field("controller", m_controller, m_controllerPath, [this] {
        std::shared_ptr<const AnimatorController> c = m_controller;
        // Setting the pointer alone would leave the parameter values and bindings of the previous
        // controller; SetController resets them along with the state.
        SetController(std::move(c));
    });
    v.Field("speed", m_speed);
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::Animator, "Engine.Animator");
