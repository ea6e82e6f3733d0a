#include "app/Screenshots.h"

#include <filesystem>
#include <vector>

#include "app/FrameSlots.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Device.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SafeFile.h"
#include "flow/EventManager.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/PaintComposite.h"
#include "game/components/Context.h"
#include "statemachine/GameController.h"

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

std::vector<uint8_t> ReadTarget(engine::RenderTexture& rt) {
    engine::RenderTexture::SetActive(&rt);
    engine::Texture2D image(rt.width(), rt.height(), engine::TextureFormat::RGBA32);
    image.ReadPixels(engine::Rect(0, 0, static_cast<float>(rt.width()), static_cast<float>(rt.height())), 0,
                     0);
    engine::RenderTexture::SetActive(nullptr);
    return image.GetRawTextureData();
}

// The garment as it is shown: the paint layer over the confirmed base, as the garment's shader
// composites them (stains after the last print station are still in the paint layer).
std::vector<uint8_t> GarmentPNG() {
    const Huewave::BrushCode::BrushDraw* painter = Huewave::Context::GetInstance()->BrushDraw.get();
    if (!painter || !painter->m_rtRender) return {};
    engine::RenderTexture& base = *painter->m_rtRender;
    const int w = base.width(), h = base.height();
    std::vector<uint8_t> pixels = ReadTarget(base);
    if (painter->m_rtPaint) {
        engine::RenderTexture& paint = *painter->m_rtPaint;
        const std::vector<uint8_t> over = ReadTarget(paint);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The layers may differ in size: the paint is sampled at the same texture coordinate.
                const size_t o =
                    (static_cast<size_t>(y * paint.height() / h) * paint.width() + x * paint.width() / w) * 4;
                uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                for (int c = 0; c < 3; ++c)
                    p[c] = Huewave::BrushCode::CompositeOverBase(p[c], over[o + c], over[o + 3]);
                p[3] = 255;
            }
    }
    auto image = engine::Texture2D::FromPixels(w, h, pixels.data());
    return image->EncodeToPNG();
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& png) {
    const std::string path = (std::filesystem::path(S().dir) / name).string();
    std::string error;
    if (!engine::SafeFile::Write(
            path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
        engine::Debug::LogError("screenshot " + path + ": " + error);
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
        WriteFile(FileName(++s.count, scene, state), png);
        // A level's end: its final frame (above) and the garment it made.
        if (state == ToString(EGameState::GameWin) || state == ToString(EGameState::GameLose)) {
            const std::vector<uint8_t> garment = GarmentPNG();
            if (!garment.empty()) WriteFile(FileName(++s.count, scene, "garment"), garment);
        }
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
        engine::FrameSystems::Register(app::FrameSlots::kScreenshots, "screenshots", &Capture);
    }
    return true;
}

int Screenshots::Count() {
    return S().count;
}

}  // namespace app
