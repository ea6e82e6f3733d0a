/*
 * Keeps one process-wide list of reloaders and picks the one whose suffix fits an asset path most
 * closely.
 */
#include "engine/assets/AssetReloads.h"

namespace engine {

namespace {
std::vector<AssetReloader>& List() {
    // Built on the first call, so Register also works during static initialisation.
    static std::vector<AssetReloader> list;
    return list;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void AssetReloads::Register(AssetReloader reloader) {
    List().push_back(std::move(reloader));
}

const AssetReloader* AssetReloads::For(const std::string& assetPath) {
    const AssetReloader* best = nullptr;
    size_t bestLength = 0;
    for (const AssetReloader& r : List())
        for (const std::string& suffix : r.suffixes)
            if (EndsWith(assetPath, suffix) && suffix.size() > bestLength) {
                // The pointer goes into the vector, so a later Register can invalidate it.
                best = &r;
                bestLength = suffix.size();
            }
    return best;
}

}  // namespace engine
