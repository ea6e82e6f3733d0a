#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/AssetFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

TEST(Utf8, DecodesWhatIsValidAndReplacesWhatIsNot) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> codepoints;
    };
    // A bad byte gives one U+FFFD and decoding goes on at the next byte. That is why the two bytes
    // of the cut-off character give two marks and the three bytes of the surrogate give three,
    // while the 'x' after 0xFF survives.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"分数", {0x5206, 0x6570}},
        {"\xC3\xA9\xF0\x9F\x98\x80", {0xE9, 0x1F600}},
        {"\xFFx", {0xFFFD, 'x'}},                    // not a lead byte
        {"a\xE5\x88", {'a', 0xFFFD, 0xFFFD}},        // cut short at the end
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate half
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.codepoints) << c.bytes;

    // Removes a whole character, not a byte: the emoji takes four bytes and 数 takes three.
    std::string s = "a数😀";
    PopLastCodepoint(s);
    EXPECT_EQ(s, "a数");
    PopLastCodepoint(s);
    EXPECT_EQ(s, "a");
    std::string built;
    // Decoding and encoding again must give the same text for characters of one, three and four
    // bytes.
    for (uint32_t cp : DecodeUtf8("x分😀"))
        AppendUtf8(built, cp);
    EXPECT_EQ(built, "x分😀");
}

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Default();
    // A failed assertion here keeps the test body from running, so the tests can use font without
    // a null check.
    void SetUp() override { ASSERT_TRUE(font) << "assets/fonts/DejaVuSans.ttf is missing"; }
    // The natural width of a text on one line. With wrap and truncate off, the unset box cannot
    // influence it.
    float Width(const std::string& s, float size = 20) {
        TextSettings t;
        t.fontSize = size;
        t.wrap = false;
        t.truncate = false;
        return LayoutText(*font, s, t).width;
    }
    // Lays out at size 20, the default size of Width(), so the results of the two can be compared
    // directly.
    TextLayoutResult Lay(const std::string& s, Vector2 box, TextAnchor a = TextAnchor::UpperLeft,
                         bool wrap = true, bool truncate = true) {
        TextSettings t;
        t.fontSize = 20;
        t.alignment = a;
        t.wrap = wrap;
        t.truncate = truncate;
        t.extents = box;
        return LayoutText(*font, s, t);
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesThenInsideWordsThatDoNotFit) {
    const float hello = Width("hello"), all = Width("hello world");
    // One unit wider than the longer word: each word fits alone but both together do not. The
    // first line's width equals that of "hello", so the space at the break is not counted.
    auto two = Lay("hello world", {std::max(hello, Width("world")) + 1, 500});
    ASSERT_EQ(two.lineCount(), 2);
    EXPECT_NEAR(two.lineWidths[0], hello, 1e-3f);
    EXPECT_NEAR(two.lineWidths[1], Width("world"), 1e-3f);
    EXPECT_EQ(Lay("hello world", {all + 1, 500}).lineCount(), 1);
    EXPECT_EQ(Lay("hello world", {10, 500}, TextAnchor::UpperLeft, false).lineCount(), 1);  // overflow
    // A word wider than the box breaks between characters, each line as full as it can be.
    auto cut = Lay("abcdefghij", {Width("abcd") + 1, 500});
    // Ten letters with room for about four a line: "abcd", "efgh", "ij".
    EXPECT_EQ(cut.lineCount(), 3);
    EXPECT_NEAR(cut.lineWidths[0], Width("abcd"), 1e-3f);
    // Line breaks in the text always break; \r\n counts once.
    EXPECT_EQ(Lay("a\r\nb\nc", {500, 500}).lineCount(), 3);
    EXPECT_EQ(Lay("", {500, 500}).glyphs.size(), 0u);
}

