/*
 * Ties each object's lifetime to a shared handle: construction points it at the object, and
 * destruction clears it, so Refs that outlive the object read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
int g_nextInstanceId = 1;
std::atomic<long> g_live{0};
}  // namespace

Object::Object() : m_instanceId(g_nextInstanceId++), m_handle(std::make_shared<ObjectHandle>()) {
    m_handle->object = this;
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    m_handle->object = nullptr;
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

long Object::LiveCount() {
    return g_live.load(std::memory_order_relaxed);
}

}  // namespace engine
