#pragma once
// Remembers the last layout of one text, so that a text whose string, font and settings did not change
// is not laid out again at every draw or size query. Text components and GUI labels keep one per use.
#include <string>

#include "engine/ui/TextLayout.h"

namespace engine::ui {

class TextLayoutMemo {
public:
    const TextLayoutResult& Get(Font& font, const std::string& text, const TextSettings& settings);
    void Clear() { m_valid = false; }

private:
    bool m_valid = false;
    const Font* m_font = nullptr;
    std::string m_text;
    TextSettings m_settings;
    TextLayoutResult m_result;
};

}  // namespace engine::ui
