// Procedural meshes: sizes, closed and outward-facing surfaces, unit normals, bounds, and the
// height field the adventure's terrain is drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/Log.h"
#include "render/Mesh.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  int vertices, triangles;
  Vector3 boundsMin, boundsMax;
  /// Enclosed volume for closed shapes (the polygon approximation is a little smaller); < 0 = open.
  float volume;
};

// Rounded box of radius r: the inner box, six slabs, twelve quarter cylinders, eight sphere corners.
float RoundedBoxVolume(float r) {
  float a = 1 - 2 * r;
  return a * a * a + 6 * a * a * r + 3 * a * kPi * r * r + 4.0f / 3.0f * kPi * r * r * r;
}

const std::vector<PrimitiveCase>& Cases() {
  static const std::vector<PrimitiveCase> cases = {
      {"Box", [] { return Mesh::Box(); }, 24, 12, Vector3(-0.5f), Vector3(0.5f), 1.0f},
      // 10 x 10 vertices per face: 2 x (segments + 1) per side.
      {"RoundedBox", [] { return Mesh::RoundedBox(0.1f, 4); }, 600, 972, Vector3(-0.5f), Vector3(0.5f),
       RoundedBoxVolume(0.1f)},
      {"Cylinder", [] { return Mesh::Cylinder(24); }, 100, 96, Vector3(-0.5f), Vector3(0.5f), kPi * 0.25f},
      {"Cone", [] { return Mesh::Cone(24); }, 97, 48, Vector3(-0.5f), Vector3(0.5f), kPi * 0.25f / 3.0f},
      {"Sphere", [] { return Mesh::Sphere(24, 16); }, 425, 720, Vector3(-0.5f), Vector3(0.5f), kPi / 6.0f},
      {"Capsule", [] { return Mesh::Capsule(2.0f, 24, 6); }, 350, 576, Vector3(-0.5f, -1, -0.5f),
       Vector3(0.5f, 1, 0.5f), kPi * 0.25f + kPi / 6.0f},
      {"Wedge", [] { return Mesh::Wedge(); }, 18, 8, Vector3(-0.5f), Vector3(0.5f), 0.5f},
      {"Plane", [] { return Mesh::Plane(1); }, 4, 2, Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 0, 0.5f), -1},
      {"Quad", [] { return Mesh::Quad(); }, 4, 2, Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, 0.5f, 0), -1},
  };
  return cases;
}

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Signed volume by the divergence theorem: positive when every triangle faces outward.
float SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

}  // namespace

