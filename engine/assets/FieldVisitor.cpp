/*
 * Answers questions about a component's reflected members by running its Reflect with a visitor
 * that only takes notes. Each call builds a fresh Collector, so nothing is cached between calls.
 * Name listing reads the collected fields, while method lookup and calling search the collected
 * MethodSlots.
 */
#include "engine/assets/FieldVisitor.h"

namespace engine {

namespace {
// Visits nothing but the top-level names and the methods.
class Collector : public FieldVisitor {
public:
    std::vector<std::string> names;
    std::vector<MethodSlot> methods;
    void Field(const char* n, bool&) override { names.push_back(n); }
    void Field(const char* n, int&) override { names.push_back(n); }
    void Field(const char* n, float&) override { names.push_back(n); }
    void Field(const char* n, double&) override { names.push_back(n); }
    void Field(const char* n, std::string&) override { names.push_back(n); }
    void Field(const char* n, Vector2&) override { names.push_back(n); }
    void Field(const char* n, Vector3&) override { names.push_back(n); }
    void Field(const char* n, Vector4&) override { names.push_back(n); }
    void Field(const char* n, Quaternion&) override { names.push_back(n); }
    void Field(const char* n, Color&) override { names.push_back(n); }
    void ObjectField(const char* n, ObjectSlot&) override { names.push_back(n); }
    void ListField(const char* n, ListSlot&) override { names.push_back(n); }
    // The callback is left uncalled, which keeps a record's inner names out of the top-level list.
    void StructField(const char* n, const std::function<void(FieldVisitor&)>&) override {
        names.push_back(n);
    }
    // Overridden because the base version reads the slot's path and may load from it; here only
    // the name is wanted.
    void AssetField(const char* n, AssetSlot&) override { names.push_back(n); }
    void MethodEntry(const MethodSlot& m) override { methods.push_back(m); }
};
}  // namespace

std::vector<std::string> FieldNames(Component& c) {
    Collector col;
    c.Reflect(col);
    return col.names;
}

bool CallMethod(Component& c, const std::string& method, std::optional<int> arg) {
    Collector col;
    c.Reflect(col);
    for (const MethodSlot& m : col.methods) {
        if (m.name != method) continue;
        // A missing argument becomes 0; slots made from methods without a parameter ignore it. The
        // first slot with a matching name wins.
        m.call(&c, arg.value_or(0));
        return true;
    }
    return false;
}

bool HasMethod(Component& c, const std::string& method) {
    Collector col;
    c.Reflect(col);
    for (const MethodSlot& m : col.methods)
        if (m.name == method) return true;
    return false;
}

}  // namespace engine
