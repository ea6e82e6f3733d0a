/*
 * Builds and tears down the state a test runs in. The constructor resets the engine's global
 * services, points them at a new temporary folder and then creates the optional scene and device;
 * the destructor resets again and deletes the folder. Because those services are shared by the
 * whole process, only one such world can be in use at a time.
 */
#include "engine/testing/HeadlessWorld.h"

#include <unistd.h>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Device.h"
#include "engine/storage/Prefs.h"

namespace engine::testing {

namespace fs = std::filesystem;

namespace {
std::string MakeTempDir() {
    // Static, so later worlds of the same process continue the sequence instead of repeating the
    // first name.
    static std::mt19937_64 rng{static_cast<unsigned long long>(::getpid())};
    // Only a name already taken is tried again: a full or read-only disk fails at once.
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("huewave-test-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(rng() % 1000000000ULL));
        std::error_code ec;
        // False without an error means the name already exists, and the loop draws another.
        if (fs::create_directory(p, ec)) return p.string();
        if (ec || !fs::exists(p))
            throw std::runtime_error("cannot make the test's data folder " + p.string() + ": " +
                                     (ec ? ec.message() : "not made"));
    }
}

// Runs at both ends of a world, so neither earlier state nor a test's leftovers carry over.
// Preferences are dropped unsaved.
void ResetEverything() {
    World::Get().Reset();
    MainLoop::Reset();
    Time::Reset();
    Application::Reset();
    Input::Reset();
    Prefs::Reload();
}
}  // namespace

HeadlessWorld::HeadlessWorld() : HeadlessWorld(Options{}) {}

HeadlessWorld::HeadlessWorld(Options options) {
    ResetEverything();
    m_dataPath = MakeTempDir();
    // Preferences load on first use, so setting the path here is early enough for them to come
    // from this folder.
    Application::SetPersistentDataPath(m_dataPath);
    Time::SetFixedStep(options.fixedStep);
    if (options.quietConsole) Debug::SetConsoleEnabled(false);
    if (options.createScene) m_scene = SceneManager::CreateScene("Test");
    // The result is ignored on purpose: a test that needs drawing asks hasDevice.
    if (options.device) EnsureDevice(Screen::width(), Screen::height());
}

bool HeadlessWorld::hasDevice() {
    return render::Device::Get() != nullptr;
}

bool HeadlessWorld::EnsureDevice(int width, int height, std::string* error) {
    static std::string s_failure;  // why the first attempt failed; no retries after it
    if (render::Device::Get()) return true;
    if (s_failure.empty()) {
        std::string why;
        if (render::Device::CreateHeadless(width, height, &why)) return true;
        // Must not be empty, because an empty text means that no attempt has failed yet.
        s_failure = why.empty() ? std::string("no GLES 3 context") : why;
        Debug::LogWarning("no GPU device (" + s_failure + "): the world runs on without drawing");
    }
    if (error) *error = s_failure;
    return false;
}

HeadlessWorld::~HeadlessWorld() {
    ResetEverything();
    Debug::SetConsoleEnabled(true);
    std::error_code ec;
    // The error_code form does not throw on a failed deletion, which matters inside a destructor.
    fs::remove_all(m_dataPath, ec);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        MainLoop::Step();
}

void HeadlessWorld::Down(Vector2 px) {
    Input::PointerDown(px);
}
void HeadlessWorld::Move(Vector2 px) {
    Input::PointerMove(px);
}
void HeadlessWorld::Up(Vector2 px) {
    Input::PointerUp(px);
}
// Press and release are both sent before the next Step, so the frame sees a complete tap.
void HeadlessWorld::Key(const std::string& name) {
    Input::KeyDown(KeyFromName(name));
    Input::KeyUp(KeyFromName(name));
}
void HeadlessWorld::Pause(bool paused) {
    Application::PostEvent({AppEventType::Pause, paused});
}
void HeadlessWorld::Focus(bool focused) {
    Application::PostEvent({AppEventType::Focus, focused});
}
void HeadlessWorld::Quit() {
    MainLoop::Shutdown();
}

}  // namespace engine::testing
