/*
 * Lets tests compare the order of hooks as plain text, each line being the tag, a dot and the
 * hook, such as "R.Awake".
 */
#pragma once
// A behaviour that writes every lifecycle hook it receives into a shared log.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace hwtest {

// Being an inline function with a static inside, it gives every source file of the program the
// same list. Nothing empties it between tests.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::Behaviour {
public:
    // Tests can set this only after AddComponent returns, so on an active object Awake and
    // OnEnable are logged with "R".
    std::string tag = "R";
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnGUI() override { Rec("OnGUI"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause(True)" : "Pause(False)"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus(True)" : "Focus(False)"); }
    void OnApplicationQuit() override { Rec("Quit"); }
    void Rec(const std::string& what) { Log().push_back(tag + "." + what); }
};

}  // namespace hwtest
