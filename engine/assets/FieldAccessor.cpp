/*
 * Reaches a component's fields by name by running its Reflect with a Walker, which turns each
 * visited field into a Visit: a type tag plus a pointer to the plain value or to its slot.
 * Listing, finding, reading, writing and printing are each an operation run on such visits. An
 * accessor stores just a name and a type, so each call reflects the target afresh and the accessor
 * holds no pointer into a component. Where a name is repeated, the first field counts throughout.
 */
#include "engine/assets/FieldAccessor.h"

#include <functional>
#include "engine/compat/CharConv.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"

namespace engine {

namespace {

// What one visit of a field hands to the operation: a pointer to a plain value, or the slot of a
// reference, list or record. Valid only during the visit (enumerations live in a temporary).
struct Visit {
    explicit Visit(FieldType t) : type(t) {}
    FieldType type;
    // Starts as a null monostate pointer, which marks a field without a plain value. The
    // operations skip that alternative at compile time and so never dereference it.
    std::variant<std::monostate*, bool*, int*, float*, double*, std::string*, Vector2*, Vector3*, Vector4*,
                 Quaternion*, Color*>
        value = static_cast<std::monostate*>(nullptr);
    // At most one of these three is set. A record sets none and is known by its type alone.
    ObjectSlot* object = nullptr;
    AssetSlot* asset = nullptr;
    ListSlot* list = nullptr;
};

// Runs `op` on every top-level field, or only on the one called `only`.
class Walker : public FieldVisitor {
public:
    // `only` is kept as a pointer, so the string must outlive the walker; null lets every field
    // through.
    Walker(const std::string* only, std::function<void(const char*, Visit&)> op)
        : m_only(only), m_op(std::move(op)) {}

    void Field(const char* n, bool& v) override { Plain(n, FieldType::Bool, &v); }
    // Enumerations arrive here as a temporary int. FieldVisitor copies it back into the enum after
    // this call, which is how a Write through the pointer takes effect.
    void Field(const char* n, int& v) override { Plain(n, FieldType::Int, &v); }
    void Field(const char* n, float& v) override { Plain(n, FieldType::Float, &v); }
    void Field(const char* n, double& v) override { Plain(n, FieldType::Double, &v); }
    void Field(const char* n, std::string& v) override { Plain(n, FieldType::String, &v); }
    void Field(const char* n, Vector2& v) override { Plain(n, FieldType::Vector2, &v); }
    void Field(const char* n, Vector3& v) override { Plain(n, FieldType::Vector3, &v); }
    void Field(const char* n, Vector4& v) override { Plain(n, FieldType::Vector4, &v); }
    void Field(const char* n, Quaternion& v) override { Plain(n, FieldType::Quaternion, &v); }
    void Field(const char* n, Color& v) override { Plain(n, FieldType::Color, &v); }
    void ObjectField(const char* n, ObjectSlot& slot) override {
        Visit visit{FieldType::Object};
        visit.object = &slot;
        Run(n, visit);
    }
    void AssetField(const char* n, AssetSlot& slot) override {
        Visit visit{FieldType::Asset};
        visit.asset = &slot;
        Run(n, visit);
    }
    void ListField(const char* n, ListSlot& slot) override {
        Visit visit{FieldType::List};
        visit.list = &slot;
        Run(n, visit);
    }
    // The nested reflect function is not called, so the fields inside a record are not reached and
    // their names cannot match.
    void StructField(const char* n, const std::function<void(FieldVisitor&)>&) override {
        Visit visit{FieldType::Record};
        Run(n, visit);
    }
    using FieldVisitor::Field;

private:
    template <class T>
    void Plain(const char* n, FieldType type, T* v) {
        Visit visit{type};
        visit.value = v;
        Run(n, visit);
    }
    void Run(const char* n, Visit& visit) {
        if (!m_only || *m_only == n) m_op(n, visit);
    }
    const std::string* m_only;
    std::function<void(const char*, Visit&)> m_op;
};

// Visits the field `name` of `target`; false when there is none.
bool VisitField(Component& target, const std::string& name, const std::function<void(Visit&)>& op) {
    // Reflect has no early exit: the walk goes on to the last field, and this flag turns later
    // matches into no-ops.
    bool found = false;
    Walker w(&name, [&](const char*, Visit& visit) {
        if (found) return;  // a repeated name: the first one counts, as in scene files
        found = true;
        op(visit);
    });
    target.Reflect(w);
    return found;
}

// Reads `n` consecutive values starting at `values`; the two floats 1 and 2.5 give "(1, 2.5)".
template <class T>
std::string Join(const T* values, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + ShortestText(values[i]);
    return out + ")";
}

std::string PlainText(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return ShortestText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, Vector2>)
                return Join(&v.x, 2);
            else if constexpr (std::is_same_v<T, Vector3>)
                return Join(&v.x, 3);
            else if constexpr (std::is_same_v<T, Vector4>)
                return Join(&v.x, 4);
            else if constexpr (std::is_same_v<T, Quaternion>) {
                // Copied out to fix the printed order as x, y, z, w, whatever the order of the
                // members in memory.
                const float q[4] = {v.x, v.y, v.z, v.w};
                return Join(q, 4);
            } else {
                // Color is the one alternative left for this branch. A type newly added to
                // FieldValue would land here too, and fail to compile unless it has r, g, b and a.
                const float c[4] = {v.r, v.g, v.b, v.a};
                return "RGBA" + Join(c, 4);
            }
        },
        value);
}

}  // namespace

