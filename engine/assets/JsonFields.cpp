/*
 * Moves component fields between JSON and memory through the FieldVisitor interface.
 * JsonFieldReader looks up each visited name in one JSON object, checks type and range, and leaves
 * a plain field as it was when the key is absent or faulty; faults go to the FieldContext.
 * References to objects are queued there as PendingRef instead of being assigned at once.
 * JsonFieldWriter goes the other way and can write live objects and assets as indices into side
 * tables, which the reader accepts as $ptr and $asset. ReportUnknown has to run after the fields
 * are visited, since it reports the keys nobody asked for.
 */
#include "engine/assets/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/TemplateFile.h"
#include "engine/math/Mathf.h"

namespace engine {

std::string AssetError::Text() const {
    std::string t = file;
    // An empty object path leaves its part out: "a.json: Root/Door: bad" becomes "a.json: bad".
    if (!objectPath.empty()) t += ": " + objectPath;
    return t + ": " + message;
}

void FieldContext::Error(const std::string& message) const {
    // Without an error list the fault is dropped silently, though the field is still refused.
    if (errors) errors->push_back({file, objectPath, message});
}

JsonFieldReader::JsonFieldReader(const Json& object, FieldContext ctx, std::string owner)
    : m_object(object), m_ctx(std::move(ctx)), m_owner(std::move(owner)) {}

const Json* JsonFieldReader::Take(const char* name) {
    // Noted before the lookup, so a key with a wrong value is reported once by Bad and not again
    // as unknown.
    m_seen.emplace_back(name);
    // A value that is not an object reads as if every field were absent.
    if (!m_object.is_object()) return nullptr;
    auto it = m_object.find(name);
    return it == m_object.end() ? nullptr : &*it;
}

void JsonFieldReader::Bad(const char* name, const std::string& expected) {
    m_ctx.Error(m_owner + "." + name + ": expected " + expected);
}

void JsonFieldReader::ReportUnknown(const std::vector<std::string>& ignore) {
    if (!m_object.is_object()) return;
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(m_seen.begin(), m_seen.end(), key) != m_seen.end()) continue;
        // Lets the caller name keys that are not fields, so they are not reported.
        if (std::find(ignore.begin(), ignore.end(), key) != ignore.end()) continue;
        m_ctx.Error(m_owner + ": unknown field '" + key + "'");
    }
}

void JsonFieldReader::Field(const char* name, bool& v) {
    if (const Json* j = Take(name)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else
            Bad(name, "true or false");
    }
}

void JsonFieldReader::Field(const char* name, int& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_number_integer()) {
        const auto x = j->get<long long>();
        // Refuses what an int cannot hold: 3000000000 ends in the error below instead of being cut
        // down.
        if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()) {
            v = static_cast<int>(x);
            return;
        }
    } else if (j->is_number_unsigned()) {
        const auto x = j->get<unsigned long long>();
        if (x <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            v = static_cast<int>(x);
            return;
        }
    } else if (j->is_number_float()) {
        const double d = j->get<double>();
        // Takes a float without a fraction, so 3.0 reads as 3 while 2.5 is refused. The bound
        // comes before the cast because converting an out-of-range double to int is undefined.
        if (std::floor(d) == d && std::fabs(d) < 2147483647.0) {
            v = static_cast<int>(d);
            return;
        }
    }
    Bad(name, "a 32-bit integer");
}

namespace {
// A number past the bound would overflow to infinity in the game's arithmetic.
const std::string kNumberRange = "a number of magnitude at most 1e18";
}  // namespace

void JsonFieldReader::Field(const char* name, float& v) {
    if (const Json* j = Take(name)) {
        // The type test comes first because get throws on a value that is not a number. The range
        // is then tested as a double, before narrowing, so 1e300 is refused and never reaches a
        // float.
        if (!j->is_number())
            Bad(name, "a number");
        else if (!Mathf::IsUsableDataNumber(j->get<double>()))
            Bad(name, kNumberRange + ", not " + j->dump());
        else
            v = j->get<float>();
    }
}

void JsonFieldReader::Field(const char* name, double& v) {
    if (const Json* j = Take(name)) {
        if (!j->is_number())
            Bad(name, "a number");
        else if (!Mathf::IsUsableDataNumber(j->get<double>()))
            Bad(name, kNumberRange + ", not " + j->dump());
        else
            v = j->get<double>();
    }
}

void JsonFieldReader::Field(const char* name, std::string& v) {
    if (const Json* j = Take(name)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            Bad(name, "a text");
    }
}

