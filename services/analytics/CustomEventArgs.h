#pragma once
// One key/value parameter of an analytics custom event. Built by the analytics base's default
// reports and by any caller of AnalyticsSDKManager::CustomEvent; the value is text, an integer or a
// record (the bag's item record).
#include <any>
#include <string>
#include <type_traits>
#include <vector>

class CustomEventArgs {
public:
    std::string m_evtKey;
    std::any m_evtValue;

    CustomEventArgs() = default;
    // A text literal is stored as std::string, anything else as given.
    template <class T>
    CustomEventArgs(std::string key, T value) : m_evtKey(std::move(key)) {
        if constexpr (std::is_same_v<std::decay_t<T>, const char*> ||
                      std::is_same_v<std::decay_t<T>, char*>) {
            if (value) m_evtValue = std::string(value);
        } else {
            m_evtValue = std::move(value);
        }
    }

    // "EventArg: Key = {0}   Value = {1}".
    std::string ToString() const;
    // The text form of a parameter value (empty for an absent one).
    static std::string ValueText(const std::any& value);
};

// A parameter array; "absent" is a null pointer to it, which is not the same as an empty array.
using CustomEventArgsList = std::vector<CustomEventArgs>;
