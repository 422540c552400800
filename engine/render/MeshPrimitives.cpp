// The procedural primitives: boxes, rounded boxes, cylinders, cones, spheres, capsules, wedges,
// planes, quads and height fields. Every triangle is turned to face the way its vertex normals
// point, so a generator only has to get the normals right.
#include <array>
#include <cmath>
#include <map>

#include "core/Log.h"
#include "render/Mesh.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(glm::normalize(n));
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.positions.size() - 1);
  }

  // Adds the triangle facing its normals' side; degenerate triangles (at poles and apexes) are
  // dropped, they would only cost time and confuse the winding check.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = m_.positions;
    Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    Vector3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }

  // Corners a, b, c, d in order around the quad.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }

  // A grid of rows × cols vertices (row major) stitched into quads.
  void Grid(uint32_t first, int rows, int cols) {
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < cols; ++c) {
        uint32_t i = first + static_cast<uint32_t>(r * cols + c);
        Quad(i, i + 1, i + 1 + static_cast<uint32_t>(cols), i + static_cast<uint32_t>(cols));
      }
  }

 private:
  Mesh& m_;
};

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  m->RecalculateBounds();
  ++m->version;
  return m;
}

struct FaceFrame {
  Vector3 normal, right, up;
};

// The six cube faces with "right" and "up" as seen from outside, so pictures stand upright.
constexpr std::array<std::array<float, 9>, 6> kFaces = {{
    {0, 0, -1, 1, 0, 0, 0, 1, 0},   // front (toward a camera looking +z)
    {0, 0, 1, -1, 0, 0, 0, 1, 0},   // back
    {1, 0, 0, 0, 0, 1, 0, 1, 0},    // right
    {-1, 0, 0, 0, 0, -1, 0, 1, 0},  // left
    {0, 1, 0, 1, 0, 0, 0, 0, 1},    // top
    {0, -1, 0, 1, 0, 0, 0, 0, -1},  // bottom
}};

FaceFrame Face(int i) {
  const auto& f = kFaces[i];
  return {Vector3(f[0], f[1], f[2]), Vector3(f[3], f[4], f[5]), Vector3(f[6], f[7], f[8])};
}

// Rings of a sphere-like surface of revolution (sphere, capsule): ring j at polar angle theta[j]
// and height offset yOffset[j]; the first and last rings are the poles.
std::shared_ptr<Mesh> Revolve(const std::vector<float>& theta, const std::vector<float>& yOffset, int segments,
                              float totalHeight, const char* name) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const int rings = static_cast<int>(theta.size());
  const int cols = segments + 1;
  for (int j = 0; j < rings; ++j) {
    float st = std::sin(theta[j]), ct = std::cos(theta[j]);
    for (int i = 0; i < cols; ++i) {
      // At the poles each segment gets its own vertex, with the uv of the segment's middle.
      float u = (j == 0 || j == rings - 1) ? (std::min(i, segments - 1) + 0.5f) / segments : static_cast<float>(i) / segments;
      float phi = u * 2.0f * kPi;
      Vector3 n(st * std::cos(phi), ct, st * std::sin(phi));
      if (j == 0) n = Vector3(0, 1, 0);
      if (j == rings - 1) n = Vector3(0, -1, 0);
      Vector3 p = n * 0.5f + Vector3(0, yOffset[j], 0);
      float v = 0.5f + p.y / totalHeight;
      b.Vertex(p, n, Vector2(u, v));
    }
  }
  for (int j = 0; j + 1 < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      uint32_t a = static_cast<uint32_t>(j * cols + i), c = static_cast<uint32_t>((j + 1) * cols + i);
      if (j == 0) {
        b.Tri(a, c, c + 1);
      } else if (j + 2 == rings) {
        b.Tri(a, a + 1, c);
      } else {
        b.Quad(a, a + 1, c + 1, c);
      }
    }
  return Finish(m, name);
}

}  // namespace

