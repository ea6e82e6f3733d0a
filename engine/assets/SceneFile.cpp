/*
 * Turns JSON documents of nested objects into live scene objects, or runs the same reading over
 * throwaway components just to collect errors. Parsed text goes to Builder, which walks the
 * objects recursively, queues reference fields and resolves them at the end, when the paths or
 * copies they point to are known. Copying a live object takes the same road: it is described as a
 * document, built, and its references are moved from originals to copies. The scene source adds
 * reading ahead of the build and holds the assets between scenes. Static objects install that
 * source and the reload checks at start-up.
 */
#include "engine/assets/SceneFile.h"

#include <chrono>

#include "engine/assets/AssetReloads.h"

#include <filesystem>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetPreload.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldInternal.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bounds the recursion between Objects and OneObject. Top-level objects have depth 0, so depth 64
// is still accepted and an object at depth 65 is reported and left out with its whole subtree.
constexpr int kMaxDepth = 64;
// Must name each fixed member that OneObject reads: a key handled there but absent here would be
// reported as unknown.
const std::vector<std::string> kObjectKeys = {"name",     "active", "layer",      "tag",     "position",
                                              "rotation", "scale",  "components", "children"};

// Special transforms keep their data directly on the object under a member of their own, so the
// registry's transform members count as known keys too.
bool IsObjectKey(const std::string& key) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end()) return true;
    const auto members = ComponentRegistry::TransformMembers();
    return std::find(members.begin(), members.end(), key) != members.end();
}

// Builds objects, or (world == false) only checks them with throwaway components.
class Builder {
public:
    // The error list is held by reference and must outlive the builder. The mode is fixed for the
    // builder's life: in check mode no scene object is created and the scene and parent may be
    // null.
    Builder(std::string file, std::vector<AssetError>& errors, bool world)
        : m_file(std::move(file)), m_errors(errors), m_world(world) {}

    // In document order with a parent ahead of its children, so the front entry of a single-root
    // document is its root. Each of these has had BeginBuild called on it, and the caller passes
    // the list to FinishBuild when the build is over.
    std::vector<SceneObject*> built;
    std::map<std::string, SceneObject*> byPath;  // "Root/Child" -> object (first of equal names)
    std::vector<std::string> paths;              // check mode: every path in the document
    // Filled while fields are read and worked off by ResolveRefs, since a field may name an object
    // that comes later in the document.
    std::vector<PendingRef> refs;
    std::vector<Object*> pointerTable;   // cloning: originals by $ptr index
    std::map<Object*, Object*> cloneOf;  // cloning: original -> copy
    std::vector<LiveAsset> liveAssets;   // cloning: the originals' assets by $asset index
    std::vector<std::pair<std::string, std::string>> templates;  // check mode: (object path, template)

    // The prefix is the parent's path without a leading slash, and empty at the top level. A list
    // of the wrong kind is reported and skipped, while the rest of the document is still read.
    void Objects(const Json& list, Scene* scene, Transform* parent, const std::string& prefix, int depth) {
        if (!list.is_array()) {
            Error(prefix.empty() ? "" : "/" + prefix,
                  prefix.empty() ? "\"objects\" must be an array" : "\"children\" must be an array");
            return;
        }
        for (const Json& o : list)
            OneObject(o, scene, parent, prefix, depth);
    }

