#pragma once
// The configuration-table codec: one writer and one reader for each of the twelve message types of
// the tables (four tables, their rows and their key/row pairs), chosen by the type's key. DataLoader
// decodes resources with it; the table tools and the build's table compiler encode them.
// The codec holds no state: make one wherever it is needed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "tables/TableMessage.h"

namespace google::protobuf::io {
class CodedInputStream;
class CodedOutputStream;
}  // namespace google::protobuf::io

class BrelkoDataSerializer {
public:
    static constexpr int kKeyCount = 12;

    // Position of `type` in the list of known types, or -1 for any other type.
    static int GetKeyImpl(const std::type_info& type);
    template <class T>
    static int GetKey() {
        return GetKeyImpl(typeid(T));
    }

    // Writes `value` with the writer of `key`; a key outside the list writes nothing. Throws
    // TableFormatError when the object (or a row inside it) is not exactly the key's type.
    void Serialize(int key, const TableMessage& value, google::protobuf::io::CodedOutputStream& out) const;
    // Reads one message of the key's type up to the end of the stream (or its current limit), into
    // `value` when given, else into a new object, and returns it; a key outside the list returns null.
    // Throws TableFormatError on malformed input; a given `value` is then left as it was.
    std::shared_ptr<TableMessage> Deserialize(int key, std::shared_ptr<TableMessage> value,
                                              google::protobuf::io::CodedInputStream& in) const;

    // Whole-buffer forms: the bytes of one root message, with no length prefix and no header.
    std::string Encode(int key, const TableMessage& value) const;
    std::shared_ptr<TableMessage> Decode(int key, std::string_view bytes) const;

    template <class T>
    std::string Encode(const T& value) const {
        return Encode(GetKey<T>(), value);
    }
    template <class T>
    std::shared_ptr<T> Decode(std::string_view bytes) const {
        return std::static_pointer_cast<T>(Decode(GetKey<T>(), bytes));
    }

private:
    // Reads `bytes`, which start at `offset` of their stream, as Deserialize does.
    std::shared_ptr<TableMessage> Read(int key, std::shared_ptr<TableMessage> value, std::string_view bytes,
                                       std::int64_t offset) const;
};
