// Which 3D object lies under a screen point: a ray from the main camera into the physics
// world, as far as the camera sees and only on the layers it draws.
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/EventSystem.h"

namespace engine::ui {

GameObject* PickWorldObject(Vector2 screenPoint, Vector3* hitPoint) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ray ray = camera->ScreenPointToRay(screenPoint);
  float reach = camera->farClipPlane - camera->nearClipPlane;
  if (reach <= 0) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, camera->cullingMask & Physics::DefaultRaycastLayers))
    return nullptr;
  // Through the hit's transform: the collider's object, without needing the collider's header.
  Transform* t = hit.transform();
  if (!t) return nullptr;
  if (hitPoint) *hitPoint = hit.point;
  return &t->gameObject();
}

}  // namespace engine::ui
