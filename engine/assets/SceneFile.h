#pragma once
// Scene and template files: assets/scenes/NAME.scene.json and assets/prefabs/NAME.prefab.json.
//   {"objects": [{"name": "...", "active": true, "layer": 0 | "Player", "tag": "...",
//                 "position": [x,y,z], "rotation": [ex,ey,ez] | [x,y,z,w], "scale": [x,y,z],
//                 "components": [{"type": "Huewave.MainScript", "enabled": false, ...fields...}],
//                 "children": [...]}]}
// A component whose own fields are called "type" or "enabled" names its entry's keys "$type" and
// "$enabled" instead; the plain keys are then its fields. "enabled" applies to behaviours only.
// Object references are paths from the file's root objects ("Root/Child"); asset references are
// asset paths, loaded as the file is read through the asset's shared cache. Every error names the
// file and the object path; loading goes on past bad parts.
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class SceneFile {
public:
    // Parses a file (comments allowed); false with an error when unreadable or not JSON.
    static bool Parse(const std::string& path, Json& out, std::vector<AssetError>& errors);
    static bool ParseText(const std::string& text, const std::string& name, Json& out,
                          std::vector<AssetError>& errors);
    // Creates the document's objects into `scene` (or under `parent`), hooks held back; the caller
    // runs WorldInternal::FinishBuild on the result. References are resolved within the document.
    static std::vector<SceneObject*> Build(const Json& doc, const std::string& file, Scene* scene,
                                           Transform* parent, std::vector<AssetError>& errors);
    // Validates a file without touching the world: every error it would log when loaded.
    static std::vector<AssetError> Check(const std::string& path);
    // The same for a file's text; `name` stands for the file in the errors.
    static std::vector<AssetError> CheckText(const std::string& text, const std::string& name);
};

// Copies a scene object with its children and components (fields copied through reflection;
// references into the copied tree point at the copy; enabled flags and assets are kept, including
// those set in code: a renderer's mesh and materials, an image's sprite). A material the original
// made its own is the copy's shared material: the copy's material() makes the copy its own one.
// The copy is awake and active like the original.
SceneObject* Instantiate(SceneObject* original, Transform* parent = nullptr);
// Creates the objects of a template file ("prefabs/Coin.prefab.json"); returns its first root.
SceneObject* InstantiateTemplate(const std::string& assetPath, Transform* parent = nullptr);

}  // namespace engine
