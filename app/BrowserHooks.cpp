// What the browser page (and its tests) may ask the running game: the report as it stands now and
// where a named UI object sits on the screen, so that a test can touch it like a finger would.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>

#include "app/Report.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
std::string s_answer;  // the last answer, valid until the next call
}  // namespace

// The same JSON as the end-of-run report, for the game as it stands at this frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* huewave_report_now() {
    s_answer = app::BuildReport(engine::Time::frameCount()).dump();
    return s_answer.c_str();
}

// "[x, y]" in screen pixels with the origin at the top-left (the page's way), or "null".
extern "C" EMSCRIPTEN_KEEPALIVE const char* huewave_ui_center(const char* objectName) {
    const auto at = engine::Input::ResolveClick(objectName ? objectName : "");
    s_answer = "null";
    if (at)
        s_answer =
            "[" + std::to_string(at->x) + ", " + std::to_string(engine::Screen::height() - 1 - at->y) + "]";
    return s_answer.c_str();
}
#endif
