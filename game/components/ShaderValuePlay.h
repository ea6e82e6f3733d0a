#pragma once
// Moves one float property of the own material instance of the skinned mesh on the same object
// linearly from a start to an end value over a given time of game time, then calls its finish
// callback once. The runner adds one to the garment.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Huewave::Component {

class ShaderValuePlay : public engine::Behaviour {
public:
    float m_fTimeStart = 0;  // seconds of game time when the current play started
    float m_fStart = 0;      // start value
    float m_fSecond = 0;     // seconds: duration
    float m_value = 0;       // end value minus start value
    engine::Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    std::string m_szPropName;
    bool m_bEnable = false;  // a play is running
    engine::Delegate<void()> m_fnFinish;

    void Initial();
    void SetListener(engine::Delegate<void()> fn) { m_fnFinish = std::move(fn); }
    void Set(const std::string& szPropName, float fValue);
    // Replaces a running play; callers pass a duration above 0.
    void Play(const std::string& szPropName, float fStart, float fEnd, float fSecond);

    void Update() override;
    void Reflect(engine::FieldVisitor&) override {}
};

}  // namespace Huewave::Component
