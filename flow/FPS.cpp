#include "flow/FPS.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "foundation/Format.h"
#include "foundation/StaticResets.h"

namespace MoxUtils {

namespace {
// Assigns over the instance instead of deleting it, so pointers callers hold stay valid.
void ResetStatics() {
    *FPS::GetInstance() = FPS();
}
}  // namespace

FPS* FPS::GetInstance() {
    if (!s_instance) {
        s_instance = new FPS();
        BK::StaticResets::Add(&ResetStatics);
    }
    return s_instance;
}

void FPS::OnUpdate() {
    fValue1 += 1;
    float now = engine::Time::time();
    if (now - time1 >= 1.0f) {
        fValue2 = fValue1;
        fValue1 = 0;
        time1 = now;
    }
}

void FPS::OnGUI() {
    if (!m_bFps) return;
    // Top centre, below the counters' bar (which takes at most the top 7.5 % of the screen).
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    engine::GUI::Label({w * 0.5f - 120, h * 0.14f, 240, 60}, BK::Format("FPS:{0}", fValue2), s_GUIStyle);
}

}  // namespace MoxUtils