    // Call once, after the last Objects call: before that a path or copy may not be known yet.
    // When copying, pointerTable and cloneOf must be filled first as well.
    void ResolveRefs() {
        for (PendingRef& r : refs) {
            Object* target = nullptr;
            if (r.pointer >= 0) {
                if (r.pointer >= static_cast<int>(pointerTable.size())) continue;
                Object* original = pointerTable[r.pointer];
                auto it = cloneOf.find(original);
                // A reference to something inside the copied tree moves to its copy, and one
                // pointing outside keeps its target. For example, a copied door whose field names
                // its own handle gets the new handle, while a field naming the player still names
                // the same player. A target that is no longer alive becomes null.
                target = it != cloneOf.end() ? it->second : original;
                if (!IsAlive(target)) target = nullptr;
                r.slot.assign(target);
                continue;
            }
            // In check mode the components that own these slots were destroyed when OneComponent
            // returned, so the slots must not be assigned. Only the path is looked up.
            if (!m_world) {
                if (std::find(paths.begin(), paths.end(), r.path) == paths.end())
                    Error(r.objectPath, r.where + ": no object at path '" + r.path + "' in this file");
                continue;
            }
            auto it = byPath.find(r.path);
            if (it == byPath.end()) {
                Error(r.objectPath, r.where + ": no object at path '" + r.path + "' in this file");
                continue;
            }
            SceneObject* o = it->second;
            bool ok = false;
            if (r.slot.wantsSceneObject) {
                ok = r.slot.assign(o);
            } else {
                // The field names an object but wants one of its components, so each component is
                // offered in order and the first one the slot accepts wins. With two of a fitting
                // type, the earlier one is taken.
                for (const auto& c : o->components())
                    if ((ok = r.slot.assign(c.get()))) break;
            }
            if (!ok)
                Error(r.objectPath,
                      r.where + ": object '" + r.path + "' has no component of the field's type");
        }
    }

    void Error(const std::string& path, const std::string& message) {
        m_errors.push_back({m_file, path, message});
    }

private:
    void OneObject(const Json& o, Scene* scene, Transform* parent, const std::string& prefix, int depth) {
        if (depth > kMaxDepth) {
            Error("/" + prefix, "objects nested deeper than " + std::to_string(kMaxDepth));
            return;
        }
        if (!o.is_object()) {
            Error(prefix.empty() ? "" : "/" + prefix, "an object entry must be a JSON object");
            return;
        }
        // An entry without a name is an error but is still read under this name, so that its other
        // faults show up in the same pass. The error path ends in "?": "/?" at the top level,
        // "/Root/?" below Root.
        std::string name = "GameObject";
        if (auto it = o.find("name"); it != o.end() && it->is_string())
            name = it->get<std::string>();
        else
            Error("/" + prefix + (prefix.empty() ? "" : "/") + "?", "object without a \"name\" text");
        const std::string path = prefix.empty() ? name : prefix + "/" + name;
        const std::string where = "/" + path;
        FieldContext ctx{m_file, where, &m_errors, &refs, &liveAssets, m_world ? nullptr : &templates};

        for (auto it = o.begin(); it != o.end(); ++it)
            if (!IsObjectKey(it.key())) Error(where, "unknown object member '" + it.key() + "'");

        // The transform's kind has to be known before the object exists, because CreateObject
        // takes the transform. If an entry holds several transform members, the first in the
        // registry's order is used.
        std::unique_ptr<Transform> transform;
        std::string transformMember;
        for (const std::string& m : ComponentRegistry::TransformMembers())
            if (o.contains(m)) {
                transform = ComponentRegistry::CreateTransform(m);
                transformMember = m;
                break;
            }

        SceneObject* obj = nullptr;
        Transform* t = nullptr;
        std::unique_ptr<Transform> checkTransform;
        if (m_world) {
            obj = World::Get().CreateObject(name, scene, std::move(transform));
            WorldInternal::BeginBuild(obj);
            built.push_back(obj);
            if (parent) obj->transform()->SetParent(parent, false);
            // emplace leaves an existing entry alone, so with two siblings called "Lamp" the path
            // leads to the first.
            byPath.emplace(path, obj);
            t = obj->transform();
        } else {
            paths.push_back(path);
            // Check mode still needs a transform, so that the pose and the transform's own fields
            // pass through the same reading code and give the same errors.
            checkTransform = transform ? std::move(transform) : std::make_unique<Transform>();
            t = checkTransform.get();
        }

        // Only these three keys are copied over, so the reader sees nothing foreign and needs no
        // ReportUnknown. The reader keeps a reference to the object it is given, so pose has to
        // outlive it.
        Json pose = Json::object();
        for (const char* key : {"position", "rotation", "scale"})
            if (o.contains(key)) pose[key] = o[key];
        Vector3 position(0), scale(1);
        Quaternion rotation(1, 0, 0, 0);
        {
            JsonFieldReader r(pose, ctx, "transform");
            r.Field("position", position);
            r.Field("rotation", rotation);
            r.Field("scale", scale);
        }
        // The pose is set after parenting, so these local values are what remains whatever
        // SetParent did. The transform's own fields are read after this and have the last word.
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        t->SetLocalScale(scale);
        if (!transformMember.empty()) {
            JsonFieldReader r(o[transformMember], ctx, transformMember);
            t->Reflect(r);
            r.ReportUnknown();
        }

        if (auto it = o.find("active"); it != o.end()) {
            if (!it->is_boolean())
                Error(where, "\"active\" must be true or false");
            else if (obj)
                obj->SetActive(it->get<bool>());
        }
        if (auto it = o.find("tag"); it != o.end()) {
            if (!it->is_string())
                Error(where, "\"tag\" must be a text");
            else if (obj)
                obj->SetTag(it->get<std::string>());
        }
        if (auto it = o.find("layer"); it != o.end()) {
            // -1 stands for "no usable layer": a value such as 2.5 or true matches neither branch
            // and ends in the error below, just like the integer 32.
            int layer = -1;
            if (it->is_number_integer())
                layer = it->get<int>();
            else if (it->is_string())
                layer = LayerMask::NameToLayer(it->get<std::string>());
            if (layer < 0 || layer > 31)
                Error(where, "\"layer\" must be a layer name or 0..31");
            else if (obj)
                obj->SetLayer(layer);
        }

        if (auto it = o.find("components"); it != o.end()) {
            if (!it->is_array())
                Error(where, "\"components\" must be an array");
            else
                for (const Json& c : *it)
                    OneComponent(c, obj, ctx);
        }
        // Children come last, so the parent already has its pose and components. In check mode t
        // is the throwaway transform, which the recursion passes on but never parents anything to.
        if (auto it = o.find("children"); it != o.end()) Objects(*it, scene, t, path, depth + 1);
    }

