#pragma once
// Reads one named animation of a glTF 2.0 file as keyframe tracks on node paths, converted to the
// engine's left-handed axes. The animator imports them as the curves of a state ("clip" in an
// animator file), so a clip made with the model plays on the joints a SkinnedMeshRenderer binds.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace tinygltf {
class Model;
}

namespace engine::render {

struct GltfTrack {
    enum class Property { Position, Rotation, Scale };
    std::string path;  // node names from the file's top node down, "Hips/Spine"
    Property property = Property::Position;
    std::vector<float> times;     // seconds, ascending
    std::vector<Vector4> values;  // xyz, or a rotation as quaternion xyzw
};

struct GltfClip {
    std::string name;
    float length = 0;  // seconds: the last key's time
    std::vector<GltfTrack> tracks;
};

// False and a reason naming the animation when the file or the animation cannot be read. Step keys
// become pairs of linear keys; cubic spline keys are read as linear keys through their values; morph
// weight channels are left out.
bool ReadGltfClip(const std::string& fullPath, const std::string& animation, GltfClip& out,
                  std::string* error);

// One glTF file opened once for several of its animations: an animator's states often take their
// clips from the same model, whose file is costly to parse.
class GltfAnimationFile {
public:
    GltfAnimationFile();
    ~GltfAnimationFile();
    GltfAnimationFile(const GltfAnimationFile&) = delete;
    GltfAnimationFile& operator=(const GltfAnimationFile&) = delete;

    // False and a reason when the file cannot be read.
    bool Open(const std::string& fullPath, std::string* error);
    // As ReadGltfClip, from the opened file.
    bool ReadClip(const std::string& animation, GltfClip& out, std::string* error) const;

private:
    std::unique_ptr<tinygltf::Model> m_model;
};

}  // namespace engine::render
