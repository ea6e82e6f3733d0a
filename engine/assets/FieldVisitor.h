#pragma once
// Reflection of a component's authored fields (in declaration order) and of the methods that data
// may call by name. One `Reflect(FieldVisitor&)` per component serves scene loading, validation,
// copying and the tunable overrides.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

namespace engine {

class SceneObject;

// A Ref<T> field with its type erased: the loader assigns any Object and the slot keeps it if it fits.
struct ObjectSlot {
    std::function<bool(Object*)> assign;  // false when the object is not of the field's type
    std::function<Object*()> get;
    bool wantsSceneObject = false;  // Ref<SceneObject>; otherwise a component type
    std::string typeName;
};

// A std::vector field: resize it, then visit element i under the field's name.
struct ListSlot {
    std::function<size_t()> size;
    std::function<void(size_t)> resize;
    std::function<void(size_t, class FieldVisitor&, const char*)> visitElement;
};

// A method that data may call (timeline markers, button clicks): no argument or one int.
struct MethodSlot {
    std::string name;
    int arity = 0;
    std::function<void(Component*, int)> call;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, double& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vector2& v) = 0;
    virtual void Field(const char* name, Vector3& v) = 0;
    virtual void Field(const char* name, Vector4& v) = 0;
    virtual void Field(const char* name, Quaternion& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void ObjectField(const char* name, ObjectSlot& slot) = 0;
    virtual void ListField(const char* name, ListSlot& slot) = 0;
    // A nested record with its own Reflect.
    virtual void StructField(const char* name, const std::function<void(FieldVisitor&)>& reflect) = 0;
    virtual void MethodEntry(const MethodSlot&) {}
    // A reference to an asset. Visitors that do not know assets see its path as a text.
    virtual void AssetField(const char* name, AssetSlot& slot) {
        const std::string before = slot.path();
        std::string path = before;
        Field(name, path);
        std::string error;
        if (path != before) slot.load(path, error);
    }

    // Enumerations travel as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }

    template <class T>
    void Field(const char* name, Ref<T>& ref) {
        ObjectSlot slot;
        slot.wantsSceneObject = std::is_same_v<T, SceneObject>;
        slot.typeName = typeid(T).name();
        slot.assign = [&ref](Object* o) {
            if (!o) {
                ref.Reset();
                return true;
            }
            if (T* t = dynamic_cast<T*>(o)) {
                ref = Ref<T>(t);
                return true;
            }
            return false;
        };
        slot.get = [&ref]() -> Object* { return ref.get(); };
        ObjectField(name, slot);
    }

    template <class T>
    void Field(const char* name, AssetRef<T>& ref) {
        AssetSlot slot = ref.Slot();
        AssetField(name, slot);
    }
    // An asset kept as two members; `loaded` runs after the field changed.
    template <class T>
    void Field(const char* name, std::shared_ptr<T>& asset, std::string& path,
               std::function<void()> loaded = {}) {
        AssetSlot slot = MakeAssetSlot(asset, path, std::move(loaded));
        AssetField(name, slot);
    }

    template <class T>
    requires requires(T t, FieldVisitor& v) { t.Reflect(v); }
    void Field(const char* name, T& record) {
        StructField(name, [&record](FieldVisitor& v) { record.Reflect(v); });
    }

    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        ListSlot slot;
        slot.size = [&list] { return list.size(); };
        slot.resize = [&list](size_t n) { list.resize(n); };
        slot.visitElement = [&list](size_t i, FieldVisitor& v, const char* n) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = list[i];
                v.Field(n, b);
                list[i] = b;
            } else {
                v.Field(n, list[i]);
            }
        };
        ListField(name, slot);
    }

    template <class C>
    void Method(const char* name, void (C::*m)()) {
        MethodEntry({name, 0, [m](Component* c, int) {
                         if (auto* t = dynamic_cast<C*>(c)) (t->*m)();
                     }});
    }
    template <class C>
    void Method(const char* name, void (C::*m)(int)) {
        MethodEntry({name, 1, [m](Component* c, int arg) {
                         if (auto* t = dynamic_cast<C*>(c)) (t->*m)(arg);
                     }});
    }
};

// Names of the authored fields in declaration order (top level only).
std::vector<std::string> FieldNames(Component& c);
// Calls a method registered in the component's Reflect; false when it has no such method.
bool CallMethod(Component& c, const std::string& method, std::optional<int> arg = std::nullopt);
bool HasMethod(Component& c, const std::string& method);

}  // namespace engine
