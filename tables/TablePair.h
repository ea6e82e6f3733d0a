#pragma once
// One table entry as it travels on the wire: the dictionary key and, unless the entry has none, its
// row. The codec reads every table entry through one of these.
#include <cstdint>
#include <memory>

#include "tables/TableMessage.h"

template <class Row>
class TablePair : public TableMessage {
public:
    std::int32_t key = 0;
    std::shared_ptr<Row> value;  // null: an entry without a row
};