bool JsonFieldReader::Floats(const char* name, const Json& j, float* out, size_t n) {
    // The length must be exactly `n`, and each element must be known to be a number before the
    // loop below converts it.
    if (!j.is_array() || j.size() != n ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        Bad(name, "an array of " + std::to_string(n) + " numbers");
        return false;
    }
    // A fault part way leaves `out` partly filled. Callers pass a local array and copy it only on
    // true, so the field never gets half a value.
    for (size_t i = 0; i < n; ++i) {
        if (!Mathf::IsUsableDataNumber(j[i].get<double>())) {
            Bad(name, "an array of " + std::to_string(n) + " numbers, each of magnitude at most 1e18, not " +
                          j.dump());
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

void JsonFieldReader::Field(const char* name, Vector2& v) {
    float f[2];
    if (const Json* j = Take(name); j && Floats(name, *j, f, 2)) v = Vector2(f[0], f[1]);
}

void JsonFieldReader::Field(const char* name, Vector3& v) {
    float f[3];
    if (const Json* j = Take(name); j && Floats(name, *j, f, 3)) v = Vector3(f[0], f[1], f[2]);
}

void JsonFieldReader::Field(const char* name, Vector4& v) {
    float f[4];
    if (const Json* j = Take(name); j && Floats(name, *j, f, 4)) v = Vector4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Field(const char* name, Quaternion& v) {
    const Json* j = Take(name);
    if (!j) return;
    float f[4];
    // Three numbers are Euler angles; every other shape goes to the four-number test, which also
    // reports the fault.
    if (j->is_array() && j->size() == 3) {
        if (Floats(name, *j, f, 3)) v = Mathf::Euler(Vector3(f[0], f[1], f[2]));
    } else if (Floats(name, *j, f, 4)) {
        // The file order is x, y, z, w, but the constructor takes w first: [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0).
        v = Quaternion(f[3], f[0], f[1], f[2]);
    }
}

static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void JsonFieldReader::Field(const char* name, Color& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        // These two lengths keep `k` below 4 in the loop, and testing them first makes sure s[0]
        // exists.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Takes two digits per channel. "#FF8000" runs with i = 1, 3, 5 and gives 1, 128/255
            // (about 0.502) and 0; alpha keeps its preset 1, as only the nine-character form
            // reaches k = 3.
            for (size_t i = 1, k = 0; i + 1 < s.size(); i += 2, ++k) {
                const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                v = Color(c[0], c[1], c[2], c[3]);
                return;
            }
        }
        Bad(name, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return;
    }
    float f[4] = {0, 0, 0, 1};
    if (j->is_array() && j->size() == 3) {
        // Array numbers are used as they stand, neither divided by 255 nor clamped; three of them
        // make an opaque colour.
        if (Floats(name, *j, f, 3)) v = Color(f[0], f[1], f[2], 1);
    } else if (Floats(name, *j, f, 4)) {
        v = Color(f[0], f[1], f[2], f[3]);
    }
}

void JsonFieldReader::ObjectField(const char* name, ObjectSlot& slot) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        slot.assign(nullptr);
        return;
    }
    // The slot's callbacks refer to the field itself, so the field must stay where it is until the
    // queue is worked through. The -1 means that no $ptr index was given.
    PendingRef ref{slot, {}, -1, m_owner + "." + name, m_ctx.objectPath};
    if (j->is_string()) {
        ref.path = j->get<std::string>();
    } else if (j->is_object() && j->contains("$ptr") && (*j)["$ptr"].is_number_integer()) {
        // An index into the pointer table that JsonFieldWriter::ObjectField fills.
        ref.pointer = (*j)["$ptr"].get<int>();
    } else {
        Bad(name, "a path to an object in this file, or null");
        return;
    }
    // With no queue in the context the form is still checked, but the reference is dropped and the
    // field stays unchanged.
    if (m_ctx.refs) m_ctx.refs->push_back(std::move(ref));
}

void JsonFieldReader::ListField(const char* name, ListSlot& slot) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) {
        Bad(name, "an array");
        return;
    }
    // Checked before the resize, so an oversized array allocates nothing in the component.
    if (j->size() > 100000) {
        Bad(name, "at most 100000 elements");
        return;
    }
    // Resized once, before any element is visited: references queued by elements point into the
    // vector, and a later reallocation would break them.
    slot.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        // The reader finds values by name, so each element is wrapped as the sole key of an
        // object. The key, such as "points[2]", also makes error messages name the element.
        Json wrapper = Json::object();
        wrapper[element] = (*j)[i];
        JsonFieldReader reader(wrapper, m_ctx, m_owner);
        slot.visitElement(i, reader, element.c_str());
    }
}