    // The entry's own keys: "type" and "enabled", or "$type" and "$enabled". When "$type" is there,
    // "type" is an authored field (and likewise for "enabled"), so any field name can be authored.
    void OneComponent(const Json& c, SceneObject* obj, const FieldContext& ctx) {
        const char* typeKey = c.is_object() && c.contains("$type") ? "$type" : "type";
        if (!c.is_object() || !c.contains(typeKey) || !c[typeKey].is_string()) {
            Error(ctx.objectPath, "a component needs a \"type\" text");
            return;
        }
        const std::string type = c[typeKey].get<std::string>();
        std::unique_ptr<engine::Component> comp = ComponentRegistry::Create(type);
        if (!comp) {
            Error(ctx.objectPath, "unknown component type '" + type + "'");
            return;
        }
        engine::Component* target = comp.get();
        const char* enabledKey = c.contains("$enabled") ? "$enabled" : "enabled";
        // Stays empty unless the entry gives a valid flag, so a component without one keeps the
        // state it was created with.
        std::optional<bool> enabled;
        if (auto it = c.find(enabledKey); it != c.end()) {
            if (!it->is_boolean())
                Error(ctx.objectPath, type + ": \"" + enabledKey + "\" must be true or false");
            else if (!dynamic_cast<Behaviour*>(target))
                Error(ctx.objectPath, type + ": has no enabled flag");
            else
                enabled = it->get<bool>();
        }
        // In check mode obj is null and comp keeps the component until this function ends. In
        // world mode the object takes it over here, before its fields are read, and target is used
        // for both from now on.
        if (obj) obj->AttachComponent(std::move(comp));
        if (enabled && obj) static_cast<Behaviour*>(target)->SetEnabled(*enabled);
        // The entry's own keys are removed from a copy, so that what remains is fields and
        // ReportUnknown does not complain about them. With {"$type": "Door", "type": "wood"} the
        // component is a Door and "type": "wood" is left for its field.
        Json fields = c;
        for (const char* key : {typeKey, enabledKey, "$type", "$enabled"})
            fields.erase(key);
        JsonFieldReader r(fields, ctx, type);
        target->Reflect(r);
        r.ReportUnknown();
    }

