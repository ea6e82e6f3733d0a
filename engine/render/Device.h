#pragma once
// The one OpenGL ES 3.0 device of the process: headless (EGL surfaceless, an offscreen frame) or on
// the SDL window (made by engine::Window::Open). Code that draws asks Device::Get() and does nothing
// when it is nullptr: most tests and headless runs have no device.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace engine::render {

class GpuName;

// What a window system provides under the device: a current context, a default frame, a swap.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;
    virtual bool MakeCurrent() = 0;
    virtual void Swap() = 0;
    // GL framebuffer of the screen (0 for a window); size in pixels.
    virtual uint32_t screenFramebuffer() const = 0;
};

class Device {
public:
    // A device with an offscreen screen of w x h pixels and no window; nullptr and a message when no
    // GLES 3 context can be made. Fails when a device already exists.
    static Device* CreateHeadless(int width, int height, std::string* error);
    // A device on a context made by a window system (used by engine::Window).
    static Device* CreateWithContext(std::unique_ptr<DeviceContext> context, int width, int height,
                                     std::string* error);
    // The live device, or nullptr.
    static Device* Get();
    // Frees the device and its screen; resources still held afterwards just drop their GL names.
    static void Destroy();

    int width() const { return m_width; }    // screen pixels
    int height() const { return m_height; }  // screen pixels
    bool headless() const { return m_headless; }
    const std::string& rendererName() const { return m_renderer; }
    // Resizes the screen (window resize; headless re-makes the offscreen frame).
    void Resize(int width, int height);

    // Binds the screen as the draw target (full viewport).
    void BindScreen();
    uint32_t screenFramebuffer() const;
    // Shows the frame (window) or keeps it for read-back (headless), then holds the CPU back until
    // at most kFramesInFlight frames are queued on the device.
    void Present();
    // Frames the CPU may run ahead of the device: a driver that queues every frame the CPU issues
    // holds each frame's commands and data until it is drawn, and memory grows with the lead.
    static constexpr int kFramesInFlight = 2;
    // Frames issued and not yet known to be drawn (at most kFramesInFlight after each Present).
    int framesInFlight() const { return static_cast<int>(m_frameFences.size()); }

    // Render resources alive now (textures, targets, materials, shaders) plus GL names held.
    static long LiveObjectCount();
    // GL names currently held by resources of this device.
    static long LiveGpuNames();
    // Changes each time a device is made; GL names of an earlier device are never deleted on a new one.
    static uint64_t generation();

    ~Device();

private:
    friend class GpuName;
    Device() = default;
    bool Init(std::string* error);
    void MakeScreen();
    // Marks the end of a frame with a fence and waits on the oldest while too many are queued.
    void BoundFramesInFlight();
    void DropFrameFences();

    std::unique_ptr<DeviceContext> m_context;
    int m_width = 0;
    int m_height = 0;
    bool m_headless = false;
    std::string m_renderer;
    // The headless screen: colour + depth of m_width x m_height.
    uint32_t m_screenFbo = 0;
    uint32_t m_screenColor = 0;
    uint32_t m_screenDepth = 0;
    std::deque<void*> m_frameFences;  // GLsync of each frame still queued, oldest first
};

}  // namespace engine::render
