#pragma once
// Internal to the table codec: the reader and the writer of each known message type over the
// protocol-buffers wire layer. BrelkoDataSerializer dispatches to these by key.
#include <google/protobuf/io/coded_stream.h>

#include "tables/GAME_CONSTANT.h"
#include "tables/ITEMS.h"
#include "tables/ITEMS_TYPE.h"
#include "tables/LEVEL.h"
#include "tables/TablePair.h"
#include "tables/WireCursor.h"

namespace table_wire {

using google::protobuf::io::CodedOutputStream;

// The twelve message types of the tables (the four tables, their rows and their key/row pairs) have a
// reader and a writer each; other types do not link.
// Read: fields are read into `out` until the cursor's limit.
template <class T>
void Read(WireCursor& in, T& out);
// Write: the message's fields in ascending field number, without a length prefix of its own.
template <class T>
void Write(const T& value, CodedOutputStream& out);

// A row's column list numbers its fields 1 to 15 (one-byte field headers), in ascending order, each once:
// the writers emit fields in list order and size headers as one byte.
template <class Row>
constexpr bool ColumnsAreWireReady() {
    bool ok = true;
    int last = 0;
    Row::VisitFields([&](int number, const char*, auto) {
        ok = ok && number > last && number < 16;
        last = number;
    });
    return ok;
}

// Throws TableFormatError unless `value`'s dynamic type is exactly `expected`.
void CheckExactType(const TableMessage& value, const std::type_info& expected, const char* expectedName);

}  // namespace table_wire