    std::string m_file;
    std::vector<AssetError>& m_errors;
    bool m_world;
};

// What a worker read of a scene ahead of its build: the parsed file and the assets it names.
struct ScenePrefetch {
    Json doc;
    bool parsed = false;
    std::vector<AssetError> errors;
    std::vector<AssetPreload::Loaded> assets;
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// The browser build has no threads: the read runs on the main thread when the load first polls it.
constexpr std::launch kReadPolicy = std::launch::deferred;
#else
// The future of an async read blocks in its destructor until the read ends. Code that lets go of
// such a future must therefore first know that it is finished, or accept the wait.
constexpr std::launch kReadPolicy = std::launch::async;
#endif

// For each scene name the order is Prefetch, any number of PollPrefetch calls, FinishPrefetch,
// then Build, which consumes the result; DropPrefetch abandons it instead. Build also works with
// no prefetch and then reads the file itself. The maps are touched only by these methods, not by
// the worker.
class FileSceneSource : public SceneSource {
public:
    ~FileSceneSource() override { Forget(); }

    bool Exists(const std::string& name) const override {
        std::error_code ec;
        return SceneManager::IsPlainSceneName(name) && fs::is_regular_file(PathOf(name), ec);
    }
    std::string PathOf(const std::string& name) const override {
        return AssetPaths::Resolve("scenes/" + name + ".scene.json");
    }

    void Prefetch(const std::string& name) override {
        SweepDropped();
        // A second request for a name already being read, or read and not yet built, joins the
        // first one.
        if (m_reading.count(name)) return;
        Reading& r = m_reading[name];
        const std::string path = PathOf(name);
        // The path is resolved beforehand and captured by value, and the task does not capture
        // this, so the worker shares no state with the source.
        r.result = std::async(kReadPolicy, [path] {
            auto p = std::make_shared<ScenePrefetch>();
            p->parsed = SceneFile::Parse(path, p->doc, p->errors);
            if (p->parsed) p->assets = AssetPreload::LoadNamedIn(p->doc);
            return p;
        });
    }

