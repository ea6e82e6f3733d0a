/*
 * Keeps a component's number field and its stored preference in step. Construction finds the field
 * and calls Load, which copies a stored number over the field's value and leaves a note about it.
 * Edits go the other way: UpdateFromText parses the text, writes the field, then stores and
 * flushes the preference. The methods that touch the field first check that both target and field
 * are there, and do nothing or return "" otherwise.
 */
#include "debug/DebugProp.h"

#include <type_traits>

#include "engine/compat/CharConv.h"

#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/InputField.h"

namespace PanelDebugCode {

namespace {

// The whole text as a number, else 0 (surrounding spaces and a leading '+' allowed).
template <class T>
T ParseOrZero(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    // Empty or all-blank text has no first character to point at, so it must leave before the
    // pointers are formed.
    if (b == std::string::npos) return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    // Standard from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (*first == '+') ++first;
    T v{};
    auto [end, ec] = engine::compat::from_chars(first, last, v);
    if constexpr (std::is_floating_point_v<T>)
        if (!engine::Mathf::IsUsableDataNumber(v)) return T{};  // the runner's sums would overflow
    // The parse must consume everything up to the last non-blank character: " +7 " gives 7, but
    // "12abc" gives 0, and so does "1.5" when T is int.
    return (ec == std::errc() && end == last) ? v : T{};
}

}  // namespace

DebugProp::DebugProp(const std::string& fieldName, engine::Component* target)
    : m_target(target), m_name(fieldName) {
    if (target) m_fieldInfo = engine::FieldAccessor::Find(*target, fieldName);
    Load();
}

// The name is read from the member, not from the parameter, which has been moved from by then.
// This relies on m_fieldInfo being declared before m_name in the class.
DebugProp::DebugProp(engine::FieldAccessor fieldInfo, engine::Component* target)
    : m_fieldInfo(std::move(fieldInfo)), m_target(target), m_name(m_fieldInfo->name()) {
    Load();
}

void DebugProp::Load() {
    engine::Component* target = m_target.get();
    if (!target || !m_fieldInfo) return;
    std::optional<engine::FieldValue> current = m_fieldInfo->Read(*target);
    if (!current) return;
    m_loadNote.clear();
    m_bLoadRefused = false;
    const bool number = std::holds_alternative<float>(*current) || std::holds_alternative<int>(*current);
    if (!number || !engine::Prefs::HasKey(PrefKey())) return;
    // Taken before the write below, since the note needs the value that is about to be replaced.
    const std::string authored = m_fieldInfo->Text(*target);
    if (const float* f = std::get_if<float>(&*current)) {
        // The field's present value is passed as the default, so a lookup that falls back to it
        // leaves the field as it was.
        m_fieldInfo->Write(*target, engine::Prefs::GetFloat(PrefKey(), *f));
    } else if (const int* i = std::get_if<int>(&*current)) {
        m_fieldInfo->Write(*target, engine::Prefs::GetInt(PrefKey(), *i));
    }
    // A text under this key is reported as refused. Otherwise a note is left only if the field's
    // text changed, so loading the same override a second time leaves it empty.
    m_bLoadRefused = engine::Prefs::HoldsText(PrefKey());
    if (m_bLoadRefused)
        m_loadNote = "stored " + PrefKey() + " is a text, not a number; " + m_name + " keeps " + authored;
    else if (m_fieldInfo->Text(*target) != authored)
        m_loadNote = "stored " + PrefKey() + " overrides " + m_name + ": " + m_fieldInfo->Text(*target) +
                     " instead of " + authored;
}

void DebugProp::UpdateFromText(const std::string& text) {
    engine::Component* target = m_target.get();
    if (!target || !m_fieldInfo) return;
    std::optional<engine::FieldValue> current = m_fieldInfo->Read(*target);
    if (!current) return;
    if (std::holds_alternative<float>(*current)) {
        const float v = ParseOrZero<float>(text);
        m_fieldInfo->Write(*target, v);
        engine::Prefs::SetFloat(PrefKey(), v);
    } else if (std::holds_alternative<int>(*current)) {
        const int v = ParseOrZero<int>(text);
        m_fieldInfo->Write(*target, v);
        engine::Prefs::SetInt(PrefKey(), v);
    } else {
        // Fields of other types are neither written nor stored, and the flush below is skipped.
        return;
    }
    engine::Prefs::Save();
}

void DebugProp::UpdateFromInputField(engine::ui::InputField& input) {
    UpdateFromText(input.text());
}

std::string DebugProp::TextValue() const {
    engine::Component* target = m_target.get();
    return (target && m_fieldInfo) ? m_fieldInfo->Text(*target) : std::string();
}

void DebugProp::SetTextValue(engine::ui::InputField& input) const {
    input.SetText(TextValue());
}

void DebugProp::clearPrefs() {
    engine::Prefs::DeleteKey(PrefKey());
}

}  // namespace PanelDebugCode
