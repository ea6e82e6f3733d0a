#pragma once
// Which spot of the road an end trigger marks: the start, or one of the three end phases.

namespace Huewave::Component {

enum class ColliderListenerType : int { GameStart = 0, GameEnd1 = 1, GameEnd2 = 2, GameEnd3 = 3 };

}  // namespace Huewave::Component
