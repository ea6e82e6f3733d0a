#pragma once
// The kind of a painting road item, stored in its m_BlockType for level tools; the game reads it nowhere.
namespace Huewave::RoadItemCode {

enum class RoadItemType : int {
    Droplet = 1,
    Decal = 2,
};

}  // namespace Huewave::RoadItemCode
