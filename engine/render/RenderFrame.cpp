// The render layer's place in the frame: cameras in the render phase, queued 2D quads flushed after
// the canvases and labels, and the frame shown (window) or kept (headless) in the present phase.
// With no device every step returns at once.
#include "engine/core/FrameOrder.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

namespace {

struct RenderFrameRegistrar {
    RenderFrameRegistrar() {
        FrameSystems::Register(FrameOrder::kCameras, "render.cameras", [] { Camera::RenderAll(); });
        FrameSystems::Register(FrameOrder::kFlush2D, "render.flush2d", [] { Draw2D::Flush(); });
        FrameSystems::Register(FrameOrder::kPresent, "render.present", [] {
            Device* d = Device::Get();
            if (!d) return;
            Draw2D::Flush();
            RenderTexture::SetActive(nullptr);
            d->Present();
        });
    }
};

RenderFrameRegistrar s_registrar;

}  // namespace

}  // namespace engine::render
