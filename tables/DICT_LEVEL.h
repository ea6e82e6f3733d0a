#pragma once
// The game's LEVEL table for the life of the process: DICT_LEVEL::Para() loads Data/LEVEL on first use and
// then always returns that same dictionary (an empty one, after an error line, when it cannot load).
#include "tables/LEVEL.h"
#include "tables/TableHolder.h"

class DICT_LEVEL : public TableHolder<LEVEL> {};
