#pragma once
// Common base of the player, bag and item save records; carries nothing.
class ObjBase {
public:
    bool operator==(const ObjBase&) const = default;
};
