#pragma once
// Binds one public field of a component to the stored preference "DebugProp_" + field name, so a
// value tuned by a tester survives between runs. Building a record applies the stored value at once;
// the data-config debug panel shows, edits and clears the records.
#include <optional>
#include <string>

#include "engine/assets/FieldAccessor.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class InputField;
}

namespace PanelDebugCode {

class DebugProp {
public:
    // Finds the field by name among the target's authored fields and runs Load().
    DebugProp(const std::string& fieldName, engine::Component* target);
    DebugProp(engine::FieldAccessor fieldInfo, engine::Component* target);

    const std::string& GetName() const { return m_name; }
    std::string PrefKey() const { return "DebugProp_" + m_name; }

    // Applies the stored override, if any, to float and int fields.
    void Load();
    // What the last Load did with a stored value, for the level's log: the override it applied, or
    // why a stored value was not used; empty when nothing is stored or it equals the field's value.
    const std::string& loadNote() const { return m_loadNote; }
    // The note says a stored value was not used.
    bool loadRefused() const { return m_bLoadRefused; }
    // Parses the box's text (0 when it does not parse), writes it into the field, stores and flushes.
    void UpdateFromInputField(engine::ui::InputField& input);
    // Puts the field's current value, as text, into the box.
    void SetTextValue(engine::ui::InputField& input) const;
    // Deletes the preference key; the field keeps its value.
    void clearPrefs();

    // The field's current value as text; "" when it cannot be read.
    std::string TextValue() const;
    // Writes a parsed text into the field and stores it (what UpdateFromInputField does).
    void UpdateFromText(const std::string& text);

private:
    std::optional<engine::FieldAccessor> m_fieldInfo;  // absent when the target has no such field
    engine::Ref<engine::Component> m_target;
    std::string m_name;
    std::string m_loadNote;
    bool m_bLoadRefused = false;
};

}  // namespace PanelDebugCode
