#pragma once
// One authored field of a component reached by its name: the field's name and type, reading and
// writing its value, and its value as text. Tunable records and debug panels use it; it works
// through the component's Reflect, so it sees the same fields, in the same order, as scene files.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Component;

enum class FieldType {
    Bool,
    Int,  // also enumerations, which travel as their integer value
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Object,  // a reference to a scene object or component
    Asset,   // a reference to an asset
    List,
    Record,  // a nested record with its own fields
};
const char* ToString(FieldType type);

// The value of a plain field; the alternatives follow FieldType's first ten entries.
using FieldValue =
    std::variant<bool, int, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color>;

class FieldAccessor {
public:
    // The top-level authored fields of `target`, in declaration order.
    static std::vector<FieldAccessor> Of(Component& target);
    // The field called `name`, if `target` has one.
    static std::optional<FieldAccessor> Find(Component& target, const std::string& name);

    const std::string& name() const { return m_name; }
    FieldType type() const { return m_type; }

    // The value on `target` (any component of the same type); nullopt when the field is not a
    // plain value (reference, list, record) or `target` has no such field.
    std::optional<FieldValue> Read(Component& target) const;
    // Writes `value` when it holds the field's own type; false (and nothing written) otherwise.
    bool Write(Component& target, const FieldValue& value) const;
    // The value as text: "True"/"False", numbers in their shortest round-trip form ("50", "0.1"),
    // vectors as "(1, 2, 3)", colours as "RGBA(1, 0, 0, 1)", an asset's path, a reference's object
    // name or "null", a list as "[n items]"; empty when `target` has no such field.
    std::string Text(Component& target) const;

private:
    FieldAccessor(std::string name, FieldType type) : m_name(std::move(name)), m_type(type) {}
    std::string m_name;
    FieldType m_type;
};

// Shortest text that reads back as the same number ("50", "0.1", "-2.5").
std::string ShortestText(float v);
std::string ShortestText(double v);

}  // namespace engine
