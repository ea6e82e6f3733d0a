#include "debug/DebugProp.h"

#include <charconv>
#include <optional>

#include "engine/assets/FieldVisitor.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/InputField.h"
#include "foundation/Format.h"

namespace PanelDebugCode {

namespace {

using Kind = DebugProp::FieldInfo::Kind;

// Reads or writes one top-level field by name during the component's own Reflect walk (enum fields
// pass through a temporary, so the value is moved inside the visit, never through a kept pointer).
class FieldAccess : public engine::FieldVisitor {
public:
    FieldAccess(const std::string& name, std::optional<double> write) : m_name(name), m_write(write) {}

    bool found = false;
    Kind kind = Kind::Other;
    double value = 0;

    void Field(const char* n, float& v) override {
        if (!Match(n, Kind::Float)) return;
        if (m_write) v = static_cast<float>(*m_write);
        value = v;
    }
    void Field(const char* n, int& v) override {
        if (!Match(n, Kind::Int)) return;
        if (m_write) v = static_cast<int>(*m_write);
        value = v;
    }
    void Field(const char* n, bool&) override { Match(n, Kind::Other); }
    void Field(const char* n, double&) override { Match(n, Kind::Other); }
    void Field(const char* n, std::string&) override { Match(n, Kind::Other); }
    void Field(const char* n, engine::Vector2&) override { Match(n, Kind::Other); }
    void Field(const char* n, engine::Vector3&) override { Match(n, Kind::Other); }
    void Field(const char* n, engine::Vector4&) override { Match(n, Kind::Other); }
    void Field(const char* n, engine::Quaternion&) override { Match(n, Kind::Other); }
    void Field(const char* n, engine::Color&) override { Match(n, Kind::Other); }
    void ObjectField(const char* n, engine::ObjectSlot&) override { Match(n, Kind::Other); }
    void ListField(const char* n, engine::ListSlot&) override { Match(n, Kind::Other); }
    void StructField(const char* n, const std::function<void(FieldVisitor&)>&) override {
        Match(n, Kind::Other);
    }

private:
    bool Match(const char* n, Kind k) {
        if (found || m_name != n) return false;
        found = true;
        kind = k;
        return true;
    }
    const std::string& m_name;
    std::optional<double> m_write;
};

FieldAccess Visit(engine::Component* target, const std::string& name, std::optional<double> write = {}) {
    FieldAccess access(name, write);
    if (target) target->Reflect(access);
    return access;
}

// The whole text as a number, else 0 (surrounding spaces allowed).
template <class T>
T ParseOrZero(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    T v{};
    auto [end, ec] = std::from_chars(first, last, v);
    return (ec == std::errc() && end == last) ? v : T{};
}

}  // namespace

DebugProp::DebugProp(std::string fieldName, engine::Component* target) : m_target(target) {
    m_fieldInfo.name = std::move(fieldName);
    m_fieldInfo.kind = Visit(target, m_fieldInfo.name).kind;
    Load();
}

DebugProp::DebugProp(FieldInfo fieldInfo, engine::Component* target)
    : m_fieldInfo(std::move(fieldInfo)), m_target(target) {
    Load();
}

void DebugProp::Load() {
    FieldAccess current = Visit(m_target.get(), m_fieldInfo.name);
    if (!current.found) return;
    if (current.kind == Kind::Float && m_fieldInfo.kind == Kind::Float) {
        Visit(m_target.get(), m_fieldInfo.name,
              engine::Prefs::GetFloat(PrefKey(), static_cast<float>(current.value)));
    } else if (current.kind == Kind::Int && m_fieldInfo.kind == Kind::Int) {
        Visit(m_target.get(), m_fieldInfo.name,
              engine::Prefs::GetInt(PrefKey(), static_cast<int>(current.value)));
    }
}

void DebugProp::UpdateFromText(const std::string& text) {
    FieldAccess current = Visit(m_target.get(), m_fieldInfo.name);
    if (!current.found) return;
    if (current.kind == Kind::Float) {
        float v = ParseOrZero<float>(text);
        Visit(m_target.get(), m_fieldInfo.name, v);
        engine::Prefs::SetFloat(PrefKey(), v);
    } else if (current.kind == Kind::Int) {
        int v = ParseOrZero<int>(text);
        Visit(m_target.get(), m_fieldInfo.name, v);
        engine::Prefs::SetInt(PrefKey(), v);
    } else {
        return;
    }
    engine::Prefs::Save();
}

void DebugProp::UpdateFromInputField(engine::ui::InputField& input) {
    UpdateFromText(input.text());
}

std::string DebugProp::TextValue() const {
    FieldAccess current = Visit(m_target.get(), m_fieldInfo.name);
    if (!current.found) return {};
    switch (current.kind) {
        case Kind::Float:
            return BK::Format("{0}", static_cast<float>(current.value));
        case Kind::Int:
            return BK::Format("{0}", static_cast<int>(current.value));
        case Kind::Other:
            break;
    }
    return {};
}

void DebugProp::SetTextValue(engine::ui::InputField& input) const {
    input.SetText(TextValue());
}

void DebugProp::clearPrefs() {
    engine::Prefs::DeleteKey(PrefKey());
}

}  // namespace PanelDebugCode
