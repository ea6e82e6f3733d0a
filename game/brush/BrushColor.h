#pragma once
// The dye colours a dropper can carry: an index into the level's DataConfig.brushColor table, so a
// level may retune every colour without touching its droppers.
namespace Huewave::BrushCode {

enum class BrushColor : int {
    red = 0,
    green = 1,
    blue = 2,
    yellow = 3,
    pink = 4,
    gray = 5,
    black = 6,
    white = 7,
};

}  // namespace Huewave::BrushCode
