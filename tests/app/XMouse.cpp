// A test helper that clicks the game's window with the X server's own pointer (the XTEST extension),
// so a windowed run is driven exactly as a player's mouse drives it. Each step waits for a file to
// appear (the screenshot of a state change), then clicks window pixels; the last step closes the
// window as its close button would.
//   huewave_xmouse DIR TIMEOUT_S STEP...   STEP: FILE:X,Y[;X,Y...] (FILE relative to DIR) | FILE:close
//   | FILE:drag:X,Y;X,Y... (press at the first point, move through the others, release at the last)
//   | FILE:pause:MS | FILE:play:SECONDS (waits until the game has played that long since the step
//   began, read from the recording named by $HUEWAVE_XMOUSE_RECORDING: a loaded machine's slow
//   frames then delay the next step instead of moving it earlier in the game). With that recording
//   a drag also waits for the game's frames between its points.
// Exit 77 when XTEST is not available (the test is skipped), 1 on a time-out or missing window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

Window FindNamed(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = FindNamed(d, children[i], name);
    if (children) XFree(children);
    return found;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Played {
    double seconds = 0;
    long frame = 0;
};

// How far the game has played, from the recording at `path`: each frame plays the last step named
// ("dt" on the frame's line, or the opening line's), lines without one only mark the frame count.
Played PlayedSoFar(const char* path) {
    std::ifstream in(path);
    std::string line;
    double played = 0, step = 0;
    long last = 0;
    const auto number = [&line](const char* key, double& out) {
        const size_t at = line.find(key);
        if (at == std::string::npos) return false;
        out = std::strtod(line.c_str() + at + std::strlen(key), nullptr);
        return true;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line.back() != '}') break;  // a line still being written
        double frame = 0, dt = 0;
        const bool hasDt = number("\"dt\":", dt);
        if (!number("\"frame\":", frame)) {
            if (hasDt) step = dt;
            continue;
        }
        const long f = static_cast<long>(frame);
        if (f <= last) continue;
        if (hasDt) {
            played += double(f - last - 1) * step + dt;
            step = dt;
        } else {
            played += double(f - last) * step;
        }
        last = f;
    }
    return {played, last};
}

// With a recording, waits until the game has played `frames` more frames (a stalled frame would
// otherwise take a whole drag's presses and moves at once, which the game reads as a tap).
void WaitFrames(const char* recording, long frames, std::chrono::steady_clock::time_point deadline) {
    if (!recording) return;
    const long until = PlayedSoFar(recording).frame + frames;
    while (PlayedSoFar(recording).frame < until && std::chrono::steady_clock::now() < deadline)
        Pause(5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: huewave_xmouse DIR TIMEOUT_S STEP...\n");
        return 2;
    }
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeButton = xtst ? reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    auto fakeMotion = xtst ? reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent")) : nullptr;
    Display* d = XOpenDisplay(nullptr);
    if (!fakeButton || !fakeMotion || !d) {
        std::printf("SKIP: no X display or no XTEST library for a real pointer\n");
        return 77;
    }
    const std::filesystem::path dir = argv[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    const Window root = DefaultRootWindow(d);
    const char* recording = std::getenv("HUEWAVE_XMOUSE_RECORDING");
    for (int i = 3; i < argc; ++i) {
        const std::string step = argv[i];
        const size_t colon = step.find(':');
        const std::string file = step.substr(0, colon), action = step.substr(colon + 1);
        // The state change's screenshot is written in the frame that shows it.
        while (!std::filesystem::exists(dir / file)) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "huewave_xmouse: timed out waiting for %s\n", file.c_str());
                return 1;
            }
            Pause(10);
        }
        const Window game = FindNamed(d, root, "Huewave");
        if (!game) {
            std::fprintf(stderr, "huewave_xmouse: no window named Huewave\n");
            return 1;
        }
        if (action == "close") {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = game;
            e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(d, game, False, NoEventMask, &e);
            XFlush(d);
            continue;
        }
        auto toRoot = [&](int x, int y) {
            int rx = 0, ry = 0;
            Window child;
            XTranslateCoordinates(d, game, root, x, y, &rx, &ry, &child);
            fakeMotion(d, -1, rx, ry, CurrentTime);
            XFlush(d);
        };
        if (action.rfind("pause:", 0) == 0) {
            Pause(std::atoi(action.c_str() + 6));
            continue;
        }
        if (action.rfind("play:", 0) == 0) {
            if (!recording) {
                std::fprintf(stderr, "huewave_xmouse: play: needs HUEWAVE_XMOUSE_RECORDING\n");
                return 1;
            }
            const double until = PlayedSoFar(recording).seconds + std::atof(action.c_str() + 5);
            while (PlayedSoFar(recording).seconds < until) {
                if (std::chrono::steady_clock::now() > deadline) {
                    std::fprintf(stderr, "huewave_xmouse: timed out waiting for %s of play\n",
                                 action.c_str() + 5);
                    return 1;
                }
                Pause(10);
            }
            continue;
        }
        if (action.rfind("drag:", 0) == 0) {
            // A finger's drag: down, a move every couple of frames, up where it ends.
            bool pressed = false;
            for (size_t at = 5; at < action.size();) {
                const size_t end = action.find(';', at);
                int x = 0, y = 0;
                std::sscanf(action.c_str() + at, "%d,%d", &x, &y);
                toRoot(x, y);
                if (!pressed) {
                    Pause(50);
                    WaitFrames(recording, 2, deadline);
                    fakeButton(d, 1, True, CurrentTime);
                    XFlush(d);
                    pressed = true;
                }
                Pause(40);
                WaitFrames(recording, 2, deadline);
                at = end == std::string::npos ? action.size() : end + 1;
            }
            fakeButton(d, 1, False, CurrentTime);
            XFlush(d);
            Pause(100);
            continue;
        }
        size_t at = 0;
        while (at < action.size()) {
            const size_t end = action.find(';', at);
            int x = 0, y = 0;
            std::sscanf(action.c_str() + at, "%d,%d", &x, &y);
            int rx = 0, ry = 0;
            Window child;
            XTranslateCoordinates(d, game, root, x, y, &rx, &ry, &child);
            fakeMotion(d, -1, rx, ry, CurrentTime);
            XFlush(d);
            // Press and release in different frames of the 60 Hz loop, as a finger would.
            Pause(50);
            fakeButton(d, 1, True, CurrentTime);
            XFlush(d);
            Pause(50);
            fakeButton(d, 1, False, CurrentTime);
            XFlush(d);
            Pause(100);
            at = end == std::string::npos ? action.size() : end + 1;
        }
    }
    XCloseDisplay(d);
    return 0;
}
