/*
 * Walks a JSON document for strings whose suffix has a registered loader, loads each such path
 * once and returns the assets in the order they finished loading. A loaded template's own document
 * is walked at once, before the rest of the outer one, so nested assets follow the template that
 * names them. UploadSome later takes that list from the front in time slices.
 */
#include "engine/assets/AssetPreload.h"

#include <chrono>
#include <mutex>
#include <set>
#include <utility>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/TemplateFile.h"

namespace engine::AssetPreload {

namespace {

struct Kind {
    std::string suffix;
    Loader load;
    Uploader upload;
};

// Local to a function, like the list below, so that both exist whenever a static initialiser in
// another source file calls Register.
std::mutex& KindsLock() {
    static std::mutex s_lock;
    return s_lock;
}

std::vector<Kind>& Kinds() {
    static std::vector<Kind> s_kinds;
    return s_kinds;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // Strictly longer, so a bare ".prefab.json" with no name before it does not match.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr const char* kTemplateSuffix = ".prefab.json";

std::shared_ptr<void> LoadTemplate(const std::string& path) {
    std::string error;
    auto file = TemplateFile::Load(path, &error);
    if (!file || !error.empty()) return nullptr;
    return std::const_pointer_cast<TemplateFile>(file);
}

struct TemplateRegistrar {
    TemplateRegistrar() { Register(kTemplateSuffix, &LoadTemplate); }
} s_templates;

class Walker {
public:
    explicit Walker(std::vector<Kind> kinds) : m_kinds(std::move(kinds)) {}

    void Walk(const Json& j) {
        if (j.is_string()) {
            Visit(j.get_ref<const std::string&>());
        } else if (j.is_structured()) {
            // Iterating an object gives its values, so paths used as keys are not loaded.
            for (const Json& child : j)
                Walk(child);
        }
    }

    std::vector<Loaded> held;

private:
    void Visit(const std::string& s) {
        if (s.size() > 256) return;
        for (const Kind& k : m_kinds) {
            if (!EndsWith(s, k.suffix)) continue;
            // The path is marked as seen before it loads, which ends the recursion when templates
            // name each other or themselves; a failed load is not tried again in this walk either.
            if (!m_seen.insert(s).second || !AssetPaths::IsSafeRelative(s)) return;
            std::shared_ptr<void> asset = k.load(s);
            if (!asset) return;
            held.push_back({asset, k.upload});
            // The cast from void is valid only because this suffix belongs to LoadTemplate, which
            // returns a TemplateFile.
            if (k.suffix == kTemplateSuffix) Walk(static_cast<const TemplateFile*>(asset.get())->document);
            return;
        }
    }

    std::vector<Kind> m_kinds;
    std::set<std::string> m_seen;
};

}  // namespace

void Register(const char* suffix, Loader load, Uploader upload) {
    std::lock_guard<std::mutex> hold(KindsLock());
    Kinds().push_back({suffix, load, upload});
}

bool UploadSome(std::vector<Loaded>& pending, double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    size_t done = 0;
    while (done < pending.size()) {
        // Checked before each upload, so the last one may overrun: with a budget of 4 ms and
        // uploads of 3 ms, the second starts at 3 ms and the loop stops at 6.
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >
            budgetMs)
            break;
        const Loaded& l = pending[done++];
        if (l.upload) l.upload(l.asset.get());
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    return pending.empty();
}

std::vector<Loaded> LoadNamedIn(const Json& doc) {
    std::vector<Kind> kinds;
    {
        std::lock_guard<std::mutex> hold(KindsLock());
        // Works on a copy so that the lock is not held during slow loads.
        kinds = Kinds();
    }
    Walker w(std::move(kinds));
    w.Walk(doc);
    return std::move(w.held);
}

}  // namespace engine::AssetPreload
