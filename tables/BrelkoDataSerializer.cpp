#include "tables/BrelkoDataSerializer.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <climits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tables/TableFormatError.h"
#include "tables/TableWire.h"

namespace {

using table_wire::CodedOutputStream;
using table_wire::WireCursor;

// The known types; a type's position is its key.
using KnownTypes = std::tuple<GAME_CONSTANT, GAME_CONSTANT_DATA, ITEMS, ITEMS_DATA, ITEMS_TYPE,
                              ITEMS_TYPE_DATA, LEVEL, LEVEL_DATA, TablePair<GAME_CONSTANT_DATA>,
                              TablePair<ITEMS_DATA>, TablePair<ITEMS_TYPE_DATA>, TablePair<LEVEL_DATA>>;
static_assert(std::tuple_size_v<KnownTypes> == BrelkoDataSerializer::kKeyCount);

template <class F, std::size_t... I>
void ForEachType(F&& f, std::index_sequence<I...>) {
    (f(static_cast<int>(I), std::type_identity<std::tuple_element_t<I, KnownTypes>>{}), ...);
}
// Calls f(key, std::type_identity<T>{}) for every known type T, in key order.
template <class F>
void ForEachType(F&& f) {
    ForEachType(f, std::make_index_sequence<std::tuple_size_v<KnownTypes>>{});
}

// The type's name in error texts: the message's own name, "pair of ROW" for a pair.
template <class T>
const char* NameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        static const std::string s_name =
            std::string("pair of ") + decltype(T::value)::element_type::kTypeName;
        return s_name.c_str();
    }
}

template <class T>
void WriteAs(const TableMessage& value, CodedOutputStream& out) {
    table_wire::CheckExactType(value, typeid(T), NameOf<T>());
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
std::shared_ptr<TableMessage> ReadAs(std::shared_ptr<TableMessage> value, WireCursor& in) {
    if (!value) {
        auto fresh = std::make_shared<T>();
        table_wire::Read(in, *fresh);
        return fresh;
    }
    // Read into a copy so that a failure leaves the given object as it was.
    T& target = static_cast<T&>(*value);
    T copy = target;
    Unshare(copy);
    table_wire::Read(in, copy);
    target = std::move(copy);
    return value;
}

// The rest of the current message of `in` (up to its limit, else to the stream's end) as one run of
// bytes: in place when the stream's buffer holds it, else copied into `copy`.
std::string_view TakeRest(google::protobuf::io::CodedInputStream& in, std::string& copy) {
    const void* data = nullptr;
    int size = 0;
    const int left = in.BytesUntilLimit();
    if (left >= 0) {
        if (in.GetDirectBufferPointer(&data, &size) && size >= left) {
            in.Skip(left);
            return {static_cast<const char*>(data), static_cast<std::size_t>(left)};
        }
        // A stream that ends before its limit: what there is, for the readers to find it short.
        while (in.BytesUntilLimit() > 0 && in.GetDirectBufferPointer(&data, &size)) {
            copy.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
            in.Skip(size);
        }
        return copy;
    }
    while (in.GetDirectBufferPointer(&data, &size)) {
        copy.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        in.Skip(size);
    }
    return copy;
}

}  // namespace

int BrelkoDataSerializer::GetKeyImpl(const std::type_info& type) {
    int found = -1;
    ForEachType([&]<class T>(int key, std::type_identity<T>) {
        if (typeid(T) == type) found = key;
    });
    return found;
}

void BrelkoDataSerializer::Serialize(int key, const TableMessage& value, CodedOutputStream& out) const {
    ForEachType([&]<class T>(int k, std::type_identity<T>) {
        if (k == key) WriteAs<T>(value, out);
    });
}

std::shared_ptr<TableMessage> BrelkoDataSerializer::Deserialize(
    int key, std::shared_ptr<TableMessage> value, google::protobuf::io::CodedInputStream& in) const {
    if (key < 0 || key >= kKeyCount) return nullptr;
    // A wrong type fails before anything is read.
    if (value) {
        ForEachType([&]<class T>(int k, std::type_identity<T>) {
            if (k == key) table_wire::CheckExactType(*value, typeid(T), NameOf<T>());
        });
    }
    const std::int64_t start = in.CurrentPosition();
    std::string copy;
    const std::string_view bytes = TakeRest(in, copy);
    return Read(key, std::move(value), bytes, start);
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
    return Read(key, nullptr, bytes, 0);
}

std::shared_ptr<TableMessage> BrelkoDataSerializer::Read(int key, std::shared_ptr<TableMessage> value,
                                                         std::string_view bytes, std::int64_t offset) const {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw TableFormatError("resource of " + std::to_string(bytes.size()) + " bytes is too large");
    static const std::uint8_t s_empty = 0;
    const auto* data = bytes.empty() ? &s_empty : reinterpret_cast<const std::uint8_t*>(bytes.data());
    WireCursor in(data, bytes.size(), offset);
    std::shared_ptr<TableMessage> read;  // stays null for a key outside the list
    ForEachType([&]<class T>(int k, std::type_identity<T>) {
        if (k == key) read = ReadAs<T>(std::move(value), in);
    });
    return read;
}
