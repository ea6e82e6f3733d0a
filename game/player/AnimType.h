#pragma once
// The runner's animation kinds as the runner's PlayAnim takes them; poses are driven through the
// animator parameter "Pose" instead, so PlayAnim has no effect.
namespace Huewave::PlayerCode {

enum class AnimType { Run = 0, AttackNormal = 1, AttackPower = 2, Die = 3, Victory = 4, Stand = 5 };

}  // namespace Huewave::PlayerCode
