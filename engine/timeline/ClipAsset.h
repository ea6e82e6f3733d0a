#pragma once
// The authored side of a timeline clip: a typed record inside a timeline file, with its fields listed
// by Reflect (as components do), that creates the clip's ClipBehaviour when playback is built. Game
// clip types derive from it and register their type name (engine/timeline/ClipRegistry.h).
#include <memory>

#include "engine/timeline/ClipBehaviour.h"

namespace engine {

class FieldVisitor;

class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    // Once per clip each time a player builds playback; `owner` is the player's scene object. An
    // exception here is reported and the clip sits out that playback.
    virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(ClipPlayback& playback, SceneObject* owner) = 0;
    // Authored fields in declaration order.
    virtual void Reflect(FieldVisitor&) {}
};

}  // namespace engine
