#pragma once
// A dye bath: when the garment enters its trigger it takes over the runner's Node_Move, sinks it to
// the bath's bottom, carries it along and raises it again at the bath's end (marked by the child
// Node_Ruler), washing the paint layer a little every frame on the way. It runs once.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace Huewave::RoadItemCode {

class RoadItemSink : public engine::Behaviour {
public:
    // The values of m_nState, in the order a dunk goes through them.
    enum State : int { Idle = 0, GoingDown = 1, AlongBottom = 2, ComingUp = 3 };

    float m_fBottom = 4;              // world height of the bottom; read from Node_Ruler at the first frame
    float m_fFallSpeed = 0.1f;        // world units per 0.02 s of game time
    float m_fShink = 0.01f;           // wash strength of each frame
    engine::Vector3 m_vec3{0, 0, 0};  // where the bath puts Node_Move
    engine::Vector3 m_vec3Init{0, 0, 0};  // Node_Move's world position at entry
    int m_nState = Idle;                  // a State
    bool m_bInit = false;
    float fTmp = 0;     // this frame's forward step, world units
    float m_fEndZ = 0;  // world z where the bath ends
    float m_fUpZ = 0;   // world z where the way up begins
    int m_nDunks = 0;   // entries so far (the play report's count)

    void Update() override;
    // Moves Node_Move forward by fTmp, never past the bath's end.
    void CheckMove();
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::RoadItemCode
