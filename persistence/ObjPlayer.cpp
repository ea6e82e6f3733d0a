/*
 * Stamps the time, then lets levels and bag add their missing entries.
 */
#include "persistence/ObjPlayer.h"

#include "foundation/TimeHelper.h"

void ObjPlayer::Init() {
    saveTimeStamp = BK::TimeHelper::GetTimeStamp();
    levels.Init();
    bag.Init();
}
