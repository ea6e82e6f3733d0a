#pragma once
// A one-line text box: pressing it starts editing, typed text (the window's text input, or `text`
// lines of an input script) is appended through the content type's filter, Backspace removes the last
// character, Return or a press elsewhere ends the edit and Escape restores the text it started with.
// Shows the text in its Text child (masked for passwords) and the placeholder while empty.
#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters; 0 for no limit
    MulticastDelegate<void(const std::string&)> onValueChanged;
    MulticastDelegate<void(const std::string&)> onEndEdit;

    const std::string& text() const { return m_text; }
    // Replaces the text (cut to the limit) and notifies when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Whether `c` may be appended to `current` under the content type.
    static bool Accepts(ContentType type, const std::string& current, uint32_t c);

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    void Append(uint32_t c);
    void UpdateLabel();
    void EndEdit();

    std::string m_text;
    std::string m_original;  // the text when editing began
    bool m_focused = false;
};

}  // namespace engine::ui
