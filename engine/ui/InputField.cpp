/*
 * Edits one line of text while the field is selected. Selection starts an edit and remembers the
 * starting text; each selected frame then applies keys and typed characters, and Return, Escape,
 * deselection, disabling or loss of interactability ends it. Typed characters pass the limit and
 * the content filter, while text set from code is only cut to the limit. After changes the label
 * and placeholder are rebuilt from the stored text, which itself never holds the mask or the caret
 * bar.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

HUEWAVE_COMPONENT(InputField, "Engine.UI.InputField");

namespace {
bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

bool InputField::Accepts(ContentType type, const std::string& current, uint32_t c) {
    // Control characters are refused for every content type, including those that otherwise accept
    // anything.
    if (c < 0x20 || c == 0x7F) return false;
    switch (type) {
        case ContentType::IntegerNumber:
            // A minus fits only as the first character: "-5" can be typed, but "5-" stops at "5".
            return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Pin:
            return IsDigit(c);
        default:
            return true;
    }
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    std::string cut;
    size_t count = 0;
    // Counts code points rather than bytes, so the limit never splits a multi-byte character.
    for (uint32_t c : DecodeUtf8(t)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        AppendUtf8(cut, c);
        ++count;
    }
    m_text = std::move(cut);
    UpdateLabel();
}

void InputField::SetText(const std::string& t) {
    const std::string old = m_text;
    SetTextWithoutNotify(t);
    if (m_text != old) onValueChanged.Invoke(m_text);
}

void InputField::ActivateInputField() {
    // A second activation during an edit must not overwrite m_original, or Escape would restore
    // half-edited text.
    if (!IsInteractable() || m_focused) return;
    m_focused = true;
    m_original = m_text;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the handlers run, so a nested call returns at once and onEndEdit fires once
    // per edit.
    m_focused = false;
    UpdateLabel();
    onEndEdit.Invoke(m_text);
}

void InputField::EndEdit() {
    // The edit ends before the selection is cleared, so an OnDeselect that follows finds nothing
    // left to end.
    DeactivateInputField();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Append(uint32_t c) {
    if (characterLimit > 0 && CodepointCount(m_text) >= static_cast<size_t>(characterLimit)) return;
    if (!Accepts(contentType, m_text, c)) return;
    AppendUtf8(m_text, c);
}

void InputField::OnUpdateSelected() {
    if (!m_focused) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    const std::string before = m_text;
    // Escape is handled first, so characters typed in the same frame are dropped along with the
    // edit.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        m_text = m_original;
        if (m_text != before) onValueChanged.Invoke(m_text);
        EndEdit();
        return;
    }
    bool submit = Input::GetKeyDown(KeyCode::Return);
    if (Input::GetKeyDown(KeyCode::Backspace)) PopLastCodepoint(m_text);
    for (uint32_t c : DecodeUtf8(Input::inputString())) {
        // A line break submits, and whatever follows it in this frame's input is discarded.
        if (c == '\n' || c == '\r') {
            submit = true;
            break;
        }
        if (c == '\b')
            PopLastCodepoint(m_text);
        else
            Append(c);
    }
    // Compares the net result of the frame: typing a character and erasing it again raises no
    // event, and several characters raise one.
    if (m_text != before) {
        UpdateLabel();
        onValueChanged.Invoke(m_text);
    }
    if (submit) EndEdit();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One asterisk per code point, so the mask does not reveal how many bytes a character
        // takes.
        std::string shown = masked ? std::string(CodepointCount(m_text), '*') : m_text;
        // A blinking bar at the end while editing (half a second on, half off).
        if (m_focused && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f) shown += "|";
        label->SetText(shown);
    }
    // Follows the stored text, so the placeholder stays visible beside the caret bar until
    // something is typed.
    if (Graphic* p = placeholder.get()) p->SetEnabled(m_text.empty());
}

void InputField::LateUpdate() {
    // Redraws each frame during an edit because the bar blinks with time, not with input.
    if (m_focused) UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling in mid-edit keeps the typed text and still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("text", m_text);
    v.Field("contentType", contentType);
    v.Field("characterLimit", characterLimit);
}

}  // namespace engine::ui