TEST_F(TextLayoutTest, AlignsAndTruncatesInsideTheBox) {
    const float lh = font->LineHeight(20);
    const float w = Width("ab");
    auto center = Lay("ab", {200, 100}, TextAnchor::MiddleCenter);
    EXPECT_NEAR(center.glyphs[0].x, (200 - w) / 2, 1e-3f);
    auto lowerRight = Lay("ab", {200, 100}, TextAnchor::LowerRight);
    EXPECT_NEAR(lowerRight.glyphs[0].x, 200 - w, 1e-3f);
    // Bottom alignment shifts the line by 100 - lh and middle by half of that, so the baselines
    // differ by (100 - lh) / 2. The baseline grows downwards.
    EXPECT_NEAR(lowerRight.glyphs[0].baseline - center.glyphs[0].baseline, (100 - lh) / 2, 1e-3f);
    // Lines that do not fit the height are dropped unless the text may overflow.
    EXPECT_EQ(Lay("1\n2\n3", {200, lh * 2 + 1}).lineCount(), 2);
    EXPECT_EQ(Lay("1\n2\n3", {200, lh * 2 + 1}, TextAnchor::UpperLeft, true, false).lineCount(), 3);
    // The first line gets no exception: a box one unit lower than a line shows nothing.
    EXPECT_EQ(Lay("1", {200, lh - 1}).lineCount(), 0);
}

TEST_F(TextLayoutTest, ChineseComesFromTheFallbackFontAndBreaksBetweenCharacters) {
    // The fallback font belongs to the machine, not to the assets, so its absence skips the test
    // instead of failing it.
    if (!std::filesystem::exists(Font::FallbackPath()))
        GTEST_SKIP() << "no CJK font at " << Font::FallbackPath();
    const Font::Glyph g = font->Find(0x5206);  // 分
    EXPECT_FALSE(g.missing);
    // Face 0 is the main font and face 1 the fallback.
    EXPECT_EQ(g.face, 1);
    EXPECT_EQ(font->Find('a').face, 0);
    const float one = Width("分");
    EXPECT_GT(one, 15);
    // Six characters without a space in a box that holds two give three lines, so a break between
    // Chinese characters needs no space.
    auto lines = Lay("分数分数分数", {one * 2 + 1, 500});
    EXPECT_EQ(lines.lineCount(), 3);
    // Latin next to Chinese may break at the boundary too.
    EXPECT_EQ(Lay("ab分数", {std::max(Width("ab"), Width("分数")) + 1, 500}).lineCount(), 2);
}

TEST_F(TextLayoutTest, WithoutTheFallbackFontChineseDrawsAsBoxesAndIsReportedOnce) {
    testing::LogCapture log;
    Font::SetFallbackPath("/nonexistent/cjk.ttc");
    const Font::Glyph g = font->Find(0x6570);
    EXPECT_TRUE(g.missing);
    EXPECT_GT(font->Advance(g, 20), 0);  // a box still takes room
    // A second missing character, to show that the warning is given once for the font file and not
    // once per character.
    font->Find(0x5206);
    EXPECT_EQ(log.Count(LogType::Warning, "/nonexistent/cjk.ttc"), 1);
    // The path is set on the class, not on one font object, so the made-up path would carry over
    // into later tests. The lookup that follows also shows that an earlier miss is not remembered.
    Font::SetFallbackPath("");
    EXPECT_EQ(font->Find(0x6570).missing, !std::filesystem::exists(Font::FallbackPath()));
}

// The fonts a canvas reads ahead are the ones read at their first use; a fallback read ahead from a
// file that is no longer the fallback is not used.
TEST(Font, FacesReadAheadAreTheFacesOfTheirFilesAsTheyAreAtUse) {
    const std::string real = Font::FallbackPath();
    const bool haveCjk = std::filesystem::exists(real);
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "fallback moved after the read ahead" : "read ahead");
        testing::LogCapture log;
        Font::ClearCache();
        Font::ReadDefaultAhead();
        if (moved) Font::SetFallbackPath("/nonexistent/cjk.ttc");
        std::shared_ptr<Font> font = Font::Default();
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->Find('a').missing);
        EXPECT_GT(font->LineHeight(20), 0);
        EXPECT_EQ(font->Find(0x5206).missing, moved || !haveCjk);
        EXPECT_EQ(log.Count(LogType::Warning, "/nonexistent/cjk.ttc"), moved ? 1 : 0);
        Font::SetFallbackPath("");
    }
    Font::ClearCache();
}

// A read ahead takes its files on the thread that asks: the data roots and read hooks a read goes
// through are the main thread's, which may change or free them (a test, a program ending) while a
// worker still runs.
TEST(Font, AReadAheadTakesItsFilesOnTheCallingThread) {
    Font::ClearCache();
    std::mutex m;
    std::vector<std::thread::id> readers;
    AssetFile::SetReadHook([&](const std::string&, std::string&) {
        std::lock_guard<std::mutex> lock(m);
        readers.push_back(std::this_thread::get_id());
    });
    Font::ReadDefaultAhead();
    AssetFile::SetReadHook({});
    {
        std::lock_guard<std::mutex> lock(m);
        ASSERT_FALSE(readers.empty());
        for (const std::thread::id& id : readers)
            EXPECT_EQ(id, std::this_thread::get_id());
    }
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->Find('a').missing);
    Font::ClearCache();
}