static std::shared_ptr<Mesh> MakeBox() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (int f = 0; f < 6; ++f) {
    FaceFrame fr = Face(f);
    Vector3 c = fr.normal * 0.5f, r = fr.right * 0.5f, u = fr.up * 0.5f;
    uint32_t v0 = b.Vertex(c - r - u, fr.normal, {0, 0});
    uint32_t v1 = b.Vertex(c + r - u, fr.normal, {1, 0});
    uint32_t v2 = b.Vertex(c + r + u, fr.normal, {1, 1});
    uint32_t v3 = b.Vertex(c - r + u, fr.normal, {0, 1});
    b.Quad(v0, v1, v2, v3);
  }
  return Finish(m, "Box");
}

static std::shared_ptr<Mesh> MakeRoundedBox(float radius, int segments) {
  if (!(radius > 0.0f)) return MakeBox();
  radius = std::min(radius, 0.5f);
  segments = std::clamp(segments, 1, 32);
  const float a = 0.5f - radius;
  // Coordinates across a face: the rounding takes evenly spaced angles up to 45 degrees, where
  // the neighbouring face's rounding takes over, so the surface is smooth across the edge.
  std::vector<float> coords;
  for (int k = segments; k >= 0; --k) coords.push_back(-a - radius * std::tan(kPi / 4 * k / segments));
  for (int k = 0; k <= segments; ++k) coords.push_back(a + radius * std::tan(kPi / 4 * k / segments));
  // With a radius of 0.5 the two middle coordinates meet; drop the duplicate.
  if (a <= 0.0f) coords.erase(coords.begin() + segments);
  const int n = static_cast<int>(coords.size());

  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (int f = 0; f < 6; ++f) {
    FaceFrame fr = Face(f);
    uint32_t first = static_cast<uint32_t>(m->positions.size());
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        Vector3 p = fr.normal * 0.5f + fr.right * coords[i] + fr.up * coords[j];
        Vector3 inner = glm::clamp(p, Vector3(-a), Vector3(a));
        Vector3 dir = glm::normalize(p - inner);
        b.Vertex(inner + dir * radius, dir, Vector2(coords[i] + 0.5f, coords[j] + 0.5f));
      }
    b.Grid(first, n, n);
  }
  return Finish(m, "RoundedBox");
}

// A box with its edges and corners cut at 45 degrees: a flat square on each face, a strip on
// each edge and a triangle on each corner (44 triangles). Every vertex keeps its face's normal,
// so the cuts shade like a rounding: the stand-in for a small rounded box.
static std::shared_ptr<Mesh> MakeChamferBox(float radius) {
  radius = std::clamp(radius, 0.01f, 0.5f);
  const float a = 0.5f - radius;
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  // The face's corner points: the flat square's corners, on the face plane.
  auto corner = [&](const FaceFrame& f, float sr, float su) { return f.normal * 0.5f + f.right * (sr * a) + f.up * (su * a); };
  std::array<std::array<uint32_t, 4>, 6> faceVerts{};
  for (int fi = 0; fi < 6; ++fi) {
    FaceFrame f = Face(fi);
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
      Vector3 p = corner(f, signs[k][0], signs[k][1]);
      faceVerts[static_cast<size_t>(fi)][static_cast<size_t>(k)] =
          b.Vertex(p, f.normal, Vector2(signs[k][0] * a + 0.5f, signs[k][1] * a + 0.5f));
    }
    const auto& v = faceVerts[static_cast<size_t>(fi)];
    b.Quad(v[0], v[1], v[2], v[3]);
  }
  // Each edge joins two faces: the two points of one face nearest the other face, and back.
  // Each corner joins three faces' nearest points. Found by position.
  const auto& pos = m->positions;
  auto nearest = [&](int fi, Vector3 towards, int count, uint32_t* out) {
    std::array<std::pair<float, uint32_t>, 4> d{};
    for (int k = 0; k < 4; ++k) {
      uint32_t vi = faceVerts[static_cast<size_t>(fi)][static_cast<size_t>(k)];
      d[static_cast<size_t>(k)] = {glm::dot(pos[vi], towards), vi};
    }
    std::sort(d.begin(), d.end(), [](auto& x, auto& y) { return x.first > y.first; });
    for (int i = 0; i < count; ++i) out[i] = d[static_cast<size_t>(i)].second;
  };
  for (int f1 = 0; f1 < 6; ++f1)
    for (int f2 = f1 + 1; f2 < 6; ++f2) {
      Vector3 n1 = Face(f1).normal, n2 = Face(f2).normal;
      if (glm::dot(n1, n2) != 0.0f) continue;  // opposite faces share no edge
      uint32_t e1[2], e2[2];
      nearest(f1, n2, 2, e1);
      nearest(f2, n1, 2, e2);
      // Copies with the same normals, so the strip has its own vertices.
      auto copy = [&](uint32_t vi) { return b.Vertex(pos[vi], m->normals[vi], m->uvs[vi]); };
      uint32_t a0 = copy(e1[0]), a1 = copy(e1[1]);
      // Pair each point with the other face's point along the same edge line.
      uint32_t b0 = copy(e2[0]), b1 = copy(e2[1]);
      if (glm::distance(pos[a0], pos[b0]) > glm::distance(pos[a0], pos[b1])) std::swap(b0, b1);
      b.Quad(a0, a1, b1, b0);
    }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        Vector3 dir(sx, sy, sz);
        uint32_t c[3];
        int n = 0;
        for (int fi = 0; fi < 6 && n < 3; ++fi)
          if (glm::dot(Face(fi).normal, dir) > 0) {
            uint32_t vi;
            nearest(fi, dir, 1, &vi);
            c[n++] = b.Vertex(pos[vi], m->normals[vi], m->uvs[vi]);
          }
        b.Tri(c[0], c[1], c[2]);
      }
  return Finish(m, "ChamferBox");
}

