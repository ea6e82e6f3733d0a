/*
 * Holds the logging call behind TableHolder::Para, so the template's header does not itself
 * include the debugger.
 */
#include "tables/TableHolder.h"

#include "foundation/Debugger.h"

namespace table_holder_detail {

void ReportMissing(const char* typeName) {
    BK::Debugger::LogError("[Brelko] table {0} could not be loaded; its readers get an empty table",
                           typeName);
}

}  // namespace table_holder_detail
