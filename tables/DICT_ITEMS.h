#pragma once
// The game's ITEMS table for the life of the process: DICT_ITEMS::Para() loads Data/ITEMS on first use and
// then always returns that same dictionary (an empty one, after an error line, when it cannot load).
#include "tables/ITEMS.h"
#include "tables/TableHolder.h"

class DICT_ITEMS : public TableHolder<ITEMS> {};
