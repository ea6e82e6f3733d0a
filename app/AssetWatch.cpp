#include "app/AssetWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "app/FileWatcher.h"
#include "app/FrameSlots.h"
#include "app/Report.h"
#include "app/SoakMeter.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReloads.h"
#include "engine/assets/SharedAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/GUI.h"
#include "framework/GameLevelManager.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct Watched {
    std::string assetPath;
    std::string lastGood;   // the bytes of the version in play
    bool broken = false;    // the file on disk does not load: reads get lastGood
    bool checking = false;  // being loaded anew: reads get the disk's bytes, kept in `fresh`
    std::string fresh;
};

struct State {
    bool on = false;
    std::unique_ptr<FileWatcher> watcher;
    std::mutex lock;                       // files: the read hook runs on whichever thread loads
    std::map<std::string, Watched> files;  // by full path
    std::vector<AssetWatch::Reload> reloads;
    std::map<std::string, std::vector<std::string>> shown;  // errors on screen, by asset path
};

State& S() {
    static State s;
    return s;
}

// The asset path of a file under the assets folder, else "".
std::string AssetPathOf(const std::string& fullPath) {
    std::error_code ec;
    const fs::path root = fs::absolute(engine::AssetPaths::Root(), ec).lexically_normal();
    const fs::path rel = fs::absolute(fullPath, ec).lexically_normal().lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel.generic_string();
}

void OnRead(const std::string& fullPath, std::string& bytes) {
    State& s = S();
    std::string assetPath = AssetPathOf(fullPath);
    if (assetPath.empty() || !engine::AssetReloads::For(assetPath)) return;
    std::lock_guard<std::mutex> hold(s.lock);
    auto [it, added] = s.files.try_emplace(fullPath);
    Watched& w = it->second;
    if (added) {
        w.assetPath = std::move(assetPath);
        w.lastGood = bytes;
        s.watcher->Add(fullPath);
    } else if (w.checking) {
        w.fresh = bytes;
    } else if (w.broken) {
        bytes = w.lastGood;
    }
}

// Plays the current level again from its start, as the lose panel's restart does; a scene opened on
// its own (--scene) is loaded again.
void RestartLevel() {
    if (auto* levels = engine::FindObjectOfType<GameLevelManager>(); levels && levels->m_currentLevel) {
        // The level on screen, which a tester's level list may have put there without the record.
        levels->LoadLevel(levels->m_currentLevel->ID);
        return;
    }
    if (engine::SceneManager::sceneCount() == 0) return;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(active->name());
}

void TakeIn(const std::string& fullPath, bool* restart) {
    State& s = S();
    std::string assetPath;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        Watched& w = s.files[fullPath];
        assetPath = w.assetPath;
        w.checking = true;
        w.fresh.clear();
    }
    const engine::AssetReloader* reloader = engine::AssetReloads::For(assetPath);
    if (!reloader) return;
    // A kind that is taken in by loading the level again must be read anew, not found live.
    if (!reloader->inPlace) engine::AssetCaches::Forget(assetPath);
    // The figures before this reload: taken once the last one has settled, they show any growth.
    std::printf("reload %s\n", SoakMeter::Format(SoakMeter::Measure(0)).c_str());
    AssetWatch::Reload r{assetPath, reloader->kind, engine::Time::frameCount(), {}};
    const bool ok = reloader->reload(assetPath, r.errors) && r.errors.empty();
    if (!reloader->inPlace) engine::AssetCaches::Forget(assetPath);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        Watched& w = s.files[fullPath];
        w.checking = false;
        w.broken = !ok;
        if (ok && !w.fresh.empty()) w.lastGood = std::move(w.fresh);
        w.fresh.clear();
    }
    if (ok) {
        s.shown.erase(assetPath);
        *restart = *restart || !reloader->inPlace;
    } else {
        s.shown[assetPath] = r.errors;
        for (const std::string& e : r.errors)
            engine::Debug::LogError("watch: " + e);
    }
    std::printf("reload: %s %s frame %d %s\n", assetPath.c_str(), r.kind.c_str(), r.frame,
                ok ? "ok" : "kept the last good version");
    std::fflush(stdout);
    s.reloads.push_back(std::move(r));
}

void Frame() {
    State& s = S();
    bool restart = false;
    for (const std::string& path : s.watcher->Poll())
        TakeIn(path, &restart);
    if (restart) RestartLevel();
}

// The errors on screen: a dark red box along the top, the errors written over it.
void Overlay() {
    const std::vector<std::string> lines = AssetWatch::ShownErrors();
    if (lines.empty()) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // 16 px on the 540-wide reference screen, never below 12 px: readable on a small window too.
    const int fontSize = std::max(12, static_cast<int>(16 * std::min(w, h) / 540.0f));
    const float margin = 0.6f * fontSize;
    std::vector<std::string> text{"文件无法载入 A file does not load; the last good version plays on:"};
    text.insert(text.end(), lines.begin(), lines.end());
    // The box fits the wrapped text (about 0.6 of the font size a character), up to half the screen.
    const float perLine = std::max(1.0f, (w - 2 * margin) / (0.6f * fontSize));
    float rows = 0;
    std::string joined;
    for (const std::string& l : text) {
        rows += std::ceil(static_cast<float>(l.size()) / perLine) + 0.5f;  // words wrap early
        joined += (joined.empty() ? "" : "\n") + l;
    }
    const float boxHeight = std::min(h * 0.5f, rows * 1.3f * fontSize + 2 * margin);
    engine::render::Draw2D::Quad(nullptr, engine::Rect(0, h - boxHeight, w, boxHeight),
                                 engine::Color(0.45f, 0.05f, 0.05f, 0.9f));
    engine::render::Draw2D::Flush();
    engine::GUIStyle style;
    style.fontSize = fontSize;
    style.wordWrap = true;
    style.normal.textColor = engine::Color(1, 0.95f, 0.9f, 1);
    engine::GUI::Label(engine::Rect(margin, margin, w - 2 * margin, boxHeight - 2 * margin), joined, style);
}

app::ReportRegistrar s_report([](nlohmann::ordered_json& r) {
    if (!S().on) return;
    auto list = nlohmann::ordered_json::array();
    for (const AssetWatch::Reload& reload : S().reloads) {
        nlohmann::ordered_json e;
        e["file"] = reload.file;
        e["kind"] = reload.kind;
        e["frame"] = reload.frame;
        e["errors"] = reload.errors;
        list.push_back(e);
    }
    r["reloads"] = list;
    r["watchErrorsShown"] = AssetWatch::ShownErrors();
});

}  // namespace

void AssetWatch::Start() {
    State& s = S();
    if (s.on) return;
    s.on = true;
    s.watcher = std::make_unique<FileWatcher>();
    if (!s.watcher->native())
        engine::Debug::LogWarning("watch: no inotify here; looking at the files five times a second");
    engine::AssetFile::SetReadHook(&OnRead);
    engine::FrameSystems::Register(app::FrameSlots::kAssetWatch, "asset watch", &Frame);
    engine::FrameSystems::Register(app::FrameSlots::kWatchOverlay, "asset watch overlay", &Overlay);
}

bool AssetWatch::watching() {
    return S().on;
}

const std::vector<AssetWatch::Reload>& AssetWatch::reloads() {
    return S().reloads;
}

std::vector<std::string> AssetWatch::ShownErrors() {
    std::vector<std::string> lines;
    for (const auto& [file, errors] : S().shown)
        lines.insert(lines.end(), errors.begin(), errors.end());
    return lines;
}

}  // namespace app
