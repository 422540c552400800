// Placement maths for the model tables: Euler rotations, primitive matrices, exact extents and
// mirrored twins. See ModelTransforms.h.
#include "models/ModelTransforms.h"

#include <algorithm>
#include <cmath>

namespace models {
namespace {

glm::mat3 AxisRotation(int axis, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  glm::mat3 m(1.0f);  // glm is column-major: m[column][row]
  switch (axis) {
    case 0:  // about x: y toward z
      m[1][1] = c; m[1][2] = s; m[2][1] = -s; m[2][2] = c;
      break;
    case 1:  // about y: z toward x
      m[0][0] = c; m[0][2] = -s; m[2][0] = s; m[2][2] = c;
      break;
    default:  // about z: x toward y
      m[0][0] = c; m[0][1] = s; m[1][0] = -s; m[1][1] = c;
      break;
  }
  return m;
}

glm::mat3 Reflection(MirrorPlane plane) {
  glm::mat3 m(1.0f);
  if (plane == MirrorPlane::Z) m[2][2] = -1.0f;
  else m[0][0] = -1.0f;
  return m;
}

// Keeps angles tidy (−180 … 180) and turns −0 into 0, so mirrored rows print cleanly.
float TidyAngle(float degrees) {
  float a = std::remainder(degrees, 360.0f);
  if (std::abs(a) < 1e-4f) a = 0.0f;
  return a;
}

}  // namespace

glm::mat3 EulerRotation(glm::vec3 eulerDeg) {
  return AxisRotation(1, eulerDeg.y) * AxisRotation(0, eulerDeg.x) * AxisRotation(2, eulerDeg.z);
}

glm::vec3 RotationToEuler(const glm::mat3& m) {
  // Ry · Rx · Rz has row 1 = (cx·sz, cx·cz, −sx), column 2 = (sy·cx, −sx, cy·cx).
  const float m12 = m[2][1];
  const float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::abs(m12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    z = 0.0f;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {TidyAngle(glm::degrees(x)), TidyAngle(glm::degrees(y)), TidyAngle(glm::degrees(z))};
}

glm::mat4 PlaceMatrix(glm::vec3 position, glm::vec3 eulerDeg) {
  glm::mat4 m(EulerRotation(eulerDeg));
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

glm::mat4 PrimitiveMatrix(const Primitive& prim) {
  glm::mat4 m = PlaceMatrix(prim.position, prim.eulerDeg);
  m[0] *= prim.scale.x;
  m[1] *= prim.scale.y;
  m[2] *= prim.scale.z;
  return m;
}

float ShapeSupport(const Primitive& prim, const glm::mat4& owner, glm::vec3 direction) {
  const glm::mat4 place = owner * PlaceMatrix(prim.position, prim.eulerDeg);
  const glm::vec3 centre(place[3]);
  const glm::vec3 d = glm::transpose(glm::mat3(place)) * direction;  // direction in the shape's frame
  const glm::vec3 s = glm::abs(prim.scale);
  const glm::vec3 half = s * 0.5f;
  auto across = [&](float dx, float dz) {  // support of the round cross-section in x and z
    return std::sqrt(dx * dx * half.x * half.x + dz * dz * half.z * half.z);
  };
  float local = 0.0f;
  switch (prim.shape) {
    case Shape::Box:
      local = glm::dot(glm::abs(d), half);
      break;
    case Shape::RoundedBox: {
      const float r = std::clamp(prim.rounding, 0.0f, 0.5f);
      const glm::vec3 inner = s * (0.5f - r), radii = s * r;
      local = glm::dot(glm::abs(d), inner) + glm::length(radii * d);
      break;
    }
    case Shape::Sphere:
      local = glm::length(half * d);
      break;
    case Shape::Cylinder:
      local = std::abs(d.y) * half.y + across(d.x, d.z);
      break;
    case Shape::Cone:
      local = std::max(d.y * half.y, -d.y * half.y + across(d.x, d.z));
      break;
    case Shape::Capsule: {
      const float cap = half.x;
      const float straight = std::max(half.y - cap, 0.0f);
      local = std::abs(d.y) * straight + std::sqrt(d.x * d.x * cap * cap + d.y * d.y * cap * cap +
                                                   d.z * d.z * half.z * half.z);
      break;
    }
    case Shape::Wedge: {
      local = -1e30f;
      for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) local = std::max(local, glm::dot(d, half * glm::vec3(x, -1.0f, z)));
        local = std::max(local, glm::dot(d, half * glm::vec3(x, 1.0f, 1.0f)));
      }
      break;
    }
  }
  return glm::dot(direction, centre) + local;
}

void ExtendBounds(const Primitive& prim, const glm::mat4& owner, glm::vec3& lo, glm::vec3& hi) {
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 e(0.0f);
    e[axis] = 1.0f;
    hi[axis] = std::max(hi[axis], ShapeSupport(prim, owner, e));
    lo[axis] = std::min(lo[axis], -ShapeSupport(prim, owner, -e));
  }
}

void MirrorPlacement(glm::vec3& position, glm::vec3& eulerDeg, MirrorPlane plane) {
  const glm::mat3 s = Reflection(plane);
  position = s * position;
  eulerDeg = RotationToEuler(s * EulerRotation(eulerDeg) * s);
}

Primitive MirroredPrimitive(const Primitive& prim, MirrorPlane plane) {
  // Inside a mirrored owner, S · R · (shape) = (S · R · Fx) · (Fx · shape), and Fx · shape is the
  // shape itself because every unit shape is symmetric in its own x.
  Primitive out = prim;
  const glm::mat3 s = Reflection(plane);
  glm::mat3 flipX(1.0f);
  flipX[0][0] = -1.0f;
  out.position = s * prim.position;
  out.eulerDeg = RotationToEuler(s * EulerRotation(prim.eulerDeg) * flipX);
  return out;
}

}  // namespace models