static std::shared_ptr<Mesh> MakeCylinder(int segments) {
  segments = std::clamp(segments, 3, 256);
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (int i = 0; i <= segments; ++i) {
    float u = static_cast<float>(i) / segments, phi = u * 2 * kPi;
    Vector3 n(std::cos(phi), 0, std::sin(phi));
    b.Vertex(n * 0.5f + Vector3(0, -0.5f, 0), n, {u, 0});
    b.Vertex(n * 0.5f + Vector3(0, 0.5f, 0), n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t k = static_cast<uint32_t>(i * 2);
    b.Quad(k, k + 2, k + 3, k + 1);
  }
  for (float y : {-0.5f, 0.5f}) {
    Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    uint32_t centre = b.Vertex(Vector3(0, y, 0), n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m->positions.size());
    for (int i = 0; i < segments; ++i) {
      float phi = 2 * kPi * i / segments;
      float x = 0.5f * std::cos(phi), z = 0.5f * std::sin(phi);
      b.Vertex(Vector3(x, y, z), n, {x + 0.5f, z + 0.5f});
    }
    for (int i = 0; i < segments; ++i)
      b.Tri(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments));
  }
  return Finish(m, "Cylinder");
}

static std::shared_ptr<Mesh> MakeCone(int segments) {
  segments = std::clamp(segments, 3, 256);
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  // Side: radius 0.5 over a height of 1, so the outward normal is (cos, 0.5, sin) normalised.
  for (int i = 0; i < segments; ++i) {
    float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments, um = (u0 + u1) * 0.5f;
    auto ring = [&](float u) {
      float phi = u * 2 * kPi;
      return Vector3(std::cos(phi), 0, std::sin(phi));
    };
    Vector3 d0 = ring(u0), d1 = ring(u1), dm = ring(um);
    uint32_t a = b.Vertex(d0 * 0.5f + Vector3(0, -0.5f, 0), d0 + Vector3(0, 0.5f, 0), {u0, 0});
    uint32_t c = b.Vertex(d1 * 0.5f + Vector3(0, -0.5f, 0), d1 + Vector3(0, 0.5f, 0), {u1, 0});
    uint32_t apex = b.Vertex(Vector3(0, 0.5f, 0), dm + Vector3(0, 0.5f, 0), {um, 1});
    b.Tri(a, c, apex);
  }
  Vector3 down(0, -1, 0);
  uint32_t centre = b.Vertex(Vector3(0, -0.5f, 0), down, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m->positions.size());
  for (int i = 0; i < segments; ++i) {
    float phi = 2 * kPi * i / segments;
    float x = 0.5f * std::cos(phi), z = 0.5f * std::sin(phi);
    b.Vertex(Vector3(x, -0.5f, z), down, {x + 0.5f, z + 0.5f});
  }
  for (int i = 0; i < segments; ++i)
    b.Tri(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments));
  return Finish(m, "Cone");
}

