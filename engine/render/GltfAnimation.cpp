/*
 * Turns one named glTF animation into keyframe tracks meant for linear playback. Open parses the
 * file and keeps the model; ReadClip then looks up the animation and hands each channel to
 * ReadChannel, which checks the sampler, names the target by its node path, converts the values to
 * engine axes and appends a track. ReadClip needs a successful Open first. Error pointers must not
 * be null, since failures write straight through them.
 */
#include "engine/render/GltfAnimation.h"

#include <tiny_gltf.h>

#include "engine/render/GltfAccessor.h"
#include "engine/render/GltfFile.h"

namespace engine::render {

namespace {

// glTF stores only child links, so this inverts them into a parent table and then climbs from the
// node to its root, putting each name in front. An unnamed node 4 appears as "node4". The index
// must be valid; ReadChannel checks it first.
std::string NodePath(const tinygltf::Model& model, int node) {
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int c : model.nodes[i].children)
            if (c >= 0 && static_cast<size_t>(c) < parent.size())
                parent[static_cast<size_t>(c)] = static_cast<int>(i);
    std::string path;
    // The guard limits the climb to one step more than there are nodes, so a file whose child
    // links form a loop still ends.
    for (int n = node, guard = 0; n >= 0 && guard <= static_cast<int>(parent.size());
         n = parent[static_cast<size_t>(n)], ++guard) {
        const std::string& name = model.nodes[static_cast<size_t>(n)].name;
        const std::string part = name.empty() ? "node" + std::to_string(n) : name;
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// A glTF value in the engine's axes: positions mirror x; rotations keep x and turn y and z round.
Vector4 ToEngine(GltfTrack::Property p, const Vector4& v) {
    // Mirroring x reverses turns about y and z but not about x, and leaves scale alone: position
    // (1, 2, 3) becomes (-1, 2, 3), and quaternion (0, 0.6, 0, 0.8) becomes (0, -0.6, 0, 0.8).
    switch (p) {
        case GltfTrack::Property::Position:
            return {-v.x, v.y, v.z, 0};
        case GltfTrack::Property::Rotation:
            return {v.x, -v.y, -v.z, v.w};
        case GltfTrack::Property::Scale:
            break;
    }
    return {v.x, v.y, v.z, 0};
}

// Appends at most one track and raises out.length to that track's last key. True with nothing
// added means the channel was skipped, either for its target kind or for having no keys.
bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& anim,
                 const tinygltf::AnimationChannel& ch, GltfClip& out, std::string* error) {
    GltfTrack track;
    int width = 3;
    if (ch.target_path == "translation") {
        track.property = GltfTrack::Property::Position;
    } else if (ch.target_path == "rotation") {
        track.property = GltfTrack::Property::Rotation;
        width = 4;
    } else if (ch.target_path == "scale") {
        track.property = GltfTrack::Property::Scale;
    } else {
        return true;  // morph weights are played by blend-shape players, not the animator
    }
    if (ch.target_node < 0 || ch.target_node >= static_cast<int>(model.nodes.size())) {
        *error = "a channel targets no node";
        return false;
    }
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) {
        *error = "a channel names a missing sampler";
        return false;
    }
    const tinygltf::AnimationSampler& sampler = anim.samplers[static_cast<size_t>(ch.sampler)];
    AccessorView input(model, sampler.input, error);
    if (!input.ok()) return false;
    AccessorView output(model, sampler.output, error);
    if (!output.ok()) return false;
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    // A cubic spline key holds an in-tangent, a value and an out-tangent, so the value of key k
    // sits at 3k + 1: key 2 reads element 7.
    const size_t perKey = cubic ? 3 : 1;
    if (input.components() != 1 || output.components() != width || output.count() != input.count() * perKey) {
        *error = "a sampler's keys and values do not match";
        return false;
    }
    track.path = NodePath(model, ch.target_node);
    float last = -1;
    for (size_t k = 0; k < input.count(); ++k) {
        const float t = input.Get(k, 0);
        // The negated test also refuses NaN. Equal times pass, and starting last at -1 lets the
        // first key be at 0.
        if (!(t >= 0) || t < last) {
            *error = "key times must be ascending seconds, 0 or more";
            return false;
        }
        Vector4 v(0);
        for (int c = 0; c < width; ++c)
            v[c] = output.Get(k * perKey + (cubic ? 1 : 0), c);
        v = ToEngine(track.property, v);
        // Keys A at 0 s and B at 1 s become A at 0, A at 0.9999 and B at 1, so linear playback
        // shows a jump. The max keeps the added key from landing before the previous one when two
        // keys are under 0.0001 s apart.
        if (sampler.interpolation == "STEP" && !track.values.empty() && t > last) {
            // Holds the previous value until just before this key.
            track.times.push_back(std::max(last, t - 1e-4f));
            track.values.push_back(track.values.back());
        }
        track.times.push_back(t);
        track.values.push_back(v);
        last = t;
    }
    if (track.times.empty()) return true;
    out.length = std::max(out.length, track.times.back());
    out.tracks.push_back(std::move(track));
    return true;
}

}  // namespace

// Defined here, where tinygltf::Model is complete, because the unique_ptr member cannot delete the
// type the header only forward-declares.
GltfAnimationFile::GltfAnimationFile() = default;
GltfAnimationFile::~GltfAnimationFile() = default;

bool GltfAnimationFile::Open(const std::string& fullPath, std::string* error) {
    // Parsed into a local first, so a failed Open keeps any model opened earlier.
    auto model = std::make_unique<tinygltf::Model>();
    if (!LoadGltfFile(fullPath, *model, error)) return false;
    m_model = std::move(model);
    return true;
}

bool GltfAnimationFile::ReadClip(const std::string& animation, GltfClip& out, std::string* error) const {
    if (!m_model) {
        *error = "the file is not open";
        return false;
    }
    const tinygltf::Model& model = *m_model;
    const tinygltf::Animation* anim = nullptr;
    // There is no early exit, so the last of several animations with the same name wins.
    for (const auto& a : model.animations)
        if (a.name == animation) anim = &a;
    if (!anim) {
        std::string names;
        for (const auto& a : model.animations)
            names += (names.empty() ? "" : ", ") + a.name;
        *error = "no animation '" + animation + "' (the file has: " + (names.empty() ? "none" : names) + ")";
        return false;
    }
    // An unknown animation leaves out untouched; from here on a failing channel leaves it partly
    // filled.
    out = GltfClip{};
    out.name = animation;
    for (const auto& ch : anim->channels) {
        std::string why;
        if (!ReadChannel(model, *anim, ch, out, &why)) {
            *error = "animation '" + animation + "': " + why;
            return false;
        }
    }
    return true;
}

bool ReadGltfClip(const std::string& fullPath, const std::string& animation, GltfClip& out,
                  std::string* error) {
    GltfAnimationFile file;
    return file.Open(fullPath, error) && file.ReadClip(animation, out, error);
}

}  // namespace engine::render
