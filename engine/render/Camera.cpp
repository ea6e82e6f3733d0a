/*
 * Turns a camera's settings into view and projection matrices, converts points between world space
 * and target pixels, and draws the enabled cameras. Enabling or disabling a camera adds it to or
 * removes it from one shared list, which main() searches and RenderAll draws from. RenderAll
 * applies the lights, clears the screen and calls Render on the cameras by rising depth; Render
 * selects the target, clears the viewport, then sorts and draws the visible renderers. Drawing,
 * aspect and point conversion all take the viewport from pixelRect, so they agree with each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/NoDestructor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GLES.h"
#include "engine/render/Light.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

HUEWAVE_COMPONENT(Camera, "Engine.Camera");

namespace {
// Holds plain pointers and owns none of them; a camera takes itself out when disabled or
// destroyed.
std::vector<Camera*>& Registry() {
    static NoDestructor<std::vector<Camera*>> s_cameras;  // see NoDestructor.h
    return *s_cameras;
}
// Queues below this sort near to far; 2500 itself and above sort far to near.
constexpr int kTransparentQueue = 2500;
}  // namespace

Camera::Camera() = default;
// Covers a camera destroyed while still enabled, whose pointer would otherwise stay in the list.
// After OnDisable it does nothing.
Camera::~Camera() {
    Unregister();
}

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", m_fieldOfView);
    v.Field("nearClipPlane", m_near);
    v.Field("farClipPlane", m_far);
    v.Field("depth", m_depth);
    v.Field("rect", m_rect);
    v.Field("clearFlags", m_clearFlags);
    v.Field("backgroundColor", m_background);
    v.Field("cullingMask", m_cullingMask);
    v.Field("orthographic", m_orthographic);
    v.Field("orthographicSize", m_orthographicSize);
    v.Field("targetTexture", m_targetName);
    v.Field("targetWidth", m_targetWidth);
    v.Field("targetHeight", m_targetHeight);
    v.Field("targetDepth", m_targetDepth);
}

// A target already set from code wins over the authored name. The name and size fields are used
// only here, so changing them later does not swap the target.
void Camera::Awake() {
    if (!m_targetName.empty() && !m_target)
        m_target = RenderTexture::Named(m_targetName, m_targetWidth, m_targetHeight, m_targetDepth);
}

void Camera::OnEnable() {
    Register();
}
void Camera::OnDisable() {
    Unregister();
}

void Camera::Register() {
    // Keeps each camera in the list at most once; a second entry would draw it twice a frame.
    if (m_registered) return;
    Registry().push_back(this);
    m_registered = true;
}

void Camera::Unregister() {
    if (!m_registered) return;
    auto& all = Registry();
    // Remove and erase keep the order of the other cameras, which main() and the drawing of equal
    // depths depend on.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_registered = false;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Falls back from render target to device to Screen, so viewport maths also works in runs without
// a device.
int Camera::TargetWidth() const {
    if (m_target) return m_target->width();
    return render::Device::Get() ? render::Device::Get()->width() : Screen::width();
}

int Camera::TargetHeight() const {
    if (m_target) return m_target->height();
    return render::Device::Get() ? render::Device::Get()->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // The viewport is kept inside the target, as a driver would clip it.
    const float x0 = std::clamp(m_rect.x, 0.0f, 1.0f), y0 = std::clamp(m_rect.y, 0.0f, 1.0f);
    // The far edges are clamped from the unclamped rect, so a part outside the target is cut off,
    // not shifted inside: x -0.25 with width 0.5 covers 0 to 0.25, or 200 pixels of 800.
    const float x1 = std::clamp(m_rect.x + m_rect.z, 0.0f, 1.0f),
                y1 = std::clamp(m_rect.y + m_rect.w, 0.0f, 1.0f);
    return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Uses position and rotation only, so scale on the transform cannot stretch the view and z stays a
// distance in world units.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4x4 camToWorld =
        glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(camToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    // Camera space looks along +z; GL clip space wants -z, so z is flipped first.
    const Matrix4x4 flip = glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
    const float a = aspect();
    Matrix4x4 p;
    // The vertical extent is the authored one and the width follows the aspect: size 5 at aspect 2
    // shows 20 by 10 units.
    if (m_orthographic)
        p = glm::ortho(-m_orthographicSize * a, m_orthographicSize * a, -m_orthographicSize,
                       m_orthographicSize, m_near, m_far);
    else
        p = glm::perspective(glm::radians(m_fieldOfView), a, m_near, m_far);
    return p * flip;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective w is the distance in front, so it is 0 in the camera's own plane and the
    // small value keeps the division defined. Behind the camera w is negative and x and y come out
    // mirrored, so callers must check that z is positive.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

// Undoes WorldToScreenPoint. The z is measured along the camera's forward axis, not along the ray
// through the pixel; an empty viewport acts as its centre.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float nx = r.width > 0 ? ((screen.x - r.x) / r.width) * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? ((screen.y - r.y) / r.height) * 2.0f - 1.0f : 0.0f;
    const float z = screen.z;
    Vector3 local;
    if (m_orthographic) {
        local = {nx * m_orthographicSize * aspect(), ny * m_orthographicSize, z};
    } else {
        // Half the view height at distance z: 60 degrees at z 10 gives tan(30) * 10, about 5.77.
        const float halfH = std::tan(glm::radians(m_fieldOfView) * 0.5f) * z;
        local = {nx * halfH * aspect(), ny * halfH, z};
    }
    return transform()->position() + transform()->rotation() * local;
}

void Camera::Render() {
    if (!render::Device::Get()) return;
    // Queued quads belong to the target active until now, so they must be drawn before it changes.
    render::Draw2D::Flush();
    RenderTexture::SetActive(m_target.get());
    const Rect px = pixelRect();
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    if (w <= 0 || h <= 0) return;
    render::RenderState::SetViewport(x, y, w, h);
    // Depth clears only the depth, SolidColor the background as well, both within the viewport, so
    // an earlier camera's picture outside it survives.
    if (clearFlags() != CameraClearFlags::Nothing)
        render::RenderState::ClearRect(x, y, w, h, true, clearFlags() == CameraClearFlags::SolidColor,
                                       m_background);
    const Matrix4x4 vp = projectionMatrix() * worldToCameraMatrix();
    const Vector3 eye = transform()->position();
    struct Item {
        Renderer* r;
        int queue;
        float distance;
    };
    std::vector<Item> items;
    for (Renderer* r : Renderer::All())
        if (r->IsVisibleTo(m_cullingMask))
            items.push_back({r, r->renderQueue(), glm::length(r->transform()->position() - eye)});
    // The stable sort leaves ties in Renderer::All() order, so they do not swap between frames. At
    // distances 3 and 8, queue 2000 draws 3 first and queue 3000 draws 8 first.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Opaque front to back (less overdraw); transparent back to front (correct blending).
        return a.queue < kTransparentQueue ? a.distance < b.distance : a.distance > b.distance;
    });
    for (const Item& it : items)
        it.r->Render(*this, vp);
    // Later draws into this target get all of it again. The target itself stays active after
    // Render.
    render::RenderState::SetViewport(0, 0, TargetWidth(), TargetHeight());
}

void Camera::RenderAll() {
    if (!render::Device::Get()) return;
    render::Draw2D::Flush();
    Light::ApplyToShaders();
    RenderTexture::SetActive(nullptr);
    // Areas that no camera covers show black instead of an old frame.
    render::RenderState::ClearTarget(true, true, Color::Black(), 1.0f);
    // Sorting a copy leaves the list in enabling order, and cameras enabled or disabled while
    // drawing cannot upset this loop.
    std::vector<Camera*> cams = Registry();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    for (Camera* c : cams)
        c->Render();
    RenderTexture::SetActive(nullptr);
}

}  // namespace engine