TEST(Text, ReportsItsPreferredSizeFromItsLayout) {
    testing::UiScene ui;
    auto* text = ui.AddRect("Label", {0, 0}, {60, 100})->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("hello world");
    auto font = Font::Default();
    TextSettings t;
    t.fontSize = 20;
    t.wrap = false;
    t.truncate = false;
    // The preferred width ignores the 60 unit box and is that of the unwrapped line. The preferred
    // height does depend on the box, since it counts the wrapped lines.
    EXPECT_NEAR(text->preferredWidth(), LayoutText(*font, "hello world", t).width, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 2 * font->LineHeight(20), 1e-3f);  // wrapped at 60 units
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_NEAR(text->preferredHeight(), font->LineHeight(20), 1e-3f);
    EXPECT_EQ(text->Layout().lineCount(), 1);
}

// A text keeps its last layout; every input of the layout must show at once in what it reports.
TEST(Text, AChangedStringFontSizeOrBoxIsLaidOutAgain) {
    testing::UiScene ui;
    RectTransform* rect = ui.AddRect("Label", {0, 0}, {60, 100});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->SetText("hello world");
    auto font = Font::Default();
    // Builds the settings from the current state of the text and its rect, lays them out from
    // scratch and compares that with what the component reports. The x of the last glyph is
    // compared as well, because a change of alignment alone leaves line count and width as they
    // were.
    auto expectFresh = [&](const char* what) {
        TextSettings t;
        t.fontSize = static_cast<float>(text->fontSize);
        t.alignment = text->alignment;
        t.extents = rect->rect().size();
        const TextLayoutResult fresh = LayoutText(*font, text->text(), t);
        const TextLayoutResult kept = text->Layout();
        EXPECT_EQ(kept.lineCount(), fresh.lineCount()) << what;
        EXPECT_NEAR(kept.width, fresh.width, 1e-3f) << what;
        // Guards the back() calls below. A failure returns from the lambda only, and the test goes
        // on with the next change.
        ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size()) << what;
        if (!fresh.glyphs.empty()) {
            EXPECT_NEAR(kept.glyphs.back().x, fresh.glyphs.back().x, 1e-3f) << what;
        }
    };
    expectFresh("first layout");
    text->SetText("hello");
    expectFresh("string");
    // fontSize and alignment are plain fields, so no setter runs when they change. The kept layout
    // can only be found stale when it is asked for.
    text->fontSize = 30;
    expectFresh("font size");
    text->alignment = TextAnchor::UpperRight;
    expectFresh("alignment");
    // The box changes through the rect, without a call on the text itself.
    rect->SetSizeDelta({300, 100});
    expectFresh("box");
}

// A counter or label that outgrows its box shrinks to one whole line instead of wrapping mid-number
// and losing its last digits; one that fits keeps its size, and the shrinking stops at the minimum.
TEST(Text, BestFitShrinksToOneWholeLineDownToItsMinimum) {
    testing::UiScene ui;
    RectTransform* rect = ui.AddRect("Count", {0, 0}, {120, 80});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = 54;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 12;
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (const Case& c :
         {Case{"7", false}, Case{"+120100", true}, Case{"+9999999", true}, Case{"金币 Coins", true}}) {
        text->SetText(c.text);
        const float size = text->drawnFontSize();
        EXPECT_EQ(size < 54, c.shrinks) << c.text << " at " << size;
        const TextLayoutResult drawn = text->Layout();
        ASSERT_EQ(drawn.lineCount(), 1) << c.text;
        EXPECT_LE(drawn.width, 120.01f) << c.text;
        EXPECT_EQ(drawn.glyphs.size(), DecodeUtf8(c.text).size()) << c.text << ": every character drawn";
    }
    text->resizeTextMinSize = 40;
    text->SetText("+9999999");
    EXPECT_EQ(text->drawnFontSize(), 40);
    text->resizeTextForBestFit = false;
    EXPECT_EQ(text->drawnFontSize(), 54);
}

}  // namespace
}  // namespace engine::ui
