// Placement maths for the model tables: Euler angles to matrices, where a primitive ends up in
// model space, exact extents of a placed primitive, and mirroring a left part into its right
// twin. Shared by the tables themselves (bounds, mirrored parts), the preview tool and the scene
// builder, so all of them place a primitive the same way. Depends on glm and ModelSpec.h.
#pragma once

#include <glm/glm.hpp>

#include "models/ModelSpec.h"

namespace models {

/// Rotation of Euler angles in degrees, applied z, then x, then y (Ry · Rx · Rz).
glm::mat3 EulerRotation(glm::vec3 eulerDeg);

/// Euler angles (degrees, each −180 … 180) that EulerRotation turns back into `rotation`.
glm::vec3 RotationToEuler(const glm::mat3& rotation);

/// Translation · rotation of a part, weapon, accessory or primitive (no scale).
glm::mat4 PlaceMatrix(glm::vec3 position, glm::vec3 eulerDeg);

/// Where the primitive's unit shape goes relative to its owner: placement · scale. A capsule's
/// round ends keep the radius scale.x / 2 instead of being squashed (see ModelSpec.h).
glm::mat4 PrimitiveMatrix(const Primitive& prim);

/// Largest dot(direction, p) over every point p of the primitive placed by `owner` (a rigid
/// placement: translation and rotation) · its own placement: the support function. Exact for
/// every shape, so bounds are tight.
float ShapeSupport(const Primitive& prim, const glm::mat4& owner, glm::vec3 direction);

/// Lowest and highest corner of the box around the primitive placed by `owner`.
void ExtendBounds(const Primitive& prim, const glm::mat4& owner, glm::vec3& lo, glm::vec3& hi);

/// Which plane a mirrored twin is reflected in: z = 0 (left and right of a dinosaur facing +x)
/// or x = 0 (left and right of the flyer facing the camera).
enum class MirrorPlane { Z, X };

/// The mirror image of a placement (position and rotation) of an owner.
void MirrorPlacement(glm::vec3& position, glm::vec3& eulerDeg, MirrorPlane plane);

/// The mirror image of a primitive inside an owner that is mirrored too. Every unit shape is
/// symmetric in its own x, which is what lets a rotation stand in for the reflection.
Primitive MirroredPrimitive(const Primitive& prim, MirrorPlane plane);

}  // namespace models
