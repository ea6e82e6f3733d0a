#pragma once
// Internal to the table codec: a read position over the bytes of one resource, bounded by the end of
// the message being read. The readers take every field through it; each read checks the bytes it
// needs against that bound once, inline, where the runtime's stream pays calls and buffer refills.
// It reads exactly as that stream does (same varint limits, same positions after a failure).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace table_wire {

class WireCursor {
public:
    // `offset`: the position of data[0] in the whole stream, for error texts.
    WireCursor(const std::uint8_t* data, std::size_t size, std::int64_t offset = 0)
        : m_p(data), m_end(data + size), m_begin(data), m_offset(offset) {}

    // Bytes read from the start of the stream.
    std::int64_t Position() const { return m_offset + (m_p - m_begin); }
    // Bytes left before the end of the current message.
    std::size_t Left() const { return static_cast<std::size_t>(m_end - m_p); }
    bool AtLimit() const { return m_p == m_end; }
    const std::uint8_t* Data() const { return m_p; }

    // A varint of at most ten bytes, its low 32 bits kept. False when it runs past the limit (the
    // cursor then stands at the limit) or is longer than ten bytes (the cursor does not move).
    [[gnu::always_inline]] bool ReadVarint32(std::uint32_t& out) {
        if (m_p < m_end && *m_p < 0x80) [[likely]] {
            out = *m_p++;
            return true;
        }
        if (m_end - m_p >= 10) [[likely]]
            return ReadVarintInRoom(out);
        return ReadVarintSlow(out);
    }
    // A whole varint of at most ten bytes, its value dropped; fails as ReadVarint32.
    bool SkipVarint() {
        std::uint32_t ignored = 0;
        return ReadVarint32(ignored);
    }

    bool ReadLittleEndian32(std::uint32_t& out) {
        if (Left() < 4) {
            m_p = m_end;
            return false;
        }
        out = static_cast<std::uint32_t>(m_p[0]) | static_cast<std::uint32_t>(m_p[1]) << 8 |
              static_cast<std::uint32_t>(m_p[2]) << 16 | static_cast<std::uint32_t>(m_p[3]) << 24;
        m_p += 4;
        return true;
    }
    // Moves on `count` bytes; false (the cursor at the limit) when fewer are left.
    bool Skip(std::size_t count) {
        if (Left() < count) {
            m_p = m_end;
            return false;
        }
        m_p += count;
        return true;
    }

    // Narrows the bound to the next `length` bytes (at most Left()); PopLimit(returned) widens it again.
    const std::uint8_t* PushLimit(std::size_t length) {
        const std::uint8_t* outer = m_end;
        m_end = m_p + length;
        return outer;
    }
    void PopLimit(const std::uint8_t* outer) { m_end = outer; }

    // Nesting left for groups skipped inside groups, as the runtime allows.
    int m_nGroupBudget = 100;

private:
    // A varint of two bytes or more with ten bytes of room: no bound check per byte. Each byte's
    // continuation bit is added with the byte and taken off again when another byte follows.
    [[gnu::always_inline]] bool ReadVarintInRoom(std::uint32_t& out) {
        const std::uint8_t* p = m_p;
        std::uint32_t b = p[1];
        std::uint32_t value = p[0] - 0x80u + (b << 7);
        if (b < 0x80) return Took(p + 2, value, out);
        value -= 0x80u << 7;
        b = p[2];
        value += b << 14;
        if (b < 0x80) return Took(p + 3, value, out);
        value -= 0x80u << 14;
        b = p[3];
        value += b << 21;
        if (b < 0x80) return Took(p + 4, value, out);
        value -= 0x80u << 21;
        b = p[4];
        value += b << 28;  // the continuation bit falls off the top
        if (b < 0x80) return Took(p + 5, value, out);
        // Bits above 32 are dropped, as a negative int32 written in ten bytes needs.
        for (int i = 5; i < 10; ++i) {
            if (p[i] < 0x80) return Took(p + i + 1, value, out);
        }
        return false;
    }
    bool Took(const std::uint8_t* next, std::uint32_t value, std::uint32_t& out) {
        m_p = next;
        out = value;
        return true;
    }
    // A varint that may run into the limit.
    [[gnu::noinline]] bool ReadVarintSlow(std::uint32_t& out) {
        const std::uint8_t* p = m_p;
        std::uint32_t value = 0;
        for (int i = 0; i < 10; ++i) {
            if (p == m_end) {
                m_p = m_end;
                return false;
            }
            const std::uint32_t b = *p++;
            if (i < 5) value |= (b & 0x7Fu) << (7 * i);
            if (b < 0x80) {
                m_p = p;
                out = value;
                return true;
            }
        }
        return false;
    }

    const std::uint8_t* m_p;
    const std::uint8_t* m_end;  // end of the current message
    const std::uint8_t* m_begin;
    std::int64_t m_offset;
};

}  // namespace table_wire
