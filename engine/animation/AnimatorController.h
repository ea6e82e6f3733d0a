#pragma once
// The data of an animator, read from assets/animators/NAME.animator.json: parameters, named states
// whose poses move child transforms (by path below the animator's object), the transitions between
// states and the events a state sends. Animator components play it; many may share one.
//
//   {"parameters": [{"name": "Pose", "type": "int", "default": 0}],          // int|float|bool|trigger
//    "defaultState": "Run",
//    "states": [{"name": "Run", "length": 1, "loop": true, "speed": 1,
//                "keys": [{"time": 0, "pose": {"Body/Arm": {"rotation": [0, 0, 10]}}}, ...],
//                "events": [{"time": 0.5, "method": "Step", "int": 1}]},
//               {"name": "Victory", "pose": {"": {"position": [0, 0.2, 0]}}},     // "pose" = one key
//               {"name": "Wave", "clip": "meshes/Runner.gltf#Victory", "loop": true}],  // a glTF clip
//    "transitions": [{"from": "Any", "to": "Victory", "duration": 0.2,
//                     "conditions": [{"parameter": "Pose", "mode": "Equals", "value": 4}]},
//                    {"from": "Press", "to": "Idle", "exitTime": 1}]}
// A pose entry sets "position", "rotation" (Euler degrees, or a quaternion x, y, z, w) and "scale"
// of a transform, local to its parent. A transform a state does not set takes its rest pose.
// A "clip" state takes its curves from a glTF animation: each track animates the transform at the
// node's path in the file (below the state's "clipRoot" path when given), e.g. the joints that a
// SkinnedMeshRenderer on the animator's object makes; its length is the clip's unless "length" is set.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonFields.h"
#include "engine/math/MathTypes.h"

namespace engine {

struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };
    std::string name;
    Type type = Type::Float;
    float defaultValue = 0;  // ints and bools as numbers
};

// One animated property of one transform.
struct AnimatorChannel {
    enum class Property { Position, Rotation, Scale };
    std::string path;  // below the animator's object; "" is the object itself
    Property property = Property::Position;
};

struct AnimatorCurve {
    int channel = 0;
    std::vector<float> times;     // seconds, ascending
    std::vector<Vector4> values;  // xyz, or a rotation as quaternion xyzw
};

struct AnimatorEvent {
    float time = 0;  // seconds into the state
    std::string method;
    std::optional<int> argument;
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; 0 for a still pose
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorEvent> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    float duration = 0;                // seconds of blending
    std::optional<float> exitTime;     // normalized time of the source state at which it may fire
    bool canTransitionToSelf = false;  // for transitions from any state
    std::vector<AnimatorCondition> conditions;
};

class AnimatorController {
public:
    std::string path;  // the file it came from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorChannel> channels;  // every channel any state animates
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Loads "animators/Girl.animator.json" (an asset path). Errors name the file and the state or
    // transition; a controller with errors still loads what is sound, or nullptr when unreadable.
    // Loaded controllers are shared while alive.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath,
                                                          std::vector<AssetError>& errors);
    // The same, logging the faults as errors.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);
    static std::shared_ptr<AnimatorController> FromJson(const Json& doc, const std::string& file,
                                                        std::vector<AssetError>& errors);
};

template <>
struct AssetKind<const AnimatorController> {
    static constexpr const char* name = "animator";
    // Faults the controller loaded past are joined into `error`; the controller is still returned.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string& error);
};

}  // namespace engine
