#pragma once
// UTF-8 helpers for text drawing and editing: decoding to code points (bad bytes become U+FFFD,
// never a crash) and removing the last code point. Used by Text, GUI labels and InputField.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

std::vector<uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, uint32_t codepoint);
// Removes the last whole code point (and any stray continuation bytes before it).
void PopLastCodepoint(std::string& text);
size_t CodepointCount(const std::string& text);

}  // namespace engine::ui
