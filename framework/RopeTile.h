#pragma once
// A rope barrier tile of the road scenery: setting OpenClose plays its tie ("Ropes_Tie") or untie
// ("Ropes_UnTie") animator state.
#include "engine/animation/Animator.h"

class RopeTile : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> m_animator;  // the object's own animator, taken at start

    bool OpenClose() const { return m_bOpenClose; }
    void SetOpenClose(bool on);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    bool m_bOpenClose = false;
};
