// Cuts the unit shapes of the model tables into triangles. Each shape is first made at its
// full size in its own frame (so round ends and rounded edges come out as the game defines
// them), then moved into model space.
#include "Tessellate.h"

#include <algorithm>
#include <cmath>

#include "models/ModelTransforms.h"
#include "models/Palettes.h"

namespace preview {
namespace {

// Turns one primitive, or a round stand, into coloured triangles appended to the caller's list.
// The shape picks a Make function, which pushes faces through Tri and Quad into a local ShapeMesh,
// the round shapes by way of Revolve and Disc; Emit then places the points and stamps colour, glow
// and id. Normals come from a formula per shape, not from the finished faces, and vertex order
// does not reliably tell the outer side.
constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 28;   // around cylinders, cones, spheres, capsules
constexpr int kLatitudeRings = 14;   // pole to pole on spheres
constexpr int kEdgeSteps = 4;        // steps across one rounded edge of a rounded box

struct Vert {
  glm::vec3 p, n;
};

// Collects triangles of one shape in its sized frame before they are placed.
class ShapeMesh {
 public:
  void Tri(const Vert& a, const Vert& b, const Vert& c) {
    // The cross product is twice the area long, so the squared test drops faces smaller than about
    // 5e-8. Revolve and the rounded box rely on this where rings or grid lines coincide.
    glm::vec3 face = glm::cross(b.p - a.p, c.p - a.p);
    if (glm::dot(face, face) < 1e-14f) return;  // poles and apexes
    tris_.push_back({a, b, c});
  }
  // The corners must go round the outline in order, as the split runs from a to c.
  void Quad(const Vert& a, const Vert& b, const Vert& c, const Vert& d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  struct T {
    Vert a, b, c;
  };
  const std::vector<T>& tris() const { return tris_; }

 private:
  std::vector<T> tris_;
};

// A surface of revolution about y: ring j has radius factor rr[j] (of the x / z half sizes),
// height y[j] and normal tilt; used for spheres and capsules.
void Revolve(ShapeMesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
             float halfX, float halfZ) {
  const int rings = static_cast<int>(profile.size());
  auto at = [&](int j, int i) {
    // i = kRoundSegments is a full turn, so the last quad of a ring closes the seam with the
    // first.
    float phi = 2.0f * kPi * static_cast<float>(i) / kRoundSegments;
    float c = std::cos(phi), s = std::sin(phi);
    Vert v;
    v.p = {profile[j].x * halfX * c, profile[j].y, profile[j].x * halfZ * s};
    // Normal of an ellipse-section surface: divide the round normal by the stretch.
    v.n = glm::normalize(glm::vec3(normals[j].x * c / std::max(halfX, 1e-4f), normals[j].y,
                                   normals[j].x * s / std::max(halfZ, 1e-4f)));
    return v;
  };
  for (int j = 0; j + 1 < rings; ++j)
    for (int i = 0; i < kRoundSegments; ++i) m.Quad(at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i));
}

// The vertex order is the same for both signs of ny, so only the normal tells which way the cap
// faces.
void Disc(ShapeMesh& m, float y, float halfX, float halfZ, float ny) {
  Vert centre{{0, y, 0}, {0, ny, 0}};
  for (int i = 0; i < kRoundSegments; ++i) {
    float a0 = 2.0f * kPi * i / kRoundSegments, a1 = 2.0f * kPi * (i + 1) / kRoundSegments;
    Vert v0{{halfX * std::cos(a0), y, halfZ * std::sin(a0)}, {0, ny, 0}};
    Vert v1{{halfX * std::cos(a1), y, halfZ * std::sin(a1)}, {0, ny, 0}};
    m.Tri(centre, v0, v1);
  }
}

// Takes half sizes, unlike the other makers, which take full ones.
void MakeBox(ShapeMesh& m, glm::vec3 h) {
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = h[(axis + 1) % 3];
      v[(axis + 2) % 3] = h[(axis + 2) % 3];
      glm::vec3 c = n * h;
      m.Quad({c - u - v, n}, {c + u - v, n}, {c + u + v, n}, {c - u + v, n});
    }
}

void MakeRoundedBox(ShapeMesh& m, glm::vec3 size, float rounding) {
  // Rounding is a fraction of the size, applied to a box from -0.5 to 0.5 that is stretched
  // afterwards, so edges turn elliptical on uneven sizes. At 0.5 the flat part vanishes and an
  // ellipsoid is left.
  const float r = std::clamp(rounding, 0.0f, 0.5f);
  if (r <= 0.0f) {
    MakeBox(m, size * 0.5f);
    return;
  }
  const float a = 0.5f - r;
  // Across a face: kEdgeSteps samples over each rounded edge, one flat span in the middle.
  std::vector<float> coords;
  // With r = 0.1 this gives -0.5, -0.492, -0.471, -0.438 and -0.4; the next loop mirrors them from
  // 0.4 up to 0.5.
  for (int k = kEdgeSteps; k >= 0; --k) coords.push_back(-a - r * std::sin(0.5f * kPi * k / kEdgeSteps));
  for (int k = 0; k <= kEdgeSteps; ++k) coords.push_back(a + r * std::sin(0.5f * kPi * k / kEdgeSteps));
  const int n = static_cast<int>(coords.size());
  auto vert = [&](glm::vec3 unit) {
    // Finds the nearest point of the inner box, then goes out from it by r. With a = 0.4 the
    // corner (0.5, 0.5, 0.5) lands at 0.4 + 0.1 / sqrt(3), about 0.458, on each axis. The result
    // depends on unit alone, so neighbouring faces share their edge points and leave no gaps.
    glm::vec3 inner = glm::clamp(unit, glm::vec3(-a), glm::vec3(a));
    glm::vec3 d = unit - inner;
    float len = glm::length(d);
    glm::vec3 dir = len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
    glm::vec3 p = (inner + dir * r) * size;
    // Points are multiplied by size but normals divided by it, which keeps them perpendicular to
    // the stretched surface.
    return Vert{p, glm::normalize(dir / glm::max(size, glm::vec3(1e-4f)))};
  };
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 nrm(0.0f);
      nrm[axis] = sign;
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      auto grid = [&](int i, int j) {
        glm::vec3 u = nrm * 0.5f;
        u[ua] = coords[i];
        u[va] = coords[j];
        return vert(u);
      };
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) m.Quad(grid(i, j), grid(i + 1, j), grid(i + 1, j + 1), grid(i, j + 1));
    }
}

