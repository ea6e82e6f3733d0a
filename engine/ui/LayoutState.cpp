/*
 * Decides whether the next layout pass has work to do, by comparing what layout depends on now
 * with what was recorded after the last pass. NeedsLayout tests cheap counters and the screen size
 * first and hashes drivers and canvases only when those agree. Laid must follow each completed
 * pass, since it takes the new record and moves the generation on. The record is one shared State
 * without a lock.
 */
#include "engine/ui/LayoutState.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

namespace {

struct State {
    std::uint64_t dirty = 1;  // grows with MarkDirty; the first frame always lays out
    std::uint64_t laidDirty = 0;
    std::uint64_t laidWatched = 0;
    std::uint64_t generation = 0;
    std::uint64_t driversHash = 0;
    std::uint64_t canvasHash = 0;
    int screenW = -1, screenH = -1;
    std::vector<Ref<Behaviour>> drivers;
};

State& S() {
    static State s_state;
    return s_state;
}

struct StateReset {
    StateReset() {
        FrameSystems::Register(FrameOrder::kResetUiLayout, "ui.layout", [] {
            // The counters are not set back: dirty only grows, so one more mark is enough to make
            // it differ from laidDirty.
            S().drivers.clear();
            LayoutState::MarkDirty();
        });
    }
} s_stateReset;

// Folds every reflected field of a component into one number (FNV-1a over the values' bytes).
class HashVisitor : public FieldVisitor {
public:
    std::uint64_t hash = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            hash = (hash ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes raw bytes, so T must have no padding and no memory of its own; strings and lists
        // have their own overrides for that reason.
        Bytes(&v, sizeof v);
    }
    void Field(const char*, bool& v) override { Value(v); }
    void Field(const char*, int& v) override { Value(v); }
    void Field(const char*, float& v) override { Value(v); }
    void Field(const char*, double& v) override { Value(v); }
    void Field(const char*, std::string& v) override {
        // The length goes in first, so that "ab" then "c" and "a" then "bc" feed different bytes
        // to the hash.
        Value(v.size());
        Bytes(v.data(), v.size());
    }
    void Field(const char*, Vector2& v) override { Value(v); }
    void Field(const char*, Vector3& v) override { Value(v); }
    void Field(const char*, Vector4& v) override { Value(v); }
    void Field(const char*, Quaternion& v) override { Value(v); }
    void Field(const char*, Color& v) override { Value(v); }
    // Hashes the address; a change inside the object it points to does not show here.
    void ObjectField(const char*, ObjectSlot& slot) override { Value(slot.get ? slot.get() : nullptr); }
    void ListField(const char* name, ListSlot& slot) override {
        const size_t n = slot.size();
        Value(n);
        for (size_t i = 0; i < n; ++i)
            slot.visitElement(i, *this, name);
    }
    void StructField(const char*, const std::function<void(FieldVisitor&)>& reflect) override {
        reflect(*this);
    }
};

// What layout reads of one object: its activation and every layout element on it.
void HashElements(HashVisitor& h, SceneObject* o) {
    h.Value(o->activeInHierarchy());
    for (const auto& c : o->components()) {
        if (!dynamic_cast<ILayoutElement*>(c.get())) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) h.Value(b->isActiveAndEnabled());
        c->Reflect(h);
    }
}

std::uint64_t DriversHash() {
    HashVisitor h;
    for (const Ref<Behaviour>& r : S().drivers) {
        Behaviour* d = r.get();
        if (!d) continue;
        d->Reflect(h);
        HashElements(h, d->gameObject());
        // Only direct children are read; deeper objects count when their own parent is a driver.
        for (Transform* child : d->transform()->children())
            HashElements(h, child->gameObject());
    }
    return h.hash;
}

std::uint64_t CanvasHash() {
    HashVisitor h;
    for (Canvas* c : Canvas::RootCanvases()) {
        // With the address in the hash, a canvas that comes or goes changes the result even when
        // its settings equal another's.
        h.Value(c);
        h.Value(c->referenceResolution);
        h.Value(c->screenMatchMode);
        h.Value(c->matchWidthOrHeight);
        h.Value(c->sortingOrder);
        h.Value(c->renderMode);
    }
    return h.hash;
}

}  // namespace

void LayoutState::MarkDirty() {
    ++S().dirty;
}

bool LayoutState::NeedsLayout() {
    State& s = S();
    if (s.dirty != s.laidDirty || Transform::watchedChanges() != s.laidWatched) return true;
    if (Screen::width() != s.screenW || Screen::height() != s.screenH) return true;
    // The hash catches fields written directly, without a MarkDirty. An empty list needs no check,
    // since RemoveDriver has marked the change already.
    if (!s.drivers.empty() && DriversHash() != s.driversHash) return true;
    return CanvasHash() != s.canvasHash;
}

void LayoutState::Laid() {
    State& s = S();
    // Taken after the pass, so marks and rect changes made by layout itself do not ask for another
    // one.
    s.laidDirty = s.dirty;
    s.laidWatched = Transform::watchedChanges();
    s.screenW = Screen::width();
    s.screenH = Screen::height();
    s.driversHash = s.drivers.empty() ? 0 : DriversHash();
    s.canvasHash = CanvasHash();
    ++s.generation;
}

std::uint64_t LayoutState::generation() {
    return S().generation;
}

void LayoutState::AddDriver(Behaviour* driver) {
    auto& list = S().drivers;
    if (std::find(list.begin(), list.end(), driver) == list.end()) list.emplace_back(driver);
    MarkDirty();
}

void LayoutState::RemoveDriver(Behaviour* driver) {
    auto& list = S().drivers;
    // References that have expired are dropped along with the driver, so the list does not gather
    // dead entries.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [driver](const Ref<Behaviour>& r) { return !r || r == driver; }),
               list.end());
    MarkDirty();
}

}  // namespace engine::ui
