// Damaged fonts: the shipped face with one table entry changed is refused with the reason, where
// reading it would run outside the file or recurse without end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/AssetPaths.h"
#include "engine/ui/TrueType.h"

namespace engine::ui {
namespace {

uint32_t U16(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 8) | uint8_t(b[at + 1]);
}
uint32_t U32(const std::string& b, size_t at) {
    return (U16(b, at) << 16) | U16(b, at + 2);
}
void Put16(std::string& b, size_t at, uint32_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}
void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xffff);
}
size_t TableOffset(const std::string& b, const char* tag) {
    for (uint32_t i = 0; i < U16(b, 4); ++i)
        if (b.compare(12 + i * 16, 4, tag) == 0) return U32(b, 12 + i * 16 + 8);
    return 0;
}

class DamagedFont : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(AssetPaths::Resolve("fonts/DejaVuSans.ttf"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        m_font = ss.str();
        ASSERT_GT(m_font.size(), 1000u);
        std::string error;
        auto face = TrueTypeFace::FromBytes(m_font, 0, &error);
        ASSERT_NE(face, nullptr) << error;
        m_glyphA = face->GlyphIndex('A');
        ASSERT_GT(m_glyphA, 0);
        m_head = TableOffset(m_font, "head");
        m_loca = TableOffset(m_font, "loca");
        m_glyf = TableOffset(m_font, "glyf");
        m_long = U16(m_font, m_head + 50) == 1;
    }
    // Where glyph g's outline starts in the file.
    size_t GlyphAt(int g) const {
        return m_glyf + (m_long ? U32(m_font, m_loca + g * 4) : U16(m_font, m_loca + g * 2) * 2);
    }

    std::string m_font;
    int m_glyphA = 0;
    size_t m_head = 0, m_loca = 0, m_glyf = 0;
    bool m_long = false;
};

TEST_F(DamagedFont, IsRefusedWhereReadingItWouldGoAstray) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* says;
    } cases[] = {
        {"a glyph placed past the glyph table",
         [&](std::string& b) {
             if (m_long)
                 Put32(b, m_loca + (m_glyphA + 1) * 4, 0x7ffffff0);
             else
                 Put16(b, m_loca + (m_glyphA + 1) * 2, 0xfff0);
         },
         "outside the glyph table"},
        {"no units per em", [&](std::string& b) { Put16(b, m_head + 18, 0); }, "units per em"},
        {"a composite glyph made of itself",
         [&](std::string& b) {
             const size_t at = GlyphAt(m_glyphA);
             Put16(b, at, 0xffff);         // numberOfContours -1: composite
             Put16(b, at + 10, 0x0002);    // byte offsets, no more parts
             Put16(b, at + 12, m_glyphA);  // the part is the glyph itself
         },
         "refers to itself"},
    };
    for (const Case& c : cases) {
        std::string bytes = m_font;
        c.damage(bytes);
        std::string error;
        auto face = TrueTypeFace::FromBytes(bytes, 0, &error);
        if (face) face->Rasterize(m_glyphA, 0.05f);  // what drawing the text would do
        EXPECT_EQ(face, nullptr) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(DamagedFont, AGlyphOfOneOffCurvePointStaysInsideItsOutline) {
    // The outline reader peeks at the point after a contour's first: here there is none. Under the
    // address sanitizer, a read past the outline's array fails this test.
    std::string bytes = m_font;
    const size_t at = GlyphAt(m_glyphA);
    Put16(bytes, at, 1);       // one contour
    Put16(bytes, at + 10, 0);  // ending at point 0
    Put16(bytes, at + 12, 0);  // no instructions
    bytes[at + 14] = 0;        // off the curve, 16-bit coordinates
    Put16(bytes, at + 15, 0);
    Put16(bytes, at + 17, 0);
    std::string error;
    auto face = TrueTypeFace::FromBytes(bytes, 0, &error);
    ASSERT_NE(face, nullptr) << error;
    face->Rasterize(m_glyphA, 0.05f);
}

}  // namespace
}  // namespace engine::ui
