#pragma once
// Reads and writes reflected fields as JSON: the member format of scene files and templates.
// Errors name the file, the object path and the field.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct AssetError {
    std::string file;
    std::string objectPath;  // "/Root/Child", empty for file-level errors
    std::string message;
    std::string Text() const;
};

// An asset in hand while an object is copied: written as {"$asset": i} into the copy's document.
struct LiveAsset {
    std::shared_ptr<void> asset;
    std::type_index type = typeid(void);
};

// A reference field waiting for its target: a path within the document, or a pointer table index.
struct PendingRef {
    ObjectSlot slot;
    std::string path;
    int pointer = -1;
    std::string where;  // "Type.field" for messages
    std::string objectPath;
};

struct FieldContext {
    std::string file;
    std::string objectPath;
    std::vector<AssetError>* errors = nullptr;
    std::vector<PendingRef>* refs = nullptr;
    const std::vector<LiveAsset>* liveAssets = nullptr;  // copying: the originals' assets by index
    // checking: the template files the fields name, as (object path, asset path)
    std::vector<std::pair<std::string, std::string>>* templates = nullptr;
    void Error(const std::string& message) const;
};

// Fills reflected fields from a JSON object; unknown members are errors.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, FieldContext ctx, std::string owner);
    // Reports members that no field consumed (except those in `ignore`).
    void ReportUnknown(const std::vector<std::string>& ignore = {});

    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vector2& v) override;
    void Field(const char* name, Vector3& v) override;
    void Field(const char* name, Vector4& v) override;
    void Field(const char* name, Quaternion& v) override;
    void Field(const char* name, Color& v) override;
    void ObjectField(const char* name, ObjectSlot& slot) override;
    void ListField(const char* name, ListSlot& slot) override;
    void StructField(const char* name, const std::function<void(FieldVisitor&)>& reflect) override;
    void AssetField(const char* name, AssetSlot& slot) override;
    using FieldVisitor::Field;

private:
    const Json* Take(const char* name);
    void Bad(const char* name, const std::string& expected);
    bool Floats(const char* name, const Json& j, float* out, size_t n);

    const Json& m_object;
    FieldContext m_ctx;
    std::string m_owner;
    std::vector<std::string> m_seen;
};

// Writes reflected fields to JSON; references become {"$ptr": i} into `pointers`. Assets become their
// path, or {"$asset": i, "path": p} into `assets` when one is given (copies keep assets set in code).
class JsonFieldWriter : public FieldVisitor {
public:
    JsonFieldWriter(Json& out, std::vector<Object*>& pointers, std::vector<LiveAsset>* assets = nullptr)
        : m_out(out), m_pointers(pointers), m_assets(assets) {}
    void Field(const char* name, bool& v) override { m_out[name] = v; }
    void Field(const char* name, int& v) override { m_out[name] = v; }
    void Field(const char* name, float& v) override { m_out[name] = v; }
    void Field(const char* name, double& v) override { m_out[name] = v; }
    void Field(const char* name, std::string& v) override { m_out[name] = v; }
    void Field(const char* name, Vector2& v) override { m_out[name] = {v.x, v.y}; }
    void Field(const char* name, Vector3& v) override { m_out[name] = {v.x, v.y, v.z}; }
    void Field(const char* name, Vector4& v) override { m_out[name] = {v.x, v.y, v.z, v.w}; }
    void Field(const char* name, Quaternion& v) override { m_out[name] = {v.x, v.y, v.z, v.w}; }
    void Field(const char* name, Color& v) override { m_out[name] = {v.r, v.g, v.b, v.a}; }
    void ObjectField(const char* name, ObjectSlot& slot) override;
    void ListField(const char* name, ListSlot& slot) override;
    void StructField(const char* name, const std::function<void(FieldVisitor&)>& reflect) override;
    void AssetField(const char* name, AssetSlot& slot) override;
    using FieldVisitor::Field;

private:
    Json& m_out;
    std::vector<Object*>& m_pointers;
    std::vector<LiveAsset>* m_assets;
};

}  // namespace engine