void MakeSphere(ShapeMesh& m, glm::vec3 size) {
  std::vector<glm::vec2> profile, normals;
  const float hy = size.y * 0.5f;
  for (int j = 0; j <= kLatitudeRings; ++j) {
    float t = kPi * j / kLatitudeRings;
    profile.push_back({std::sin(t), hy * std::cos(t)});
    normals.push_back({std::sin(t), std::cos(t) / std::max(hy, 1e-4f)});
  }
  Revolve(m, profile, normals, size.x * 0.5f, size.z * 0.5f);
}

void MakeCapsule(ShapeMesh& m, glm::vec3 size) {
  const float cap = size.x * 0.5f;
  // Size (1, 3, 1) gives cap 0.5 and straight 1, so the round ends cover y from 1 to 1.5 and from
  // -1 to -1.5. When the height is no more than the width, straight is 0 and the two middle rings
  // coincide.
  const float straight = std::max(size.y * 0.5f - cap, 0.0f);
  std::vector<glm::vec2> profile, normals;
  const int half = kLatitudeRings / 2;
  for (int j = 0; j <= half; ++j) {
    float t = 0.5f * kPi * j / half;
    profile.push_back({std::sin(t), straight + cap * std::cos(t)});
    normals.push_back({std::sin(t), std::cos(t) / std::max(cap, 1e-4f)});
  }
  for (int j = 0; j <= half; ++j) {
    float t = 0.5f * kPi + 0.5f * kPi * j / half;
    profile.push_back({std::sin(t), -straight + cap * std::cos(t)});
    normals.push_back({std::sin(t), std::cos(t) / std::max(cap, 1e-4f)});
  }
  Revolve(m, profile, normals, cap, size.z * 0.5f);
}

void MakeCylinder(ShapeMesh& m, glm::vec3 size) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f, hz = size.z * 0.5f;
  // The side and the caps have vertices of their own, which keeps the rim sharp in smooth shading.
  Revolve(m, {{1.0f, hy}, {1.0f, -hy}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, hx, hz);
  Disc(m, hy, hx, hz, 1.0f);
  Disc(m, -hy, hx, hz, -1.0f);
}

