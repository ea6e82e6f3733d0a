#pragma once
// A pool of scene objects made from templates, one pool per template name in a process-wide table:
// GetInstance hands out a free copy (or makes one), a copy goes back by UnActive or when its timer
// runs out. Copies are never destroyed by the pool; DoDestroy forgets every pool.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "framework/IPoolObject.h"

namespace MoxUtils::AutoPoolCode {

class AutoPool : public engine::Behaviour, public IPoolObject {
public:
    static constexpr float kIdleTime = 999;  // seconds a returned copy is set to stay out when reused

    // The copies of one template name, in creation order.
    class ArrayPool {
    public:
        ArrayPool() : m_array(m_nSize) {}
        int Length() const { return m_nCount; }
        int Size() const { return m_nSize; }
        AutoPool* At(int i) const { return i < m_nCount ? m_array[i].get() : nullptr; }

        void CreateQuietly(engine::SceneObject* tpl, engine::SceneObject* parent, int nInitCount);
        AutoPool* CreateNewOne(engine::SceneObject* tpl);
        AutoPool* GetAnyOne(engine::SceneObject* tpl);
        void resize();

    private:
        int m_nSize = 512;
        std::vector<engine::Ref<AutoPool>> m_array;
        int m_nCount = 0;
    };

    static inline std::map<std::string, ArrayPool> s_pool;

    // A free copy of the template, active and in use.
    static AutoPool* GetInstance(engine::SceneObject* tpl);
    // A new pool of `nCount` inactive copies under `parent`, replacing any pool of that name.
    static void CreateQuietly(engine::SceneObject* tpl, engine::SceneObject* parent, int nCount);
    // Forgets every pool; no copy is destroyed.
    static void DoDestroy();

    // Returns the copy after `fSecond` seconds of scaled game time.
    void SetDelayRecycle(float fSecond) { m_fTime = fSecond; }
    // Returns the copy now.
    void UnActive();
    PoolData& GetPoolData() override { return m_poolData; }
    float RemainingTime() const { return m_fTime; }  // seconds

    void Update() override;

private:
    PoolData m_poolData;
    float m_fTime = 0;  // seconds until the copy returns by itself
};

}  // namespace MoxUtils::AutoPoolCode
