#pragma once
// Moves one blend-shape weight of the skinned mesh on the same object linearly from a start to an end
// value over a given time of game time, then calls its finish callback once. The runner adds one
// to the garment.
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Huewave::Component {

class BlendShapePlay : public engine::Behaviour {
public:
    float m_fTimeStart = 0;  // seconds of game time when the current play started
    float m_fStart = 0;      // start weight
    float m_fSecond = 0;     // seconds: duration
    float m_value = 0;       // end weight minus start weight
    engine::Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    int m_nIndex = 0;
    bool m_bEnable = false;  // a play is running
    engine::Delegate<void()> m_fnFinish;

    void Initial();
    void SetListener(engine::Delegate<void()> fn) { m_fnFinish = std::move(fn); }
    void Set(int nIndex, float fValue);
    // Replaces a running play; callers pass a duration above 0.
    void Play(int nIndex, float fStart, float fEnd, float fSecond);

    void Update() override;
    void Reflect(engine::FieldVisitor&) override {}
};

}  // namespace Huewave::Component