void MakeCone(ShapeMesh& m, glm::vec3 size) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f, hz = size.z * 0.5f;
  // The side normal leans up by radius / height (after the x and z halves are divided out).
  float lean = 1.0f / std::max(size.y, 1e-4f);
  // Size (2, 4, 2) gives a side normal of 1 outward to 0.25 up, as radius 1 over height 4.
  Revolve(m, {{1e-4f, hy}, {1.0f, -hy}}, {{1.0f, lean}, {1.0f, lean}}, hx, hz);
  Disc(m, -hy, hx, hz, -1.0f);
}

void MakeWedge(ShapeMesh& m, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return glm::vec3(x, y, z) * h; };
  glm::vec3 down(0, -1, 0), back(0, 0, 1);
  // Perpendicular to the ramp, which climbs from the bottom edge at -z to the top edge at +z. For
  // height 1 and depth 2, the y and z parts (1, -0.5) times (1, 2) sum to 0.
  glm::vec3 slope = glm::normalize(glm::vec3(0, 1.0f / std::max(size.y, 1e-4f), -1.0f / std::max(size.z, 1e-4f)));
  m.Quad({P(-1, -1, -1), down}, {P(1, -1, -1), down}, {P(1, -1, 1), down}, {P(-1, -1, 1), down});
  m.Quad({P(-1, -1, 1), back}, {P(1, -1, 1), back}, {P(1, 1, 1), back}, {P(-1, 1, 1), back});
  m.Quad({P(-1, -1, -1), slope}, {P(1, -1, -1), slope}, {P(1, 1, 1), slope}, {P(-1, 1, 1), slope});
  for (float x : {-1.0f, 1.0f}) {
    glm::vec3 n(x, 0, 0);
    m.Tri({P(x, -1, -1), n}, {P(x, -1, 1), n}, {P(x, 1, 1), n});
  }
}

void Emit(const ShapeMesh& m, const glm::mat4& place, glm::vec4 colour, bool emissive, int id,
          std::vector<Triangle>& out) {
  // Normals stay perpendicular only while place rotates and moves without uneven scaling, which is
  // why sizes go into the mesh beforehand.
  const glm::mat3 rot(place);
  for (const auto& t : m.tris()) {
    Triangle tri;
    const Vert* v[3] = {&t.a, &t.b, &t.c};
    for (int k = 0; k < 3; ++k) {
      tri.p[k] = glm::vec3(place * glm::vec4(v[k]->p, 1.0f));
      tri.n[k] = glm::normalize(rot * v[k]->n);
    }
    tri.colour = colour;
    tri.emissive = emissive;
    tri.id = id;
    out.push_back(tri);
  }
}

}  // namespace

void Tessellate(const models::Primitive& prim, const glm::mat4& owner, glm::vec4 plate, int id,
                std::vector<Triangle>& out) {
  ShapeMesh m;
  // A negative scale gives the same solid as a positive one, so the makers can count on sizes of
  // zero or more.
  const glm::vec3 size = glm::abs(prim.scale);
  switch (prim.shape) {
    case models::Shape::Box: MakeBox(m, size * 0.5f); break;
    case models::Shape::RoundedBox: MakeRoundedBox(m, size, prim.rounding); break;
    case models::Shape::Cylinder: MakeCylinder(m, size); break;
    case models::Shape::Cone: MakeCone(m, size); break;
    case models::Shape::Sphere: MakeSphere(m, size); break;
    case models::Shape::Capsule: MakeCapsule(m, size); break;
    case models::Shape::Wedge: MakeWedge(m, size); break;
  }
  const glm::mat4 place = owner * models::PlaceMatrix(prim.position, prim.eulerDeg);
  // The list may already hold other primitives, so only triangles from this index on get the plate
  // mark.
  const size_t first = out.size();
  Emit(m, place, models::PrimitiveColour(prim, plate), prim.paint == models::Paint::Eye, id, out);
  if (prim.paint == models::Paint::Plate)
    for (size_t i = first; i < out.size(); ++i) out[i].plate = true;
}

void TessellateStand(glm::vec3 top, float radius, float height, glm::vec4 colour, int id,
                     std::vector<Triangle>& out) {
  ShapeMesh m;
  MakeCylinder(m, {radius * 2.0f, height, radius * 2.0f});
  glm::mat4 place(1.0f);
  // top is the centre of the upper face, but the cylinder is centred on its own origin: with top
  // at y 0 and height 2, the centre goes to -1.
  place[3] = glm::vec4(top - glm::vec3(0, height * 0.5f, 0), 1.0f);
  Emit(m, place, colour, false, id, out);
}

}  // namespace preview
