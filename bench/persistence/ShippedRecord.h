#pragma once
// The save record a first start writes (the five shipped levels, coins and diamonds): the size of
// record the save benchmarks measure, 502 bytes encoded.
#include "persistence/ObjPlayer.h"

namespace bench {

inline ObjPlayer ShippedRecord() {
    ObjPlayer p;
    p.saveTimeStamp = "1798103373003";
    for (int i = 0; i < 5; ++i)
        p.levels.levels.emplace_back(3010101 + i);
    p.levels.currentLevelID = 3010101;
    p.bag.items.emplace_back(2010101, 100);
    p.bag.items.emplace_back(2010102, 5);
    return p;
}

}  // namespace bench
