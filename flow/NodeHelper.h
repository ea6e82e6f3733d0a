#pragma once
// Finds a scene node by a slash-separated path of direct child names (the debug panel finds its
// buttons with it).
#include <string>

namespace engine {
class Transform;
}

namespace MoxUtils {

class NodeHelper {
public:
    // Absent as soon as one segment has no direct child of that name.
    static engine::Transform* GetNodeByPath(engine::Transform* parent, const std::string& path);
};

}  // namespace MoxUtils
