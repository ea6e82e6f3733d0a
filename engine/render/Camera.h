#pragma once
// A perspective (or orthographic) view of the world drawn each frame in depth order, into the screen
// or a render target, within its viewport rect (0..1 of the target). Camera::main() is the first
// enabled camera tagged "MainCamera". The camera looks along its transform's +z.
// Authored fields: fieldOfView, nearClipPlane, farClipPlane, depth, rect (x, y, width, height),
// clearFlags, backgroundColor, cullingMask, orthographic, orthographicSize, targetTexture (a shared
// target name), targetWidth, targetHeight, targetDepth.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float deg) { m_fieldOfView = deg; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float d) { m_near = d; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float d) { m_far = d; }
    float depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    float orthographicSize() const { return m_orthographicSize; }  // half the view height, world units
    void SetOrthographicSize(float s) { m_orthographicSize = s; }
    CameraClearFlags clearFlags() const { return static_cast<CameraClearFlags>(m_clearFlags); }
    void SetClearFlags(CameraClearFlags f) { m_clearFlags = static_cast<int>(f); }
    const Color& backgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& c) { m_background = c; }
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }

    // Viewport in 0..1 of the target.
    Rect rect() const { return {m_rect.x, m_rect.y, m_rect.z, m_rect.w}; }
    void SetRect(const Rect& r) { m_rect = {r.x, r.y, r.width, r.height}; }
    // Viewport in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { m_target = std::move(rt); }

    // World to the camera's own space (x right, y up, z forward), no scale.
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space (GL conventions).
    Matrix4x4 projectionMatrix() const;

    // World point to screen pixels of the target (z = distance in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen pixels plus a distance in front of the camera (z) back to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    // Draws this camera now (into its target or the screen).
    void Render();

    static Camera* main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // Sets up lighting and draws every enabled camera by depth (the render frame phase).
    static void RenderAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.Camera"; }

private:
    void Register();
    void Unregister();
    int TargetWidth() const;
    int TargetHeight() const;

    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    Vector4 m_rect{0, 0, 1, 1};
    int m_clearFlags = 0;
    Color m_background{0.19f, 0.30f, 0.47f, 1.0f};
    int m_cullingMask = -1;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    std::string m_targetName;
    int m_targetWidth = 256;
    int m_targetHeight = 256;
    int m_targetDepth = 24;
    std::shared_ptr<RenderTexture> m_target;
    bool m_registered = false;
};

}  // namespace engine
