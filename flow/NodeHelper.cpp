/*
 * Walks down one level per path segment, taking the first direct child with that name: "a/b" finds
 * a under the parent, then b under a.
 */
#include "flow/NodeHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace MoxUtils {

engine::Transform* NodeHelper::GetNodeByPath(engine::Transform* parent, const std::string& path) {
    engine::Transform* node = parent;
    size_t begin = 0;
    while (node) {
        size_t end = path.find('/', begin);
        std::string segment = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        engine::Transform* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (node->GetChild(i)->gameObject()->name() == segment) next = node->GetChild(i);
        node = next;
        if (end == std::string::npos) break;
        // After a trailing slash this equals the path length, which substr accepts.
        begin = end + 1;
    }
    return node;
}

}  // namespace MoxUtils
