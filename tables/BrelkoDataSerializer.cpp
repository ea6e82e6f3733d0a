#include "tables/BrelkoDataSerializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <array>
#include <climits>
#include <typeindex>

#include "tables/TableFormatError.h"
#include "tables/TableWire.h"

namespace {

using table_wire::CodedInputStream;
using table_wire::CodedOutputStream;

// The known types; a type's position is its key.
const std::array<std::type_index, BrelkoDataSerializer::kKeyCount>& KnownTypes() {
    static const std::array<std::type_index, BrelkoDataSerializer::kKeyCount> s_types{
        typeid(GAME_CONSTANT),
        typeid(GAME_CONSTANT_DATA),
        typeid(ITEMS),
        typeid(ITEMS_DATA),
        typeid(ITEMS_TYPE),
        typeid(ITEMS_TYPE_DATA),
        typeid(LEVEL),
        typeid(LEVEL_DATA),
        typeid(TablePair<GAME_CONSTANT_DATA>),
        typeid(TablePair<ITEMS_DATA>),
        typeid(TablePair<ITEMS_TYPE_DATA>),
        typeid(TablePair<LEVEL_DATA>),
    };
    return s_types;
}

const char* KeyName(int key) {
    static const char* const s_names[BrelkoDataSerializer::kKeyCount] = {"GAME_CONSTANT",
                                                                         "GAME_CONSTANT_DATA",
                                                                         "ITEMS",
                                                                         "ITEMS_DATA",
                                                                         "ITEMS_TYPE",
                                                                         "ITEMS_TYPE_DATA",
                                                                         "LEVEL",
                                                                         "LEVEL_DATA",
                                                                         "pair of GAME_CONSTANT_DATA",
                                                                         "pair of ITEMS_DATA",
                                                                         "pair of ITEMS_TYPE_DATA",
                                                                         "pair of LEVEL_DATA"};
    return s_names[key];
}

template <class T>
void WriteAs(int key, const TableMessage& value, CodedOutputStream& out) {
    table_wire::CheckExactType(value, typeid(T), KeyName(key));
    table_wire::Write(static_cast<const T&>(value), out);
}

// A pair read into a copy must not merge into the row object its source still shares.
template <class T>
void Unshare(T&) {}
template <class Row>
void Unshare(TablePair<Row>& pair) {
    if (pair.value) pair.value = std::make_shared<Row>(*pair.value);
}

template <class T>
std::shared_ptr<TableMessage> ReadAs(int key, std::shared_ptr<TableMessage> value, CodedInputStream& in) {
    if (!value) {
        auto fresh = std::make_shared<T>();
        table_wire::Read(in, *fresh);
        return fresh;
    }
    table_wire::CheckExactType(*value, typeid(T), KeyName(key));
    // Read into a copy so that a failure leaves the given object as it was.
    T& target = static_cast<T&>(*value);
    T copy = target;
    Unshare(copy);
    table_wire::Read(in, copy);
    target = std::move(copy);
    return value;
}

}  // namespace

int BrelkoDataSerializer::GetKeyImpl(const std::type_info& type) {
    const auto& types = KnownTypes();
    for (int i = 0; i < kKeyCount; ++i)
        if (types[i] == std::type_index(type)) return i;
    return -1;
}

void BrelkoDataSerializer::Serialize(int key, const TableMessage& value, CodedOutputStream& out) const {
    switch (key) {
        case 0:
            return WriteAs<GAME_CONSTANT>(key, value, out);
        case 1:
            return WriteAs<GAME_CONSTANT_DATA>(key, value, out);
        case 2:
            return WriteAs<ITEMS>(key, value, out);
        case 3:
            return WriteAs<ITEMS_DATA>(key, value, out);
        case 4:
            return WriteAs<ITEMS_TYPE>(key, value, out);
        case 5:
            return WriteAs<ITEMS_TYPE_DATA>(key, value, out);
        case 6:
            return WriteAs<LEVEL>(key, value, out);
        case 7:
            return WriteAs<LEVEL_DATA>(key, value, out);
        case 8:
            return WriteAs<TablePair<GAME_CONSTANT_DATA>>(key, value, out);
        case 9:
            return WriteAs<TablePair<ITEMS_DATA>>(key, value, out);
        case 10:
            return WriteAs<TablePair<ITEMS_TYPE_DATA>>(key, value, out);
        case 11:
            return WriteAs<TablePair<LEVEL_DATA>>(key, value, out);
        default:
            return;
    }
}

std::shared_ptr<TableMessage> BrelkoDataSerializer::Deserialize(int key, std::shared_ptr<TableMessage> value,
                                                                CodedInputStream& in) const {
    switch (key) {
        case 0:
            return ReadAs<GAME_CONSTANT>(key, std::move(value), in);
        case 1:
            return ReadAs<GAME_CONSTANT_DATA>(key, std::move(value), in);
        case 2:
            return ReadAs<ITEMS>(key, std::move(value), in);
        case 3:
            return ReadAs<ITEMS_DATA>(key, std::move(value), in);
        case 4:
            return ReadAs<ITEMS_TYPE>(key, std::move(value), in);
        case 5:
            return ReadAs<ITEMS_TYPE_DATA>(key, std::move(value), in);
        case 6:
            return ReadAs<LEVEL>(key, std::move(value), in);
        case 7:
            return ReadAs<LEVEL_DATA>(key, std::move(value), in);
        case 8:
            return ReadAs<TablePair<GAME_CONSTANT_DATA>>(key, std::move(value), in);
        case 9:
            return ReadAs<TablePair<ITEMS_DATA>>(key, std::move(value), in);
        case 10:
            return ReadAs<TablePair<ITEMS_TYPE_DATA>>(key, std::move(value), in);
        case 11:
            return ReadAs<TablePair<LEVEL_DATA>>(key, std::move(value), in);
        default:
            return nullptr;
    }
}

std::string BrelkoDataSerializer::Encode(int key, const TableMessage& value) const {
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        CodedOutputStream out(&stream);
        Serialize(key, value, out);
    }
    return bytes;
}

std::shared_ptr<TableMessage> BrelkoDataSerializer::Decode(int key, std::string_view bytes) const {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw TableFormatError("resource of " + std::to_string(bytes.size()) + " bytes is too large");
    static const std::uint8_t s_empty = 0;
    const auto* data = bytes.empty() ? &s_empty : reinterpret_cast<const std::uint8_t*>(bytes.data());
    CodedInputStream in(data, static_cast<int>(bytes.size()));
    return Deserialize(key, nullptr, in);
}
