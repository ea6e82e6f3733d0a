#include "services/analytics/CustomEventArgs.h"

#include "foundation/Format.h"
#include "persistence/ObjItem.h"

std::string CustomEventArgs::ToString() const {
    return BK::Format("EventArg: Key = {0}   Value = {1}", m_evtKey, ValueText(m_evtValue));
}

std::string CustomEventArgs::ValueText(const std::any& value) {
    // A record prints as its type name, as an object without its own text form does.
    if (std::any_cast<ObjItem>(&value)) return "ObjItem";
    return BK::ToText(value);
}
