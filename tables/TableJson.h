#pragma once
// The readable form of the configuration tables, in which designers keep them (assets/tables/*.json):
//   {"rows": [{"key": 1, "ID": 1, "NAME": "...", "NEXT_ID": 0, ...}, {"key": 5}]}
// one object per entry in table order, fields by name, absent strings left out, lists as arrays, an
// entry without a row as its key alone ("key" may be left out when it equals "ID").
// Used by the build's table compiler and by `huewave tables encode|decode`.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TableJsonError : public std::runtime_error {
public:
    explicit TableJsonError(const std::string& what) : std::runtime_error(what) {}
};

class TableJson {
public:
    // The table names the tools take: "GAME_CONSTANT", "ITEMS", "ITEMS_TYPE", "LEVEL".
    static const std::vector<std::string>& TableNames();
    static bool IsTable(const std::string& name);

    // The wire bytes of `table` given as JSON text. Throws TableJsonError for text that is not JSON,
    // an unknown table or field, a value of the wrong type or range, or a key used twice, naming the
    // row and the field.
    static std::string Encode(const std::string& table, const std::string& jsonText);
    // The JSON text (two-space indent, final line break) of `table` decoded from `bytes`. Throws
    // TableFormatError for bytes the codec cannot read, TableJsonError for an unknown table.
    static std::string Decode(const std::string& table, std::string_view bytes);
};