static std::shared_ptr<Mesh> MakeSphere(int longitudeSegments, int latitudeSegments) {
  longitudeSegments = std::clamp(longitudeSegments, 3, 256);
  latitudeSegments = std::clamp(latitudeSegments, 2, 256);
  std::vector<float> theta, offset;
  for (int j = 0; j <= latitudeSegments; ++j) {
    theta.push_back(kPi * j / latitudeSegments);
    offset.push_back(0);
  }
  return Revolve(theta, offset, longitudeSegments, 1.0f, "Sphere");
}

static std::shared_ptr<Mesh> MakeCapsule(float height, int segments, int capRings) {
  height = std::max(height, 1.0f);
  segments = std::clamp(segments, 3, 256);
  capRings = std::clamp(capRings, 1, 64);
  const float half = (height - 1.0f) * 0.5f;
  std::vector<float> theta, offset;
  for (int j = 0; j <= capRings; ++j) {
    theta.push_back(kPi * 0.5f * j / capRings);
    offset.push_back(half);
  }
  // The equator twice: once for each hemisphere, with the straight part between them.
  for (int j = 0; j <= capRings; ++j) {
    theta.push_back(kPi * 0.5f + kPi * 0.5f * j / capRings);
    offset.push_back(-half);
  }
  return Revolve(theta, offset, segments, height, "Capsule");
}

// ---- the public generators: the mesh asked for, with coarser stand-ins for small sizes ----
// The limits are pixels across the mesh's box on screen; below them a child cannot tell the
// coarser shape from the fine one, and a software rasteriser pays for every small triangle.

namespace {
constexpr float kChamferRoundingLimit = 0.25f;

void AddLod(Mesh& m, std::shared_ptr<Mesh> coarse, float belowPixels) {
  if (coarse && coarse->triangleCount() < m.triangleCount()) m.lods.push_back({std::move(coarse), belowPixels});
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Box() { return MakeBox(); }

std::shared_ptr<Mesh> Mesh::RoundedBox(float radius, int segments) {
  auto m = MakeRoundedBox(radius, segments);
  if (radius > 0.0f && segments > 1) AddLod(*m, MakeRoundedBox(radius, 1), 200.0f);
  // A cut corner stands in for a small rounding only; a strongly rounded box (a pill, a
  // scalloped wing panel) would turn pointy.
  if (radius <= kChamferRoundingLimit) {
    if (radius > 0.0f) AddLod(*m, MakeChamferBox(radius), 90.0f);
    AddLod(*m, MakeBox(), 14.0f);
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  auto m = MakeCylinder(segments);
  if (segments > 10) AddLod(*m, MakeCylinder(10), 60.0f);
  if (segments > 6) AddLod(*m, MakeCylinder(6), 14.0f);
  return m;
}

std::shared_ptr<Mesh> Mesh::Cone(int segments) {
  auto m = MakeCone(segments);
  if (segments > 8) AddLod(*m, MakeCone(8), 24.0f);
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int longitudeSegments, int latitudeSegments) {
  auto m = MakeSphere(longitudeSegments, latitudeSegments);
  // Limits chosen so that the outline keeps a corner every four pixels or so (a box's diagonal
  // is 1.7 diameters).
  if (longitudeSegments > 12) AddLod(*m, MakeSphere(12, 8), 70.0f);
  if (longitudeSegments > 8) AddLod(*m, MakeSphere(8, 5), 28.0f);
  if (longitudeSegments > 6) AddLod(*m, MakeSphere(6, 4), 14.0f);
  if (longitudeSegments > 4) AddLod(*m, MakeSphere(4, 2), 7.0f);
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float height, int segments, int capRings) {
  auto m = MakeCapsule(height, segments, capRings);
  if (segments > 16) AddLod(*m, MakeCapsule(height, 16, 3), 120.0f);
  if (segments > 10) AddLod(*m, MakeCapsule(height, 10, 2), 48.0f);
  if (segments > 6) AddLod(*m, MakeCapsule(height, 6, 1), 14.0f);
  return m;
}

std::shared_ptr<Mesh> Mesh::Wedge() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  auto quad = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 n) {
    uint32_t a = b.Vertex(p0, n, {0, 0}), c = b.Vertex(p1, n, {1, 0});
    uint32_t d = b.Vertex(p2, n, {1, 1}), e = b.Vertex(p3, n, {0, 1});
    b.Quad(a, c, d, e);
  };
  const float h = 0.5f;
  quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
  quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back
  quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, {0, 1, -1});    // slope
  for (float x : {-h, h}) {
    Vector3 n(x > 0 ? 1.0f : -1.0f, 0, 0);
    uint32_t a = b.Vertex({x, -h, -h}, n, {0, 0});
    uint32_t c = b.Vertex({x, -h, h}, n, {1, 0});
    uint32_t d = b.Vertex({x, h, h}, n, {1, 1});
    b.Tri(a, c, d);
  }
  return Finish(m, "Wedge");
}

