/*
 * Samples the gap to the target once in Start and subtracts it in LateUpdate; with off 2, a target
 * at 9 puts this object at 7.
 */
#include "framework/TransformFollow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

HUEWAVE_COMPONENT(TransformFollow, "TransformFollow");

void TransformFollow::Start() {
    if (target) off = target->position() - transform()->position();
}

void TransformFollow::LateUpdate() {
    if (m_bEnable && target) transform()->SetPosition(target->position() - off);
}

void TransformFollow::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
}
