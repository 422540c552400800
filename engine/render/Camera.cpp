// Camera maths: projection, screen <-> world conversions, rays, visibility, the camera list.
#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Screen.h"
#include "render/RenderService.h"

namespace engine {
namespace {

// Guards against a zero depth or a degenerate size, where the maths would divide by zero.
constexpr float kTiny = 1e-7f;

// Keeps the sign, so a tiny negative depth still counts as behind the camera; zero itself becomes
// +kTiny.
float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }

}  // namespace

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The far edges are clamped, not the size, so a rect hanging off the screen loses the hidden
  // part: x = -0.25 with width 1 gives x0 = 0, x1 = 0.75 and three quarters of the screen's width.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return Rect{x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle has no ratio; 1 keeps the projection finite.
  if (r.width <= 0 || r.height <= 0) return 1.0f;
  return r.width / r.height;
}

Vector3 Camera::ViewportToView(Vector3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  // In perspective the half height grows with distance: at 60 degrees and z = 10 it is 10 *
  // tan(30°), about 5.77 units. At z = 0 every viewport point lands on the camera itself.
  float halfH = orthographic ? orthographicSize : vp.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * aspect();
  return Vector3(nx * halfW, ny * halfH, vp.z);
}

Vector3 Camera::ViewToViewport(Vector3 v) const {
  // Behind the camera z makes the half height negative, which mirrors x and y through the centre.
  // The returned z keeps its sign, so callers can tell such points apart.
  float halfH = orthographic ? orthographicSize : NonZero(v.z) * std::tan(glm::radians(fieldOfView) * 0.5f);
  halfH = NonZero(halfH);
  float halfW = NonZero(halfH * aspect());
  return Vector3(v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return ViewToViewport(Vector3(viewMatrix() * Vector4(world, 1.0f)));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector3 v = ViewportToView(viewport);
  // Scale is left out here as in viewMatrix(); otherwise the conversions there and back would
  // disagree.
  return transform().position() + transform().rotation() * v;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  Rect r = pixelRect();
  return Vector3(r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return Vector3((s.x - r.x) / NonZero(r.width), (s.y - r.y) / NonZero(r.height), s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 vp) const {
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(vp, nearClipPlane));
  if (orthographic) return Ray(nearPoint, transform().forward());
  // A second point one unit deeper on the same viewport position gives the direction, even when
  // the near distance is 0.
  Vector3 farPoint = ViewportToWorldPoint(Vector3(vp, nearClipPlane + 1.0f));
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 vp = ScreenToViewportPoint(Vector3(screen, 0));
  return ViewportPointToRay(Vector2(vp));
}

Matrix4 Camera::viewMatrix() const {
  // The camera's scale does not change what it sees.
  Matrix4 r = glm::mat4_cast(glm::conjugate(glm::normalize(transform().rotation())));
  // glm::translate multiplies on the right, so a point is first moved relative to the camera and
  // then turned by the inverse rotation.
  return glm::translate(r, -transform().position());
}

Matrix4 Camera::projectionMatrix() const {
  // Keeps the near plane in front of the camera and the far plane beyond it, as the projection
  // divides by their difference.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), n, f);
}

float Camera::PixelsPerUnitAt(Vector3 world) const {
  const float h = pixelRect().height;
  if (orthographic) return orthographicSize > 0 ? h / (2.0f * orthographicSize) : 0.0f;
  // Depth is measured along the forward axis, and points nearer than the near plane, or behind it,
  // count as lying on it.
  const float d = std::max(nearClipPlane, glm::dot(world - transform().position(), transform().forward()));
  return h / (2.0f * d * std::tan(glm::radians(fieldOfView) * 0.5f));
}

bool Camera::IsVisible(const Bounds& b) const {
  if (b.isEmpty()) return false;
  Matrix4 m = projectionMatrix() * viewMatrix();
  // The six clip planes from the rows of the matrix; a box is outside when it lies wholly
  // behind one of them.
  glm::mat4 t = glm::transpose(m);
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
  // minus another: left, right, bottom, top, near, far. Only signs matter, so they stay
  // unnormalised.
  const Vector4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  Vector3 c = b.center, e = b.extents;
  for (const Vector4& p : planes) {
    // The box's reach along the plane's normal: if even the corner furthest inward is behind, the
    // whole box is.
    float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    if (glm::dot(Vector3(p), c) + p.w + r < 0) return false;
  }
  return true;
}

Camera* Camera::main() {
  for (Camera* c : RenderState().cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return RenderState().cameras; }

std::vector<Camera*> Camera::CamerasInDrawOrder() {
  std::vector<Camera*> list = RenderState().cameras;
  // Stable, so cameras of equal depth keep their enable order; sorting a copy leaves the shared
  // list, which main() searches in order, untouched.
  std::stable_sort(list.begin(), list.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return list;
}

void Camera::OnEnable() { RenderService::Add(RenderState().cameras, this); }
void Camera::OnDisable() { RenderService::Remove(RenderState().cameras, this); }

}  // namespace engine
