// Static batching: merged meshes keep every triangle in place, facing outward.
#include <gtest/gtest.h>

#include "render/MeshCombine.h"

using namespace engine;

// Merges one box under three transforms plus a null mesh, then checks that the result holds
// exactly three boxes, that its extents fit the placements and that its faces agree with their
// normals.
TEST(MeshCombine, KeepsTrianglesPlacementsAndOutwardFaces) {
  auto box = Mesh::Box();
  Matrix4 moved = glm::translate(Matrix4(1.0f), Vector3(3, 0, 0));
  // A negative x scale mirrors the box and so reverses its winding; the merge has to turn those
  // triangles round again.
  Matrix4 mirrored = glm::scale(Matrix4(1.0f), Vector3(-2, 1, 1));
  auto merged = CombineMeshes({{box, Matrix4(1.0f)}, {box, moved}, {box, mirrored}, {nullptr, Matrix4(1.0f)}});
  ASSERT_EQ(merged->vertexCount(), box->vertexCount() * 3);
  ASSERT_EQ(merged->triangleCount(), box->triangleCount() * 3);
  // The box spans -0.5 to 0.5: scaled by -2 it reaches -1, moved by 3 it reaches 3.5.
  EXPECT_NEAR(merged->bounds().min().x, -1.0f, 1e-5);
  EXPECT_NEAR(merged->bounds().max().x, 3.5f, 1e-5);
  // Every triangle's winding agrees with its normals, mirrored copy included.
  for (int t = 0; t < merged->triangleCount(); ++t) {
    uint32_t a = merged->indices[t * 3], b = merged->indices[t * 3 + 1], c = merged->indices[t * 3 + 2];
    Vector3 face = glm::cross(merged->positions[b] - merged->positions[a], merged->positions[c] - merged->positions[a]);
    EXPECT_GT(glm::dot(face, merged->normals[a]), 0) << "triangle " << t;
  }
  EXPECT_EQ(CombineMeshes({})->vertexCount(), 0);
}
