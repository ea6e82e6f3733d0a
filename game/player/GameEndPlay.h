#pragma once
// Presents the end of a run in the level scene: win or lose effects switched on and the runner's
// end pose. Bound to markers or animation events in the level data; no code calls it. WinOrLose
// alternates for the whole process: win, lose, win ...
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace Huewave::PlayerCode {

class GameEndPlay : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> arrWinFx;   // switched on for a win, in order
    std::vector<engine::Ref<engine::SceneObject>> arrLoseFx;  // switched on for a loss, in order
    int szWinAnimPose = 0;                                    // "Pose" for a win
    int szLoseAnimPose = 0;                                   // "Pose" for a loss
    static inline bool s_bCount = true;                       // WinOrLose shows the win next

    void Win();
    void Lose();
    void WinOrLose();
    void Reflect(engine::FieldVisitor& v) override;

private:
    static void Present(const std::vector<engine::Ref<engine::SceneObject>>& fx, int pose);
};

}  // namespace Huewave::PlayerCode
