/*
 * Maps layer names to indices and back through one table of 32 strings, where an empty string
 * marks an unnamed layer.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Cloth";
        n[10] = "Road";
        n[11] = "Item";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots are empty strings, so without this check an empty name would match layer 3,
    // the first gap in the defaults.
    if (name.empty()) return -1;
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < 32; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) return false;
    Names()[layer] = name;
    return true;
}

}  // namespace engine
