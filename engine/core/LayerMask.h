#pragma once
// Named layers (0..31) shared by rendering and physics; masks are bit sets of layers.
#include <string>

namespace engine {

class LayerMask {
public:
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name) {
        const int l = NameToLayer(name);
        return l < 0 ? 0 : (1 << l);
    }
    // Names a free layer (tests, tools); false when the index is out of range.
    static bool SetLayerName(int layer, const std::string& name);
    static constexpr int Everything = ~0;
};

}  // namespace engine
