/*
 * Refuses font faces whose offsets or counts fail a set of checks made before the real rasterizer
 * sees them. Face looks up the tables, then checks character maps, glyph offsets, composite glyphs
 * and kerning in that order, stopping at the first failure with its reason in `why`. The order
 * matters: CompositesEnd works from the start array that GlyphStarts fills and has proved to be
 * ascending. The checks read the file through Reader, so they stay within the bytes whatever the
 * tables claim.
 */
#include "engine/ui/TrueTypeCheck.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

namespace {

// The offset counts from the start of the file's bytes, not from fontStart; `present` tells a
// missing table from one at offset 0.
struct Table {
    std::size_t offset = 0, length = 0;
    bool present = false;
};

// Big-endian view of bytes it does not own, so the data must outlive it.
class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    // Bytes past the end read as zero, as the caller's padding does.
    uint32_t U8(std::size_t at) const { return at < m_size ? m_data[at] : 0; }
    // Bytes 0x01 0x02 give 0x0102, which is 258.
    uint32_t U16(std::size_t at) const { return (U8(at) << 8) | U8(at + 1); }
    // The narrowing cast brings back the sign: 0xFFFF becomes -1, not 65535.
    int32_t S16(std::size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
    std::size_t size() const { return m_size; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

// Scans the 16-byte records of the table directory and takes the first whose tag matches. `tag`
// must have four characters.
Table Find(const Reader& r, std::size_t fontStart, const char* tag) {
    const uint32_t count = r.U16(fontStart + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t rec = fontStart + 12 + std::size_t{i} * 16;
        // Packs the tag in file byte order so one integer comparison does: "cmap" becomes
        // 0x636D6170. Going through uint8_t keeps a negative char from spreading its sign bits.
        const uint32_t want = (uint32_t(uint8_t(tag[0])) << 24) | (uint32_t(uint8_t(tag[1])) << 16) |
                              (uint32_t(uint8_t(tag[2])) << 8) | uint32_t(uint8_t(tag[3]));
        if (r.U32(rec) == want) return {r.U32(rec + 8), r.U32(rec + 12), true};
    }
    return {};
}

// Every cmap subtable stb_truetype may pick (it takes the last Unicode one) must be one it reads
// within bounds.
bool CharacterMaps(const Reader& r, const Table& cmap, std::string* why) {
    const uint32_t count = r.U16(cmap.offset + 2);
    bool any = false;
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t rec = cmap.offset + 4 + std::size_t{i} * 8;
        const uint32_t platform = r.U16(rec), encoding = r.U16(rec + 2);
        // Maps for other platforms are passed over, so damage in one of those does not fail the
        // face.
        if (!((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0)) continue;
        any = true;
        const std::size_t map = cmap.offset + r.U32(rec + 4);
        const uint32_t format = r.U16(map);
        // The length test is needed besides the format test: past the end the format reads as 0,
        // which is an accepted one.
        if (map + 4 > r.size() ||
            !(format == 0 || format == 4 || format == 6 || format == 12 || format == 13)) {
            *why = "unsupported or damaged character map";
            return false;
        }
        // These formats hold a 32-bit count of 12-byte groups after a 16-byte header, too many for
        // the padding to cover. 100 groups need 16 + 1200 = 1216 bytes from the start of the map.
        if ((format == 12 || format == 13) && map + 16 + std::size_t{r.U32(map + 12)} * 12 > r.size()) {
            *why = "the character map runs past the end of the file";
            return false;
        }
    }
    if (!any) *why = "no Unicode character map";
    return any;
}

// Glyph i lies at [start[i], start[i + 1]) of the glyf table.
bool GlyphStarts(const Reader& r, const Table& loca, const Table& glyf, uint32_t numGlyphs, bool longOffsets,
                 std::vector<std::size_t>& start, std::string* why) {
    const std::size_t entry = longOffsets ? 4 : 2;
    // One entry more than there are glyphs is needed, because the last glyph ends where the extra
    // entry points. A 1000-byte table of short entries serves at most 499 glyphs.
    if (loca.length / entry < std::size_t{numGlyphs} + 1) {
        *why = "the glyph index table is shorter than the glyph count";
        return false;
    }
    start.resize(std::size_t{numGlyphs} + 1);
    for (std::size_t i = 0; i <= numGlyphs; ++i) {
        const std::size_t at = loca.offset + i * entry;
        // Short entries store half the offset: 150 stands for byte 300.
        start[i] = longOffsets ? r.U32(at) : std::size_t{r.U16(at)} * 2;
        // Equal neighbours are fine and mean an empty glyph. A falling offset must be refused,
        // since CompositesEnd subtracts neighbours as unsigned values and the length would wrap.
        if (start[i] > glyf.length || (i > 0 && start[i] < start[i - 1])) {
            *why = "glyph " + std::to_string(i) + " lies outside the glyph table";
            return false;
        }
    }
    return true;
}

// Composite glyphs name other glyphs; the rasterizer follows them without a depth limit.
bool CompositesEnd(const Reader& r, const Table& glyf, const std::vector<std::size_t>& start,
                   std::string* why) {
    // The start array has one closing entry, so it must not be empty here; with no glyphs n is 0
    // and both loops do nothing.
    const std::size_t n = start.size() - 1;
    std::vector<std::vector<uint32_t>> parts(n);
    for (std::size_t g = 0; g < n; ++g) {
        const std::size_t begin = glyf.offset + start[g], end = glyf.offset + start[g + 1];
        // A negative contour count marks a composite glyph. Simple glyphs, and ones too short for
        // the 10-byte header, name no parts.
        if (end - begin < 10 || r.S16(begin) >= 0) continue;
        std::size_t p = begin + 10;
        for (bool more = true; more;) {
            // Flags and glyph index take four bytes, which must lie inside the glyph before they
            // are read.
            if (p + 4 > end) {
                *why = "composite glyph " + std::to_string(g) + " runs past its end";
                return false;
            }
            const uint32_t flags = r.U16(p), part = r.U16(p + 2);
            // The record's length depends on its flags: arguments take 4 or 2 bytes, then a scale
            // takes 2, 4, 8 or none. Flags 0x29 (1, 8 and 32) give 4 + 4 + 2 = 10 bytes with
            // another record after it.
            p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0);
            more = (flags & 32) != 0;
            // Indices outside the face are not followed, which keeps the lookups in `state` and
            // `parts` below in range.
            if (part < n) parts[g].push_back(part);
        }
        // The loop tests only the first four bytes of a record, so the arguments and scale of the
        // last one are tested here.
        if (p > end) {
            *why = "composite glyph " + std::to_string(g) + " runs past its end";
            return false;
        }
    }
    // Depth-first walk: 1 on the path, 2 done.
    constexpr int kMaxDepth = 16;
    std::vector<uint8_t> state(n, 0);
    struct Frame {
        std::size_t glyph, next;
    };
    for (std::size_t root = 0; root < n; ++root) {
        if (state[root] || parts[root].empty()) continue;
        // An explicit stack replaces recursion; each frame remembers which part of its glyph comes
        // next.
        std::vector<Frame> path{{root, 0}};
        state[root] = 1;
        while (!path.empty()) {
            Frame& f = path.back();
            if (f.next == parts[f.glyph].size()) {
                state[f.glyph] = 2;
                path.pop_back();
                continue;
            }
            // The index moves on before the push below, because growing `path` can move the frames
            // and leave `f` dangling.
            const uint32_t part = parts[f.glyph][f.next++];
            // A part still on the path is its own ancestor, as when A uses B and B uses A. With 16
            // frames on the path, one more part is refused.
            if (state[part] == 1 || path.size() >= kMaxDepth) {
                *why = "composite glyph " + std::to_string(root) + " refers to itself or nests too deep";
                return false;
            }
            // Parts already done are not walked again, so a component shared by many glyphs costs
            // one walk.
            if (state[part] == 0) {
                state[part] = 1;
                path.push_back({part, 0});
            }
        }
    }
    return true;
}

// Class-based pair kerning indexes class1 * class2Count records: that product must fit the table.
bool KerningFits(const Reader& r, const Table& gpos, std::string* why) {
    // Kerning is optional: a face without this table, or with a version other than 1.0, passes.
    if (!gpos.present || r.U16(gpos.offset) != 1 || r.U16(gpos.offset + 2) != 0) return true;
    const std::size_t lookupList = gpos.offset + r.U16(gpos.offset + 8);
    const uint32_t lookups = r.U16(lookupList);
    for (uint32_t i = 0; i < lookups; ++i) {
        const std::size_t lookup = lookupList + r.U16(lookupList + 2 + 2 * std::size_t{i});
        if (r.U16(lookup) != 2) continue;
        const uint32_t subtables = r.U16(lookup + 4);
        for (uint32_t s = 0; s < subtables; ++s) {
            const std::size_t table = lookup + r.U16(lookup + 6 + 2 * std::size_t{s});
            // Only the class-based format multiplies two counts; other formats are left alone.
            if (r.U16(table) != 2) continue;
            // Two bytes per class pair: 200 by 300 classes need 120000 bytes after the 16-byte
            // header. Widening the first factor keeps the product out of 32 bits, where large
            // counts would wrap.
            const std::size_t records = std::size_t{r.U16(table + 12)} * r.U16(table + 14) * 2;
            if (table + 16 + records > r.size()) {
                *why = "the kerning classes run past the end of the file";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool TrueTypeCheck::Face(const unsigned char* data, std::size_t size, std::size_t fontStart,
                         std::string* why) {
    const Reader r(data, size);
    const Table cmap = Find(r, fontStart, "cmap"), head = Find(r, fontStart, "head"),
                loca = Find(r, fontStart, "loca"), glyf = Find(r, fontStart, "glyf"),
                hhea = Find(r, fontStart, "hhea"), hmtx = Find(r, fontStart, "hmtx"),
                maxp = Find(r, fontStart, "maxp"), gpos = Find(r, fontStart, "GPOS");
    if (!cmap.present || !head.present || !hhea.present || !hmtx.present || !maxp.present) {
        *why = "a required table is missing";
        return false;
    }
    // Checked apart from the other tables so that a font with another kind of outline gets a
    // message that says so.
    if (!glyf.present || !loca.present) {
        *why = "only TrueType outlines are supported";
        return false;
    }
    const uint32_t unitsPerEm = r.U16(head.offset + 18);
    // The lower bound also keeps out zero, by which a pixels-per-em scale would divide.
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        *why = "units per em " + std::to_string(unitsPerEm) + " is outside 16..16384";
        return false;
    }
    if (!CharacterMaps(r, cmap, why)) return false;
    const uint32_t locFormat = r.U16(head.offset + 50);
    if (locFormat > 1) {
        *why = "unknown glyph index format";
        return false;
    }
    const bool longOffsets = locFormat == 1;
    std::vector<std::size_t> start;
    // GlyphStarts must run first: on an empty start array the glyph count in CompositesEnd would
    // wrap.
    return GlyphStarts(r, loca, glyf, r.U16(maxp.offset + 4), longOffsets, start, why) &&
           CompositesEnd(r, glyf, start, why) && KerningFits(r, gpos, why);
}

}  // namespace engine::ui
