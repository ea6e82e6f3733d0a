#include "framework/RopeTile.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"

HUEWAVE_COMPONENT(RopeTile, "RopeTile");

void RopeTile::Start() {
    m_animator = GetComponent<engine::Animator>();
}

void RopeTile::SetOpenClose(bool on) {
    m_bOpenClose = on;
    // Looked up at each set: the animator may be added after the tile started.
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play(on ? "Ropes_Tie" : "Ropes_UnTie");
}

void RopeTile::Reflect(engine::FieldVisitor& v) {
    v.Field("m_bOpenClose", m_bOpenClose);
}
