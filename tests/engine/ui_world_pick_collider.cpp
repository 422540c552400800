// Collider set-up for the 3D pointer tests, kept in its own file so the test itself includes
// only the camera's headers.
#include "physics/Collider.h"

namespace dino_test {

void AddBoxCollider(engine::GameObject* object, engine::Vector3 size) {
  object->AddComponent<engine::BoxCollider>()->size = size;
}

}  // namespace dino_test
