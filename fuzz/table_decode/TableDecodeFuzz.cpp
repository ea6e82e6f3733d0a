// Arbitrary bytes as a table resource. The first byte picks the message type (its key modulo the
// number of known types), the rest is the message. Decoding must either fail with TableFormatError or
// yield a message whose encoding is a fixed point (decode, encode, decode, encode gives the same
// bytes); for the four tables the JSON form of the tools must be a fixed point as well. Anything
// else (another exception, a crash, a leak) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/BrelkoDataSerializer.h"
#include "tables/TableFormatError.h"
#include "tables/TableJson.h"

namespace {

const char* TableName(int key) {
    switch (key) {
        case 0:
            return "GAME_CONSTANT";
        case 2:
            return "ITEMS";
        case 4:
            return "ITEMS_TYPE";
        case 6:
            return "LEVEL";
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int key = data[0] % BrelkoDataSerializer::kKeyCount;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const BrelkoDataSerializer codec;

    std::shared_ptr<TableMessage> value;
    try {
        value = codec.Decode(key, bytes);
    } catch (const TableFormatError&) {
        return 0;
    }
    if (!value) __builtin_trap();
    const std::string once = codec.Encode(key, *value);
    const std::string twice = codec.Encode(key, *codec.Decode(key, once));
    if (once != twice) __builtin_trap();

    if (const char* table = TableName(key)) {
        const std::string json = TableJson::Decode(table, bytes);
        if (TableJson::Decode(table, TableJson::Encode(table, json)) != json) __builtin_trap();
    }
    return 0;
}
