#pragma once
// Checks of a TrueType face's tables before stb_truetype reads it: that library follows offsets and
// counts from the file unchecked. Faces that pass may still be odd, but every read it makes lies
// within the bytes plus TrueTypeCheck::kPadding zero bytes after them.
#include <cstddef>
#include <string>

namespace engine::ui {

class TrueTypeCheck {
public:
    // Zero bytes the caller keeps after the font's bytes: reads relative to a checked offset by
    // 16-bit amounts end there.
    static constexpr std::size_t kPadding = std::size_t{2} << 20;

    // True when the face whose table directory starts at `fontStart` of `size` bytes can be read;
    // false with the reason.
    static bool Face(const unsigned char* data, std::size_t size, std::size_t fontStart, std::string* why);
};

}  // namespace engine::ui
