#pragma once
// A minimal level for the runner, steering and clip tests: Node_Move with Node_Player under it (the
// garment as a skinned mesh two levels down, Node_Fx/Fx_Splash), Animator_Girl with a "Pose"
// parameter, and the tunables, registered in the Context the way the level's components do.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/NodeStore.h"

namespace Huewave::testing {

struct RunLevel {
    explicit RunLevel(engine::testing::HeadlessWorld& world) {
        context = Context::GetInstance();
        move = world.Create("Node_Move");
        node = Child(world, move, "Node_Player");
        engine::SceneObject* body = Child(world, node, "Body");
        garment = Child(world, body, "Garment")->AddComponent<engine::SkinnedMeshRenderer>();
        garment->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Fallback()));
        // A later, shallower renderer: the garment is the first one depth-first, not breadth-first.
        Child(world, move, "Decoy")->AddComponent<engine::SkinnedMeshRenderer>();
        engine::SceneObject* fx = Child(world, node, "Node_Fx");
        splash = Child(world, fx, "Fx_Splash")->AddComponent<engine::ParticleSystem>();
        splashChild = Child(world, splash->gameObject(), "Drops")->AddComponent<engine::ParticleSystem>();
        splash->Stop(true);  // effects play on awake; these wait for the dye bath
        girl = world.Create("Animator_Girl")->AddComponent<engine::Animator>();
        std::vector<engine::AssetError> errors;
        girl->SetController(engine::AnimatorController::FromJson(
            engine::Json::parse(R"({"parameters": [{"name": "Pose", "type": "int", "default": 0}],
                                    "defaultState": "Run", "states": [{"name": "Run"}]})"),
            "girl.animator.json", errors));
        config = world.Create("DataConfig")->AddComponent<DataConfig>();
        context->DataConfig = config;
        context->NodeStore = std::make_shared<NodeStore>();
    }
    ~RunLevel() { Context::GetInstance()->DoDestroy(0); }

    static engine::SceneObject* Child(engine::testing::HeadlessWorld& world, engine::SceneObject* parent,
                                      const char* name) {
        engine::SceneObject* o = world.Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }

    Context* context;
    engine::SceneObject* move;
    engine::SceneObject* node;
    engine::SkinnedMeshRenderer* garment;
    engine::ParticleSystem* splash;
    engine::ParticleSystem* splashChild;
    engine::Animator* girl;
    DataConfig* config;
};

}  // namespace Huewave::testing
