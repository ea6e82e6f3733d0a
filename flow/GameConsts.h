#pragma once
// Fixed identifiers of the first level and of the two currencies.

struct GameConsts {
    static constexpr int LevelFirst = 3010101;  // the levels save record starts here
    static constexpr int Coin = 2010101;
    static constexpr int Diamond = 2010102;
};