std::shared_ptr<Mesh> Mesh::Plane(int subdivisions) {
  subdivisions = std::clamp(subdivisions, 1, 512);
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const int n = subdivisions + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float u = static_cast<float>(i) / subdivisions, v = static_cast<float>(j) / subdivisions;
      b.Vertex(Vector3(u - 0.5f, 0, v - 0.5f), Vector3(0, 1, 0), Vector2(u, v));
    }
  b.Grid(0, n, n);
  return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::Quad() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  Vector3 n(0, 0, -1);
  uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Quad(a, c, d, e);
  return Finish(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::Heightfield(int width, int depth, const std::vector<float>& heights, float cellSize) {
  auto m = std::make_shared<Mesh>();
  bool ok = width >= 2 && depth >= 2 && cellSize > 0 &&
            heights.size() == static_cast<size_t>(width) * static_cast<size_t>(depth);
  if (ok)
    for (float h : heights)
      if (!std::isfinite(h)) ok = false;
  if (!ok) {
    Log::Warning("height field needs at least 2 x 2 finite heights matching its size and a positive cell size");
    return Finish(m, "Heightfield");
  }
  Builder b(*m);
  auto H = [&](int i, int j) {
    i = std::clamp(i, 0, width - 1);
    j = std::clamp(j, 0, depth - 1);
    return heights[static_cast<size_t>(j) * width + i];
  };
  for (int j = 0; j < depth; ++j)
    for (int i = 0; i < width; ++i) {
      // Central differences (one-sided at the border) for the slope.
      float dx = (H(i + 1, j) - H(i - 1, j)) / (cellSize * static_cast<float>(std::min(i + 1, width - 1) - std::max(i - 1, 0)));
      float dz = (H(i, j + 1) - H(i, j - 1)) / (cellSize * static_cast<float>(std::min(j + 1, depth - 1) - std::max(j - 1, 0)));
      Vector2 uv(static_cast<float>(i) / (width - 1), static_cast<float>(j) / (depth - 1));
      b.Vertex(Vector3(i * cellSize, H(i, j), j * cellSize), Vector3(-dx, 1, -dz), uv);
    }
  b.Grid(0, depth, width);
  return Finish(m, "Heightfield");
}

// The shared primitives are the building blocks of whole models (hundreds of parts on screen):
// fewer segments than a mesh made on its own, which a software renderer needs and a child
// cannot tell apart at the size the parts are drawn.
constexpr int kSharedSegments = 16;
constexpr int kSharedRoundSegments = 2;

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  switch (type) {
    case PrimitiveType::Box: m = Box(); break;
    case PrimitiveType::RoundedBox: m = RoundedBox(0.1f, kSharedRoundSegments); break;
    case PrimitiveType::Cylinder: m = Cylinder(kSharedSegments); break;
    case PrimitiveType::Cone: m = Cone(kSharedSegments); break;
    case PrimitiveType::Sphere: m = Sphere(kSharedSegments, kSharedSegments * 5 / 8); break;
    case PrimitiveType::Capsule: m = Capsule(2.0f, kSharedSegments, kSharedSegments / 4); break;
    case PrimitiveType::Wedge: m = Wedge(); break;
    case PrimitiveType::Plane: m = Plane(); break;
    case PrimitiveType::Quad: m = Quad(); break;
  }
  cache[type] = m;
  return m;
}

}  // namespace engine
