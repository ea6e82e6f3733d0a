#pragma once
// The start-up component of the first scene: keeps the application's root object "_AppObject"
// alive, sets the frame rate, starts analytics and ads and loads the player's current level.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class SetupGame : public engine::Behaviour {
public:
    static constexpr const char* m_gameObjName = "_AppObject";
    // True once the start-up has run in this process; level scenes opened on their own see false.
    static inline bool IsStart = false;
    static inline engine::Ref<engine::SceneObject> m_gameObj;

    void Start() override;
    void Reflect(engine::FieldVisitor&) override {}
};
