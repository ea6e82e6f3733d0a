#pragma once
// Common base of every message the table codec reads and writes (tables, rows, key/row pairs). It
// carries the dynamic type the codec checks before writing, and lets Deserialize hand any of them back.

class TableMessage {
public:
    virtual ~TableMessage() = default;
    // Holds no fields; exists so that every message type can default its own comparison.
    bool operator==(const TableMessage&) const = default;

protected:
    TableMessage() = default;
    TableMessage(const TableMessage&) = default;
    TableMessage& operator=(const TableMessage&) = default;
};
