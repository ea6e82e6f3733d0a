#pragma once
// The process-wide copy of one configuration table, loaded through DataLoader on first use and kept.
// DICT_ITEMS and DICT_LEVEL are the holders the game uses.
#include <memory>

#include "tables/DataLoader.h"

namespace table_holder_detail {
// Logs that `typeName` could not be loaded and that its holder offers an empty table.
void ReportMissing(const char* typeName);
}  // namespace table_holder_detail

template <class Table>
class TableHolder {
public:
    using Dictionary = decltype(Table::Para);

    // The table's dictionary: the loaded table's own, or an empty one (and an error line) when the
    // table cannot be loaded, so that its readers never face a missing dictionary.
    static const Dictionary& Para() {
        std::shared_ptr<Table>& table = Slot();
        if (!table) {
            table = DataLoader::Load<Table>();
            if (!table) {
                table_holder_detail::ReportMissing(Table::kTypeName);
                table = std::make_shared<Table>();
            }
        }
        return table->Para;
    }

    // Test seams: install a table instead of the resource, or forget it so the next use loads again.
    // References taken from Para() before either call are no longer valid after it.
    static void Override(std::shared_ptr<Table> table) { Slot() = std::move(table); }
    static void Reset() { Slot().reset(); }

private:
    static std::shared_ptr<Table>& Slot() {
        static std::shared_ptr<Table> s_table;
        return s_table;
    }
};