const char* ToString(FieldType type) {
    switch (type) {
        case FieldType::Bool:
            return "bool";
        case FieldType::Int:
            return "int";
        case FieldType::Float:
            return "float";
        case FieldType::Double:
            return "double";
        case FieldType::String:
            return "string";
        case FieldType::Vector2:
            return "Vector2";
        case FieldType::Vector3:
            return "Vector3";
        case FieldType::Vector4:
            return "Vector4";
        case FieldType::Quaternion:
            return "Quaternion";
        case FieldType::Color:
            return "Color";
        case FieldType::Object:
            return "object";
        case FieldType::Asset:
            return "asset";
        case FieldType::List:
            return "list";
        case FieldType::Record:
            return "record";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string ShortestText(float v) {
    char buf[32];
    const auto r = engine::compat::to_chars(buf, buf + sizeof buf, v);
    // The text ends at r.ptr; no terminating zero is relied on.
    return std::string(buf, r.ptr);
}

// Kept apart from the float overload because the shortest digits depend on the type: 0.1f prints
// as "0.1", but widened to double it would print as "0.10000000149011612".
std::string ShortestText(double v) {
    char buf[32];
    const auto r = engine::compat::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::vector<FieldAccessor> FieldAccessor::Of(Component& target) {
    std::vector<FieldAccessor> out;
    Walker w(nullptr, [&](const char* n, Visit& visit) {
        // Drops a repeated name, so that the list agrees with VisitField, which also stops at the
        // first.
        for (const FieldAccessor& f : out)
            if (f.m_name == n) return;
        out.push_back(FieldAccessor(n, visit.type));
    });
    target.Reflect(w);
    return out;
}

std::optional<FieldAccessor> FieldAccessor::Find(Component& target, const std::string& name) {
    std::optional<FieldAccessor> out;
    // Runs only if the name is found; otherwise `out` stays empty and the caller gets nullopt.
    VisitField(target, name, [&](Visit& visit) { out = FieldAccessor(name, visit.type); });
    return out;
}

std::optional<FieldValue> FieldAccessor::Read(Component& target) const {
    std::optional<FieldValue> out;
    VisitField(target, m_name, [&](Visit& visit) {
        // The target may have a field of this name but of another type; it then reads as nullopt.
        if (visit.type != m_type) return;
        std::visit(
            [&](auto* p) {
                using P = std::remove_pointer_t<decltype(p)>;
                // Names the alternative outright, so the result holds exactly the field's type
                // with no conversion between bool, int and float.
                if constexpr (!std::is_same_v<P, std::monostate>) out.emplace(std::in_place_type<P>, *p);
            },
            visit.value);
    });
    return out;
}

bool FieldAccessor::Write(Component& target, const FieldValue& value) const {
    bool written = false;
    VisitField(target, m_name, [&](Visit& visit) {
        if (visit.type != m_type) return;
        std::visit(
            [&](auto* p) {
                using P = std::remove_pointer_t<decltype(p)>;
                if constexpr (!std::is_same_v<P, std::monostate>) {
                    // Matches the exact alternative: an int 5 offered to a float field is refused,
                    // and the result stays false.
                    if (const P* v = std::get_if<P>(&value)) {
                        *p = *v;
                        written = true;
                    }
                }
            },
            visit.value);
    });
    return written;
}

std::string FieldAccessor::Text(Component& target) const {
    std::string out;
    VisitField(target, m_name, [&](Visit& visit) {
        // Unlike Read, this does not compare the type with the stored one; it prints whatever the
        // target's field is now. Slots are tested first because their `value` holds no plain value
        // to print.
        if (visit.object) {
            Object* o = visit.object->get();
            out = o ? o->name() : "null";
        } else if (visit.asset) {
            out = visit.asset->path();
            // An empty path alone does not mean an empty field: an asset may have been set without
            // one, so the live asset decides between the two texts.
            if (out.empty()) out = visit.asset->live() ? "(set in code)" : "null";
        } else if (visit.list) {
            out = "[" + std::to_string(visit.list->size()) + " items]";
        } else if (visit.type == FieldType::Record) {
            out = "{...}";
        } else {
            std::visit(
                [&](auto* p) {
                    if constexpr (!std::is_same_v<decltype(p), std::monostate*>) out = PlainText(*p);
                },
                visit.value);
        }
    });
    return out;
}

}  // namespace engine
