/*
 * Hands out copies of a template from a pool found by the template's name. A request takes the
 * first free copy in creation order and instantiates another when none is free. Each copy carries
 * its own countdown, and Update sends it back through UnActive when that drops below zero.
 */
#include "framework/AutoPool.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Time.h"

HUEWAVE_COMPONENT(MoxUtils::AutoPoolCode::AutoPool, "MoxUtils.AutoPoolCode.AutoPool");

namespace MoxUtils::AutoPoolCode {

AutoPool* AutoPool::GetInstance(engine::SceneObject* tpl) {
    if (!tpl) return nullptr;
    // The first request for a name creates its empty pool here. Templates with equal names share
    // one pool, whatever objects they are.
    return s_pool[tpl->name()].GetAnyOne(tpl);
}

void AutoPool::CreateQuietly(engine::SceneObject* tpl, engine::SceneObject* parent, int nCount) {
    if (!tpl) return;
    ArrayPool pool;
    pool.CreateQuietly(tpl, parent, nCount);
    // The new pool is filled first and then moved in, so copies of an earlier pool with this name
    // are no longer handed out.
    s_pool[tpl->name()] = std::move(pool);
}

void AutoPool::DoDestroy() {
    s_pool.clear();
}

void AutoPool::UnActive() {
    gameObject()->SetActive(false);
    m_poolData.SetUsing(false);
    // Without this reset a reused copy would keep its run-out timer and go back at its next
    // Update.
    m_fTime = kIdleTime;
}

void AutoPool::Update() {
    m_fTime -= engine::Time::deltaTime();
    if (m_fTime < 0) UnActive();
}

AutoPool* AutoPool::ArrayPool::GetAnyOne(engine::SceneObject* tpl) {
    for (int i = 0; i < m_nCount; ++i) {
        // A copy destroyed with its scene reads as absent and is passed over.
        AutoPool* copy = m_array[i].get();
        if (!copy || copy->m_poolData.IsUsing()) continue;
        copy->gameObject()->SetActive(true);
        copy->m_poolData.SetUsing(true);
        return copy;
    }
    return CreateNewOne(tpl);
}

AutoPool* AutoPool::ArrayPool::CreateNewOne(engine::SceneObject* tpl) {
    engine::SceneObject* obj = engine::Instantiate(tpl);
    if (!obj) return nullptr;
    obj->SetName(tpl->name() + "_" + std::to_string(m_nCount));
    auto* copy = obj->AddComponent<AutoPool>();
    // Grows before the write, so m_nCount is a valid index: copy number 513 doubles 512 slots to
    // 1024.
    if (m_nCount >= m_nSize) resize();
    m_array[m_nCount] = copy;
    copy->m_poolData.SetUsing(true);
    ++m_nCount;
    return copy;
}

void AutoPool::ArrayPool::resize() {
    m_array.resize(static_cast<size_t>(m_nSize) * 2);
    m_nSize *= 2;
}

void AutoPool::ArrayPool::CreateQuietly(engine::SceneObject* tpl, engine::SceneObject* parent, int n) {
    for (int i = 0; i < n; ++i) {
        AutoPool* copy = CreateNewOne(tpl);
        // A failed instantiation ends the filling; copies made so far stay in the pool.
        if (!copy) return;
        if (parent) copy->transform()->SetParent(parent->transform());
        // CreateNewOne marks its copy as in use, so it has to be returned before GetAnyOne can
        // find it.
        copy->UnActive();
    }
}

}  // namespace MoxUtils::AutoPoolCode
