// Triangle meshes: vertex positions, normals and texture coordinates, triangle indices in one or
// more sub-meshes (one material each), and the bounds. The procedural primitives the dinosaur
// models and the scenery are built from live here too.
//
// Winding: a triangle (a, b, c) faces the side its normal cross(b - a, c - a) points to; seen
// from that side its corners run clockwise (left-handed world, so this is the usual rule).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Resource.h"
#include "core/Bounds.h"
#include "core/LiveCount.h"

namespace engine {

/// A run of triangle indices drawn with one material.
struct SubMesh {
  int firstIndex = 0;
  int indexCount = 0;
};

class Mesh;

/// A coarser stand-in for a mesh drawn small: used while the mesh's box is under `belowPixels`
/// across on screen (its diagonal).
struct MeshLod {
  std::shared_ptr<Mesh> mesh;
  float belowPixels = 0;
};

enum class PrimitiveType { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Wedge, Plane, Quad };

class Mesh : public Resource {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  /// Three per triangle.
  std::vector<uint32_t> indices;
  /// Empty means one sub-mesh over all indices.
  std::vector<SubMesh> subMeshes;
  /// Bumped by Apply; the GPU copy is refreshed when it changes.
  int version = 0;
  /// Coarser stand-ins, finest first (the primitives come with theirs; a mesh made by hand has
  /// none unless given).
  std::vector<MeshLod> lods;
  /// Only ever drawn, and made anew rather than edited (a model's parts merged): once the GPU
  /// backend has its own copy it lets go of the vertex arrays (ReleaseVertices); the indices,
  /// sub-meshes and bounds stay.
  bool drawOnly = false;

  /// The mesh to draw when `mesh` is `pixels` across on screen: its coarsest stand-in still
  /// meant for that size, else the mesh itself.
  static const std::shared_ptr<Mesh>& ForPixels(const std::shared_ptr<Mesh>& mesh, float pixels);
  /// Whether the renderer may draw this mesh with its stand-ins: it has some, and each covers
  /// the mesh's materials the way the mesh does (one sub-mesh, or as many sub-meshes as it).
  bool HasStandIns() const;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh GetSubMesh(int index) const;

  /// Mesh-space box around every vertex (empty box for a mesh with no vertices).
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  /// Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  /// Call after editing the arrays: fixes up missing normals and uvs, recomputes the bounds and
  /// bumps the version.
  void Apply();
  /// Empties the vertex arrays of a draw-only mesh (nothing for another); the GPU backend calls
  /// it once it holds the vertices itself.
  void ReleaseVertices() const;
  /// False (and why) when the arrays disagree in length or an index is out of range.
  bool IsValid(std::string* why = nullptr) const;

  // ---- procedural primitives; each fits a 1 × 1 × 1 box around the origin unless told ----

  /// Cube, flat faces.
  static std::shared_ptr<Mesh> Box();
  /// Cube with edges and corners rounded by `radius` (0 … 0.5), `segments` steps per rounding.
  static std::shared_ptr<Mesh> RoundedBox(float radius = 0.1f, int segments = 4);
  /// Upright cylinder (axis y), radius 0.5, height 1, with caps.
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  /// Cone standing on its base (radius 0.5 at y = -0.5), apex at y = +0.5.
  static std::shared_ptr<Mesh> Cone(int segments = 24);
  /// Sphere, radius 0.5.
  static std::shared_ptr<Mesh> Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
  /// Upright capsule, one unit across (radius 0.5) and `height` tall in all (at least 1).
  static std::shared_ptr<Mesh> Capsule(float height = 2.0f, int segments = 24, int capRings = 6);
  /// Ramp: full bottom (y = -0.5) and back (z = +0.5), a slope from the front-bottom edge to the
  /// back-top edge, triangles at x = ±0.5.
  static std::shared_ptr<Mesh> Wedge();
  /// Flat square in XZ at y = 0 facing up, `subdivisions` cells a side.
  static std::shared_ptr<Mesh> Plane(int subdivisions = 1);
  /// Flat square in XY at z = 0 facing -z (toward a camera looking along +z); uv (0,0) bottom-left.
  static std::shared_ptr<Mesh> Quad();
  /// Terrain grid of width × depth samples, sample (i, j) at (i * cellSize, heights[j * width + i],
  /// j * cellSize): the corner sample is at the origin. An empty mesh and a warning when the
  /// heights do not match or the grid is smaller than 2 × 2.
  static std::shared_ptr<Mesh> Heightfield(int width, int depth, const std::vector<float>& heights, float cellSize = 1.0f);

  /// One shared instance per primitive type with default settings, for the many parts that use
  /// the same shape. Do not edit it.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

  /// Meshes alive now (every screen's meshes go when it is left, unless shared on purpose).
  static int aliveCount() { return LiveCount<Mesh>::alive(); }
  /// Meshes destroyed since the program started.
  static long long goneCount() { return LiveCount<Mesh>::gone(); }

 private:
  Bounds bounds_ = Bounds::Empty();
  LiveCount<Mesh> live_;
};

}  // namespace engine
