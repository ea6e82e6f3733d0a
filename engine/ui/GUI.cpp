/*
 * Collects label calls during a frame and draws them together when the GUI phase runs. DrawQueued
 * moves the queue into the last-frame list, then lays out each label through the memo in its slot
 * and draws it in the default font.
 */
#include "engine/ui/GUI.h"

#include "engine/core/FrameOrder.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextDraw.h"
#include "engine/ui/TextLayoutMemo.h"

namespace engine {

namespace {

struct Queues {
    std::vector<GUI::LabelCall> queued;
    std::vector<GUI::LabelCall> last;
    // One layout per label slot: the labels of a frame usually repeat the last frame's, in order.
    std::vector<ui::TextLayoutMemo> layouts;
};
Queues& Q() {
    static Queues s_q;
    return s_q;
}

struct GuiPhase {
    GuiPhase() {
        FrameSystems::Register(FrameOrder::kGuiLabels, "ui.gui", [] { GUI::DrawQueued(); });
        FrameSystems::Register(FrameOrder::kResetGuiLabels, "ui.gui", [] { Q() = Queues{}; });
    }
} s_guiPhase;

}  // namespace

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Q().queued.push_back({position, text, style});
}

const std::vector<GUI::LabelCall>& GUI::lastFrameLabels() {
    return Q().last;
}

void GUI::DrawQueued() {
    Queues& q = Q();
    // Done before the early returns, so the labels can be read back without a device and the queue
    // does not grow from frame to frame.
    q.last.swap(q.queued);
    q.queued.clear();
    if (q.last.empty() || !render::Device::Get()) return;
    auto font = ui::Font::Default();
    if (!font) return;
    const float screenH = static_cast<float>(render::Draw2D::targetHeight());
    // Grows only, so the memos survive a frame with fewer labels.
    if (q.layouts.size() < q.last.size()) q.layouts.resize(q.last.size());
    for (size_t i = 0; i < q.last.size(); ++i) {
        const LabelCall& call = q.last[i];
        ui::TextSettings s;
        s.fontSize = static_cast<float>(call.style.fontSize > 0 ? call.style.fontSize : 14);
        s.alignment = call.style.alignment;
        s.wrap = call.style.wordWrap;
        s.truncate = false;
        s.extents = call.position.size();
        const ui::TextLayoutResult& layout = q.layouts[i].Get(*font, call.text, s);
        // Label positions count down from the top, while drawing counts up from the bottom: on a
        // 600-pixel target, y 10 becomes 590.
        const Vector2 topLeft(call.position.x, screenH - call.position.y);
        ui::DrawLaidText(*font, layout, topLeft, 1.0f, s.fontSize, call.style.normal.textColor);
    }
    render::Draw2D::Flush();
}

}  // namespace engine