    void PollPrefetch(const std::string& name) override {
        auto it = m_reading.find(name);
        if (it == m_reading.end()) return;
        Reading& r = it->second;
        // A future gives its result only once, so done marks that get has been called, and result
        // must not be waited on after that. A deferred future reports "deferred" rather than
        // "timeout", so it passes the test below and get runs the read.
        if (!r.done) {
            // A deferred read (no threads) runs here, in the frame that first asks for it.
            if (r.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
            r.done = r.result.get();
            r.uploads = r.done->assets;
        }
        // What the worker read goes to the device a slice a frame, while the loading screen moves.
        AssetPreload::UploadSome(r.uploads, kUploadBudget);
    }

    void FinishPrefetch(const std::string& name) override {
        auto it = m_reading.find(name);
        if (it == m_reading.end()) return;
        Reading& r = it->second;
        if (!r.done) {
            r.done = r.result.get();
            r.uploads = r.done->assets;
        }
        // With an infinite budget no time limit applies, unlike the slices of PollPrefetch. The
        // get above blocks until the worker is through.
        AssetPreload::UploadSome(r.uploads, std::numeric_limits<double>::infinity());
    }

    void DropPrefetch(const std::string& name) override {
        auto it = m_reading.find(name);
        if (it == m_reading.end()) return;
        // A read still running ends on its own: waiting for it here would stall the frame.
        if (it->second.result.valid()) m_dropped.push_back(std::move(it->second.result));
        m_reading.erase(it);
        SweepDropped();
    }

    // Only a file that cannot be read or parsed makes this return false. Errors inside the
    // document are logged and the scene is still built from what could be used.
    bool Build(const std::string& name, Scene& scene) override {
        std::vector<AssetError> errors;
        Json doc;
        const std::string path = PathOf(name);
        std::shared_ptr<ScenePrefetch> read = Take(name);
        if (read) {
            errors = std::move(read->errors);
            if (!read->parsed) {
                LogAssetErrors(errors);
                return false;
            }
            doc = std::move(read->doc);
        } else if (!SceneFile::Parse(path, doc, errors)) {
            LogAssetErrors(errors);
            return false;
        }
        std::vector<SceneObject*> built = SceneFile::Build(doc, path, &scene, nullptr, errors);
        LogAssetErrors(errors);
        WorldInternal::FinishBuild(built);
        // The parsed file goes now; the assets stay held with the scene, so that a change that
        // unloads it and loads a scene sharing them does not free and read them again between.
        if (read) m_held[name] = std::move(read->assets);
        return true;
    }

    // Moves the scene's assets from m_held to m_lingering instead of freeing them. If Level1 and
    // Level2 share a wall texture, it stays in memory while Level1 goes and Level2 is built, until
    // LoadsSettled lets go of Level1's hold.
    void Unloaded(const std::string& name) override {
        auto it = m_held.find(name);
        if (it == m_held.end()) return;
        for (auto& a : it->second)
            m_lingering.push_back(std::move(a));
        m_held.erase(it);
    }
    // Assets only the unloaded scenes used are freed once the scenes that replace them are built.
    void LoadsSettled() override { m_lingering.clear(); }

    void WaitForReads() override {
        // A deferred read (no threads) has not started and never runs unless asked for.
        const auto wait = [](std::future<std::shared_ptr<ScenePrefetch>>& f) {
            if (f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) f.wait();
        };
        for (auto& [name, r] : m_reading)
            wait(r.result);
        for (auto& f : m_dropped)
            wait(f);
    }

    void Forget() override {
        WaitForReads();
        m_reading.clear();
        m_dropped.clear();
        m_held.clear();
        m_lingering.clear();
    }

private:
    struct Reading {
        std::future<std::shared_ptr<ScenePrefetch>> result;
        std::shared_ptr<ScenePrefetch> done;
        // A copy of the asset list, so that uploading can work on it while done->assets stays
        // whole for Build to keep.
        std::vector<AssetPreload::Loaded> uploads;  // read, not yet on the device
    };
    // Main-thread milliseconds a frame may spend on uploads while a load reads.
    static constexpr double kUploadBudget = 4.0;

    // The prefetch of `name`, waited for when it still reads; null when there is none.
    std::shared_ptr<ScenePrefetch> Take(const std::string& name) {
        auto it = m_reading.find(name);
        if (it == m_reading.end()) return nullptr;
        // If a poll has already fetched the result the future is empty, and done must be used.
        // Otherwise get waits for the read, or runs it here when it is deferred.
        std::shared_ptr<ScenePrefetch> p = it->second.done ? it->second.done : it->second.result.get();
        m_reading.erase(it);
        return p;
    }

    // Dropped reads that may still run; a deferred one (no threads) never will.
    void SweepDropped() {
        // Ready futures can be erased without blocking. Those still running stay until a later
        // sweep, which happens at the next Prefetch or DropPrefetch.
        std::erase_if(m_dropped, [](const std::future<std::shared_ptr<ScenePrefetch>>& f) {
            return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
        });
    }

    std::map<std::string, Reading> m_reading;
    std::vector<std::future<std::shared_ptr<ScenePrefetch>>> m_dropped;
    std::map<std::string, std::vector<AssetPreload::Loaded>> m_held;
    std::vector<AssetPreload::Loaded> m_lingering;
};

// Its constructor runs during static initialisation, so the scene manager gets this source without
// anyone calling for it.
struct SourceInstaller {
    SourceInstaller() { SceneManager::SetSource(std::make_shared<FileSceneSource>()); }
} s_installSource;

}  // namespace

bool SceneFile::Parse(const std::string& path, Json& out, std::vector<AssetError>& errors) {
    std::string text, why;
    if (!AssetFile::Read(path, text, why)) {
        errors.push_back({path, "", "cannot open the file: " + why});
        return false;
    }
    return ParseText(text, path, out, errors);
}

bool SceneFile::ParseText(const std::string& text, const std::string& name, Json& out,
                          std::vector<AssetError>& errors) {
    try {
        // The last two arguments turn on exceptions, which the catch below turns into an error
        // entry, and let the parser skip comments, so authored files may contain them.
        out = Json::parse(text, nullptr, true, true);
    } catch (const std::exception& e) {
        errors.push_back({name, "", std::string("not valid JSON: ") + e.what()});
        return false;
    }
    if (!out.is_object()) {
        errors.push_back({name, "", "the file must hold a JSON object with \"objects\""});
        return false;
    }
    return true;
}

// Leaves the final step to the caller: the returned objects have been begun but not finished, and
// must go through FinishBuild. An unknown top-level member is reported but does not stop the
// build.
std::vector<SceneObject*> SceneFile::Build(const Json& doc, const std::string& file, Scene* scene,
                                           Transform* parent, std::vector<AssetError>& errors) {
    Builder b(file, errors, true);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") b.Error("", "unknown member '" + it.key() + "'");
    if (auto it = doc.find("objects"); it != doc.end())
        b.Objects(*it, scene, parent, "", 0);
    else
        b.Error("", "missing \"objects\"");
    b.ResolveRefs();
    return b.built;
}

namespace {

// A changed scene or template is checked here; the level is played again to take it in.
bool CheckChanged(const std::string& assetPath, std::vector<std::string>& errors) {
    for (AssetError e : SceneFile::Check(AssetPaths::Resolve(assetPath))) {
        if (e.file == AssetPaths::Resolve(assetPath)) e.file = assetPath;  // as the designer names it
        errors.push_back(e.Text());
    }
    return errors.empty();
}

// The variable exists so that its initialiser runs at start-up and registers both kinds. Scenes
// and templates can share one check because they share the document format.
const bool s_reloaders = [] {
    AssetReloads::Register({"scene", {".scene.json"}, false, &CheckChanged});
    AssetReloads::Register({"template", {".prefab.json"}, false, &CheckChanged});
    return true;
}();

}  // namespace

// An empty result means no errors were found. A file that cannot be read gives exactly one.
std::vector<AssetError> SceneFile::Check(const std::string& path) {
    std::string text, why;
    if (!AssetFile::Read(path, text, why)) return {{path, "", "cannot open the file: " + why}};
    return CheckText(text, path);
}

namespace {

using NamedTemplates = std::vector<std::pair<std::string, std::string>>;

// Checks a document's objects into `errors`; the template files its fields name go to `named`.
void CheckDocument(const Json& doc, const std::string& path, std::vector<AssetError>& errors,
                   NamedTemplates* named) {
    Builder b(path, errors, false);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") b.Error("", "unknown member '" + it.key() + "'");
    if (auto it = doc.find("objects"); it != doc.end())
        b.Objects(*it, nullptr, nullptr, "", 0);
    else
        b.Error("", "missing \"objects\"");
    b.ResolveRefs();
    if (named) *named = std::move(b.templates);
}

// Makes different spellings of one file compare equal, such as "a/../b" and "b", which cycle
// detection relies on. weakly_canonical also accepts a path whose last parts do not exist; if it
// fails, the path is used as given.
std::string FileIdentity(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

// Follows the templates a file names, and those they name in turn, as making them would: a file
// reached again inside itself, or a chain deeper than the cap, is an error at the object whose
// field starts it. `making` holds the files of `chain` by identity; each file is followed once.
void FollowTemplates(const NamedTemplates& named, const std::string& file, const std::string& objectPath,
                     std::vector<std::string>& making, std::vector<std::string>& chain,
                     std::set<std::string>& followed, std::vector<AssetError>& errors) {
    for (const auto& [where, asset] : named) {
        // At the first level the error belongs to the object whose field names the template.
        // Deeper down that object's path is carried along, because an inner object's path would
        // mean nothing in the checked file.
        const std::string& at = objectPath.empty() ? where : objectPath;
        const std::string id = FileIdentity(AssetPaths::Resolve(asset));
        chain.push_back(asset);
        // Tested before the followed set, or a file reached again inside itself would be passed
        // over as already done. If A names B and B names A, making holds A and B when A turns up
        // again, and the message shows the chain A, B, A.
        const bool cycle = std::find(making.begin(), making.end(), id) != making.end();
        if (cycle) {
            // The chain starts with the checked file, which therefore counts towards the cap: with
            // a cap of N, the file and N - 1 templates below it are accepted.
            errors.push_back({file, at, "template made inside itself: " + TemplateFile::ChainText(chain)});
        } else if (chain.size() > static_cast<size_t>(TemplateFile::kMaxNesting)) {
            errors.push_back({file, at,
                              "templates nested deeper than " + std::to_string(TemplateFile::kMaxNesting) +
                                  ": " + TemplateFile::ChainText(chain)});
        } else if (followed.insert(id).second) {
            std::string error;
            if (std::shared_ptr<const TemplateFile> tpl = TemplateFile::Load(asset, &error)) {
                std::vector<AssetError> ignored;  // the template's own faults are its own file's check
                NamedTemplates inner;
                CheckDocument(tpl->document, AssetPaths::Resolve(asset), ignored, &inner);
                // making and chain hold only the current branch, so each push is undone on the way
                // back. Two fields naming the same template side by side are then no cycle.
                making.push_back(id);
                FollowTemplates(inner, file, at, making, chain, followed, errors);
                making.pop_back();
            }
        }
        chain.pop_back();
    }
}

}  // namespace

std::vector<AssetError> SceneFile::CheckText(const std::string& text, const std::string& path) {
    std::vector<AssetError> errors;
    Json doc;
    if (!ParseText(text, path, doc, errors)) return errors;
    NamedTemplates named;
    CheckDocument(doc, path, errors, &named);
    // A template file checked on its own starts its chain: a row template naming itself is a cycle.
    std::vector<std::string> making{FileIdentity(path)};
    std::vector<std::string> chain{path};
    std::set<std::string> followed;
    FollowTemplates(named, path, "", making, chain, followed, errors);
    return errors;
}

namespace {

// One object of a copy in document form, with the originals of its references in `pointers`.
Json Describe(SceneObject* o, std::vector<Object*>& pointers, std::vector<LiveAsset>& assets,
              std::vector<SceneObject*>& order) {
    order.push_back(o);
    Json j = Json::object();
    j["name"] = o->name();
    j["active"] = o->activeSelf();
    j["layer"] = o->layer();
    j["tag"] = o->tag();
    Transform* t = o->transform();
    j["position"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z};
    const Quaternion& q = t->localRotation();
    j["rotation"] = {q.x, q.y, q.z, q.w};
    j["scale"] = {t->localScale().x, t->localScale().y, t->localScale().z};
    const std::string transformType = t->TypeName();
    if (transformType != "Transform") {
        Json rect = Json::object();
        JsonFieldWriter w(rect, pointers, &assets);
        t->Reflect(w);
        // Stored under the first transform member, which is also the first one OneObject looks for
        // when it picks the transform to create.
        for (const std::string& m : ComponentRegistry::TransformMembers()) {
            j[m] = rect;
            break;
        }
    }
    Json comps = Json::array();
    for (const auto& c : o->components()) {
        // The transform is already written as the pose and its own member; listing it here would
        // make the builder create it a second time as a component.
        if (c.get() == t) continue;
        const std::string type = c->TypeName();
        if (!ComponentRegistry::Has(type)) {
            Debug::LogWarning("Instantiate: component '" + type + "' on '" + o->name() +
                              "' is not registered and is not copied");
            continue;
        }
        Json cj = Json::object();
        // The "$" forms keep the entry's own keys apart from the fields that Reflect writes into
        // the same object, which may themselves be called "type" or "enabled".
        cj["$type"] = type;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) cj["$enabled"] = b->enabled();
        JsonFieldWriter w(cj, pointers, &assets);
        c->Reflect(w);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : t->children())
        children.push_back(Describe(child->gameObject(), pointers, assets, order));
    j["children"] = std::move(children);
    return j;
}

// Pairs the object, its components and its children, since a reference may aim at an object or at
// a component. Anything without a pair is treated by ResolveRefs as lying outside the copy.
void MapClones(SceneObject* original, SceneObject* copy, std::map<Object*, Object*>& cloneOf) {
    cloneOf[original] = copy;
    const auto& oc = original->components();
    const auto& cc = copy->components();
    // Components line up by type, in order: the copy was built from the original's list.
    size_t k = 0;
    for (const auto& c : oc) {
        while (k < cc.size() && cc[k]->TypeName() != c->TypeName())
            ++k;
        if (k < cc.size()) cloneOf[c.get()] = cc[k++].get();
    }
    const auto& ochildren = original->transform()->children();
    const auto& cchildren = copy->transform()->children();
    // Children pair up by index because Describe writes them in order and the builder creates them
    // in order. The loop ends with the shorter list: an original copied under itself now has one
    // child more than its copy.
    for (size_t i = 0; i < ochildren.size() && i < cchildren.size(); ++i)
        MapClones(ochildren[i]->gameObject(), cchildren[i]->gameObject(), cloneOf);
}

}  // namespace

SceneObject* Instantiate(SceneObject* original, Transform* parent) {
    if (!IsAlive(original)) return nullptr;
    std::vector<Object*> pointers;
    std::vector<LiveAsset> assets;
    std::vector<SceneObject*> order;
    Json doc = Json::object();
    doc["objects"] = Json::array({Describe(original, pointers, assets, order)});
    std::vector<AssetError> errors;
    Builder b("Instantiate(" + original->name() + ")", errors, true);
    // Must be in place before Objects runs, because asset fields are looked up by index while they
    // are read. The pointer table is needed only by ResolveRefs and can follow later.
    b.liveAssets = std::move(assets);
    // A copy under a parent belongs to the parent's scene, and one without a parent goes to the
    // active scene.
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    b.Objects(doc["objects"], scene, parent, "", 0);
    if (b.built.empty()) return nullptr;
    b.pointerTable = pointers;
    // Both trees must be complete here, and the map must be filled before ResolveRefs, or
    // references within the tree would stay on the originals.
    MapClones(original, b.built.front(), b.cloneOf);
    b.ResolveRefs();
    LogAssetErrors(errors);
    WorldInternal::FinishBuild(b.built);
    return b.built.front();
}

// Returns null after logging when the template cannot be loaded, so callers must be ready for
// that. The shared pointer keeps the file alive for the length of the call.
SceneObject* InstantiateTemplate(const std::string& assetPath, Transform* parent) {
    std::string error;
    std::shared_ptr<const TemplateFile> file = TemplateFile::Load(assetPath, &error);
    if (!file) {
        Debug::LogError("InstantiateTemplate: " + error);
        return nullptr;
    }
    return file->Instantiate(parent);
}

}  // namespace engine
