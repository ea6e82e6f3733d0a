#include "app/Screenshots.h"

#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Device.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SafeFile.h"
#include "flow/EventManager.h"
#include "flow/state/GameController.h"

namespace app {

namespace {

struct State {
    bool started = false;
    std::string dir;
    int count = 0;
    std::vector<std::string> pending;  // state names changed into during this frame
    engine::Ref<EventManager> listeningOn;
};

State& S() {
    static State s;
    return s;
}

bool OnStateEvent(IEvent&) {
    // Handlers run after the state is recorded, so the controller already holds the new state.
    auto* controller = engine::FindObjectOfType<GameController>();
    S().pending.push_back(ToString(controller ? controller->GameState() : EGameState::None));
    return true;
}

// The bus is made on first use and may be replaced in a later scene: listen on whichever is live.
void Listen() {
    auto* bus = engine::FindObjectOfType<EventManager>();
    if (!bus || S().listeningOn == bus) return;
    S().listeningOn = bus;
    for (EEventType key : {EEventType::Game_Prepare, EEventType::Game_Playing, EEventType::Game_Win,
                           EEventType::Game_Lose, EEventType::System_Shop})
        bus->AddListener(key, EventHandle(&OnStateEvent));
}

std::string FileName(int n, const std::string& scene, const std::string& state) {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", n);
    return std::string(num) + "_" + scene + "_" + state + ".png";
}

void Capture() {
    State& s = S();
    Listen();
    if (s.pending.empty()) return;
    std::vector<std::string> states;
    states.swap(s.pending);
    auto* device = engine::render::Device::Get();
    if (!device) return;
    engine::RenderTexture::SetActive(nullptr);
    engine::Texture2D frame(device->width(), device->height(), engine::TextureFormat::RGB24);
    frame.ReadPixels(
        engine::Rect(0, 0, static_cast<float>(device->width()), static_cast<float>(device->height())), 0, 0);
    const auto png = frame.EncodeToPNG();
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    const std::string scene = active ? active->name() : "none";
    for (const std::string& state : states) {
        const std::string path = (std::filesystem::path(s.dir) / FileName(++s.count, scene, state)).string();
        std::string error;
        if (!engine::SafeFile::Write(
                path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
            engine::Debug::LogError("screenshot " + path + ": " + error);
    }
}

}  // namespace

bool Screenshots::Start(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error) *error = "cannot make the screenshot folder " + dir + ": " + ec.message();
        return false;
    }
    S().dir = dir;
    if (!S().started) {
        S().started = true;
        engine::FrameSystems::Register(engine::FrameOrder::kScreenshots, "screenshots", &Capture);
    }
    return true;
}

int Screenshots::Count() {
    return S().count;
}

}  // namespace app