TEST(RenderMesh, PrimitivesHaveTheirSizeCountsAndBounds) {
  for (const PrimitiveCase& c : Cases()) {
    auto m = c.make();
    std::string why;
    EXPECT_TRUE(m->IsValid(&why)) << c.name << ": " << why;
    EXPECT_EQ(m->vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(m->triangleCount(), c.triangles) << c.name;
    ExpectNear(m->bounds().min(), c.boundsMin, 1e-5f, std::string(c.name) + " min");
    ExpectNear(m->bounds().max(), c.boundsMax, 1e-5f, std::string(c.name) + " max");
  }
}

TEST(RenderMesh, NormalsAreUnitAndTrianglesFaceThem) {
  for (const PrimitiveCase& c : Cases()) {
    auto m = c.make();
    for (const Vector3& n : m->normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
    for (const Vector2& uv : m->uvs) {
      ASSERT_GE(uv.x, -1e-5f) << c.name;
      ASSERT_LE(uv.x, 1 + 1e-5f) << c.name;
      ASSERT_GE(uv.y, -1e-5f) << c.name;
      ASSERT_LE(uv.y, 1 + 1e-5f) << c.name;
    }
    // Front side = the side cross(b - a, c - a) points to; it must agree with the normals, or
    // the GPU culls the faces the player should see.
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      uint32_t a = m->indices[t], b = m->indices[t + 1], d = m->indices[t + 2];
      Vector3 face = glm::cross(m->positions[b] - m->positions[a], m->positions[d] - m->positions[a]);
      Vector3 n = m->normals[a] + m->normals[b] + m->normals[d];
      ASSERT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
}

TEST(RenderMesh, ClosedPrimitivesEncloseTheirVolumeFacingOutward) {
  for (const PrimitiveCase& c : Cases()) {
    if (c.volume < 0) continue;
    auto m = c.make();
    float v = SignedVolume(*m);
    // Polygon approximations lose up to a few percent; a missing or flipped face loses far more.
    EXPECT_NEAR(v, c.volume, c.volume * 0.04f) << c.name;
    // Outward normals: each vertex normal points away from the centre of the shape.
    for (size_t i = 0; i < m->positions.size(); ++i)
      ASSERT_GT(glm::dot(m->normals[i], m->positions[i] - Vector3(0, -0.1f, 0.1f)), 0.0f) << c.name << " vertex " << i;
  }
}

TEST(RenderMesh, RoundedBoxIsSmoothAcrossItsEdges) {
  auto m = Mesh::RoundedBox(0.2f, 3);
  // Vertices at the same place (where two faces meet) have the same normal: no visible crease.
  for (size_t i = 0; i < m->positions.size(); ++i)
    for (size_t j = i + 1; j < m->positions.size(); ++j)
      if (glm::distance(m->positions[i], m->positions[j]) < 1e-5f) {
        ASSERT_GT(glm::dot(m->normals[i], m->normals[j]), 0.9999f) << i << " " << j;
      }
  // Radius 0 falls back to the sharp cube.
  EXPECT_EQ(Mesh::RoundedBox(0.0f)->vertexCount(), 24);
}

TEST(RenderMesh, HeightfieldFollowsItsSamples) {
  // Three samples across, two deep, rising by one per cell along x.
  std::vector<float> heights = {0, 2, 4, 0, 2, 4};
  auto m = Mesh::Heightfield(3, 2, heights, 2.0f);
  ASSERT_TRUE(m->IsValid());
  EXPECT_EQ(m->vertexCount(), 6);
  EXPECT_EQ(m->triangleCount(), 4);
  ExpectNear(m->positions[5], Vector3(4, 4, 2), 1e-6f, "last sample");
  ExpectNear(m->bounds().min(), Vector3(0, 0, 0), 1e-6f, "min");
  ExpectNear(m->bounds().max(), Vector3(4, 4, 2), 1e-6f, "max");
  // Slope 1 along x: the surface leans back toward -x.
  ExpectNear(m->normals[1], glm::normalize(Vector3(-1, 1, 0)), 1e-5f, "slope normal");
  for (size_t t = 0; t < m->indices.size(); t += 3) {
    Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "terrain faces up";
  }
}

TEST(RenderMesh, HeightfieldRejectsBadInputWithAWarning) {
  struct Bad {
    int w, d;
    std::vector<float> heights;
    float cell;
  };
  const std::vector<Bad> cases = {
      {3, 2, {0, 1, 2}, 1},             // too few heights
      {1, 4, {0, 0, 0, 0}, 1},          // a single column
      {2, 2, {0, 0, 0, 0}, 0},          // no cell size
      {2, 2, {0, NAN, 0, 0}, 1},        // not a number
  };
  for (const Bad& b : cases) {
    std::vector<std::string> warnings;
    int id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Warning) warnings.push_back(m);
    });
    Log::SetQuiet(true);
    auto m = Mesh::Heightfield(b.w, b.d, b.heights, b.cell);
    Log::RemoveListener(id);
    EXPECT_EQ(m->vertexCount(), 0);
    EXPECT_TRUE(m->bounds().isEmpty());
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST(RenderMesh, EditedMeshGetsNormalsBoundsAndANewVersion) {
  Mesh m;
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  int before = m.version;
  m.Apply();
  EXPECT_GT(m.version, before);
  ASSERT_EQ(m.normals.size(), 3u);
  // (0,0,0) (0,1,0) (1,0,0) runs clockwise seen from -z, so it faces -z.
  ExpectNear(m.normals[0], Vector3(0, 0, -1), 1e-6f, "normal");
  ExpectNear(m.bounds().max(), Vector3(1, 1, 0), 1e-6f, "bounds");
  m.indices.push_back(7);
  std::string why;
  EXPECT_FALSE(m.IsValid(&why));
}

TEST(RenderMesh, RecalculatedNormalsOfTheBoxMatchItsFaces) {
  auto box = Mesh::Box();
  auto normals = box->normals;
  box->RecalculateNormals();
  for (size_t i = 0; i < normals.size(); ++i) ExpectNear(box->normals[i], normals[i], 1e-6f, "box normal");
}

TEST(RenderMesh, SharedPrimitivesAreMadeOnce) {
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Sphere));
  EXPECT_NE(Mesh::Primitive(PrimitiveType::Sphere), Mesh::Primitive(PrimitiveType::Box));
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box)->triangleCount(), 12);
}

TEST(RenderMesh, OnlyADrawOnlyMeshLetsGoOfItsVertices) {
  // A shared primitive is what every model's parts are merged from: it keeps its vertices.
  const auto box = Mesh::Primitive(PrimitiveType::Box);
  const size_t vertices = box->positions.size();
  box->ReleaseVertices();
  EXPECT_EQ(box->positions.size(), vertices);
  EXPECT_EQ(box->normals.size(), vertices);
  EXPECT_EQ(box->uvs.size(), vertices);

  // A merged mesh keeps what drawing it from the GPU's copy needs.
  Mesh merged = *Mesh::Box();
  merged.subMeshes = {{0, 18}, {18, 18}};
  merged.Apply();
  merged.drawOnly = true;
  const Bounds bounds = merged.bounds();
  merged.ReleaseVertices();
  EXPECT_TRUE(merged.positions.empty());
  EXPECT_TRUE(merged.normals.empty());
  EXPECT_TRUE(merged.uvs.empty());
  EXPECT_EQ(merged.triangleCount(), 12);
  EXPECT_EQ(merged.GetSubMesh(1).firstIndex, 18);
  EXPECT_EQ(merged.GetSubMesh(1).indexCount, 18);
  ExpectNear(merged.bounds().min(), bounds.min(), 0.0f, "bounds");
  ExpectNear(merged.bounds().max(), bounds.max(), 0.0f, "bounds");
}
