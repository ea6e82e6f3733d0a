/*
 * Hex and ToHex are inverses up to spacing and letter case: "0a0f" becomes two bytes and prints as
 * "0A 0F".
 */
#pragma once
// Test helpers: table bytes written as hexadecimal text ("0A 0F 08 01"), so cases read like the wire.
#include <cctype>
#include <cstdio>
#include <string>

// Expects only hex digits and whitespace, with digits in pairs; "3A" builds 3 * 16 + 10 = 58.
inline std::string Hex(const std::string& text) {
    std::string bytes;
    int nibbles = 0;
    unsigned value = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        value =
            value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        if (++nibbles == 2) {
            bytes.push_back(static_cast<char>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return bytes;
}

inline std::string ToHex(const std::string& bytes) {
    std::string text;
    char buf[4];
    // Unsigned, since a negative char would widen and print more than two digits.
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        text += buf;
    }
    if (!text.empty()) text.pop_back();
    return text;
}
