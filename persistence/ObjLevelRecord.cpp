/*
 * Replaces the last score each time, while the best only rises.
 */
#include "persistence/ObjLevelRecord.h"

#include <algorithm>

void ObjLevelRecord::UpdateScore(std::int32_t newScore) {
    score = newScore;
    bestScore = std::max(newScore, bestScore);
}
