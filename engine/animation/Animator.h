#pragma once
// Plays an AnimatorController on its scene object: holds the parameter values, picks states by the
// controller's transitions and poses the child transforms every frame (FramePhase::Animate, after
// timelines and tweens). Game code sets parameters (`SetInteger("Pose", 4)`) or plays states by name
// (`Play("Play")`); the new pose shows in the same frame's render.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class Animator : public Behaviour {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Starts over in the controller's default state with its default parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters. An undeclared name or a value of the wrong type is reported and changes nothing;
    // getters then return 0 / false.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Jumps to the state at once (no blend); `normalizedTime` 0 is its start, 1 its end.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Blends into the state over `seconds`.
    void CrossFade(const std::string& state, float seconds);

    // The state playing (the target of a blend in progress), "" without a controller.
    std::string GetCurrentStateName() const;
    bool IsInState(const std::string& state) const { return GetCurrentStateName() == state && m_state >= 0; }
    bool IsInTransition() const { return m_blendDuration > 0 && m_blendTime < m_blendDuration; }
    float normalizedTime() const;  // of the current state: time / length (1 for a still pose)

    float speed() const { return m_speed; }  // multiplier of game time
    void SetSpeed(float s) { m_speed = s; }

    // Re-reads the rest pose of every animated transform from its current values.
    void Rebind();
    // One step of `seconds`: transitions, state time, events, pose. The frame calls it.
    void Evaluate(float seconds);

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Transform* transform = nullptr;  // null when the path names no child
        Vector4 rest{0};
        Vector4 from{0};  // value when the current blend began
    };
    // Index of the parameter, or -1 after reporting why it cannot be used.
    int Param(const std::string& name, AnimatorParameter::Type type, const char* op) const;
    void Enter(int state, float normalizedTime, float blendSeconds);
    bool Holds(const AnimatorTransition& t) const;
    void CheckTransitions();
    void SendEvents(float from, float to);
    void ApplyPose();
    Vector4 Sample(const AnimatorState& s, int channel, float time, bool& animated) const;
    Vector4 Current(const Binding& b, AnimatorChannel::Property p) const;

    std::string m_controllerPath;  // authored: asset path of the controller
    float m_speed = 1.0f;
    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;      // per parameter
    std::vector<Binding> m_bindings;  // per channel
    bool m_bound = false;
    int m_state = -1;
    float m_time = 0;  // seconds into the current state
    float m_blendTime = 0, m_blendDuration = 0;
    bool m_entered = false;  // the default state has been entered
};

}  // namespace engine
