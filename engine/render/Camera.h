// Cameras: what part of the world is drawn where on the screen, and the conversions between
// world points, screen pixels and rays.
//
// Conventions: the world is left-handed and y-up and a camera looks along its +z. Screen points
// are pixels of Screen::width() × Screen::height() with the origin at the bottom-left, y up; the
// z of a screen point is the distance in front of the camera in world units (along its forward
// axis). Viewport points are the same in fractions of the camera's rectangle (0 … 1).
#pragma once
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Bounds.h"
#include "render/Ray.h"

namespace engine {

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  bool orthographic = false;
  /// Half the height of the view in world units (orthographic).
  float orthographicSize = 5;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Cameras draw in increasing depth; a higher one draws over a lower one.
  float depth = 0;
  /// Bit n set = objects on layer n are drawn.
  int cullingMask = -1;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// The part of the screen drawn into, in fractions (0, 0, 1, 1 = all of it).
  Rect rect{0, 0, 1, 1};

  /// Width over height of the camera's part of the screen.
  float aspect() const;
  /// The camera's part of the screen in pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  /// True when the camera draws objects on this layer.
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// (x, y) in pixels, z = distance in front of the camera → world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  /// The ray from the near plane through a screen pixel.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;

  /// World → camera space (camera space is left-handed too: x right, y up, z forward).
  Matrix4 viewMatrix() const;
  /// Camera space → clip space (OpenGL depth range -1 … 1).
  Matrix4 projectionMatrix() const;
  /// True when any part of the box may be inside the view.
  bool IsVisible(const Bounds& worldBounds) const;
  /// Screen pixels one world unit covers at a world point (the same everywhere when
  /// orthographic).
  float PixelsPerUnitAt(Vector3 world) const;

  /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
  /// Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();
  /// The same, in drawing order (depth, then enable order).
  static std::vector<Camera*> CamerasInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // View-space point (x right, y up, z forward) of a viewport point at distance z.
  Vector3 ViewportToView(Vector3 viewport) const;
  Vector3 ViewToViewport(Vector3 view) const;
};

}  // namespace engine
