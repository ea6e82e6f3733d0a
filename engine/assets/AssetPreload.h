#pragma once
// Loads, off the main thread, the assets a scene or template document names, so that building it on
// the main thread finds them in their shared caches instead of reading and parsing files mid-frame.
// Each asset kind whose load needs no GL registers a loader for its path suffix (meshes, images,
// templates, animators, timelines); SceneFile's source preloads every scene it is asked to load.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace engine::AssetPreload {

// Loads `path` through its kind's shared cache, on any thread; null when it fails or loads past a
// fault (the main thread then loads it again and reports what is wrong in the usual way).
using Loader = std::shared_ptr<void> (*)(const std::string& path);

// Puts a loaded asset on the device (main thread, a device live); null for kinds with nothing to upload.
using Uploader = void (*)(void* asset);

// Registers the loader of asset paths ending in `suffix` (".gltf"); from static initialisers.
void Register(const char* suffix, Loader load, Uploader upload = nullptr);

// An asset held by a preload, with its kind's upload.
struct Loaded {
    std::shared_ptr<void> asset;
    Uploader upload = nullptr;
};

// Every string in `doc` that is an asset path with a registered suffix, each loaded once; the
// documents of loaded templates are walked too. The result holds the assets alive.
std::vector<Loaded> LoadNamedIn(const Json& doc);

// Uploads from the front of `pending`, removing what it did, until `budgetMs` of wall time is
// spent; true once nothing is left.
bool UploadSome(std::vector<Loaded>& pending, double budgetMs);

}  // namespace engine::AssetPreload