void JsonFieldReader::StructField(const char* name, const std::function<void(FieldVisitor&)>& reflect) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_object()) {
        Bad(name, "an object");
        return;
    }
    JsonFieldReader nested(*j, m_ctx, m_owner + "." + name);
    reflect(nested);
    // The outer reader sees just the record's own key, so unknown keys inside it have to be
    // reported here.
    nested.ReportUnknown();
}

void JsonFieldReader::AssetField(const char* name, AssetSlot& slot) {
    const Json* j = Take(name);
    if (!j) return;
    std::string error;
    if (j->is_null()) {
        // Loading the empty path clears the field and still runs the slot's `loaded` callback.
        slot.load("", error);
        return;
    }
    if (j->is_object() && j->contains("$asset")) {
        const Json& index = (*j)["$asset"];
        const Json* path = j->contains("path") ? &(*j)["path"] : nullptr;
        // The checks run left to right: the table must exist and the index be an integer before it
        // is converted and compared.
        const bool inRange = m_ctx.liveAssets && index.is_number_integer() && index.get<long long>() >= 0 &&
                             index.get<long long>() < static_cast<long long>(m_ctx.liveAssets->size());
        if (!inRange) {
            Bad(name, std::string("a ") + slot.kind + " asset path ($asset is only for copies)");
            return;
        }
        const LiveAsset& live = (*m_ctx.liveAssets)[index.get<size_t>()];
        // Must match exactly, because `assign` casts the untyped pointer statically and cannot
        // notice a wrong type.
        if (live.type != slot.type) {
            Bad(name, std::string("a ") + slot.kind);
            return;
        }
        slot.assign(live.asset, path && path->is_string() ? path->get<std::string>() : std::string());
        return;
    }
    if (!j->is_string()) {
        Bad(name, std::string("a ") + slot.kind + " asset path, or null");
        return;
    }
    const std::string path = j->get<std::string>();
    // False does not always mean an empty field: an asset loaded past faults is kept, and its
    // faults come back in `error`.
    const bool loaded = slot.load(path, error);
    if (!loaded || !error.empty())
        m_ctx.Error(m_owner + "." + name + ": " + slot.kind + " '" + path +
                    "': " + (error.empty() ? std::string("cannot be loaded") : error));
    // An empty path also counts as loaded, hence the last test: it names no template to record.
    if (loaded && m_ctx.templates && slot.type == typeid(TemplateFile) && !path.empty())
        m_ctx.templates->emplace_back(m_ctx.objectPath, path);
}

void JsonFieldWriter::AssetField(const char* name, AssetSlot& slot) {
    const std::string path = slot.path();
    std::shared_ptr<void> live = slot.live();
    // With a table, the live asset itself is passed on, so one set in code without a path survives
    // a copy. The table shares ownership; its third entry is written as $asset 2.
    if (live && m_assets) {
        m_assets->push_back({std::move(live), slot.type});
        m_out[name] = Json{{"$asset", static_cast<int>(m_assets->size() - 1)}, {"path", path}};
        return;
    }
    // With no table or no live asset just the path is left, so an asset without one is written as
    // null.
    if (path.empty())
        m_out[name] = nullptr;
    else
        m_out[name] = path;
}

void JsonFieldWriter::ObjectField(const char* name, ObjectSlot& slot) {
    Object* o = slot.get();
    if (!o) {
        m_out[name] = nullptr;
        return;
    }
    // Each reference gets its own entry, even to an object already listed, so the index is always
    // the last one.
    m_pointers.push_back(o);
    m_out[name] = Json{{"$ptr", static_cast<int>(m_pointers.size() - 1)}};
}

void JsonFieldWriter::ListField(const char* name, ListSlot& slot) {
    Json arr = Json::array();
    for (size_t i = 0; i < slot.size(); ++i) {
        Json wrapper = Json::object();
        // Nested writers are given the same tables, since an index has to mean the same entry at
        // every depth.
        JsonFieldWriter w(wrapper, m_pointers, m_assets);
        // "e" is a throwaway key; only the value under it goes into the array.
        slot.visitElement(i, w, "e");
        arr.push_back(wrapper["e"]);
    }
    m_out[name] = std::move(arr);
}

void JsonFieldWriter::StructField(const char* name, const std::function<void(FieldVisitor&)>& reflect) {
    Json nested = Json::object();
    JsonFieldWriter w(nested, m_pointers, m_assets);
    reflect(w);
    m_out[name] = std::move(nested);
}

}  // namespace engine
