// Angle and line helpers of the adventure: folding angles, points against segments and lines,
// and which edge of a polygon a ray meets first (the playing field's edge check rests on it).
// Single-precision floats, y vertical, angles in degrees. Normalising a vector of length 1e-5 or
// less gives zero. Angles that are not finite (a NaN or an infinity from a bad input) fold to 0
// instead of spreading through a dinosaur's heading.
#pragma once
#include <span>
#include <utility>

#include "core/Math.h"

namespace AdventureScene {

class Mathk {
 public:
  /// A pair of vertex indices; (-1, -1) when nothing was found.
  using IndexPair = std::pair<int, int>;

  /// The largest float, the starting "best distance" of the searches.
  static constexpr float kMaxFloat = 3.4028235e38f;

  /// Angle folded into -180 … 180 (540 gives 180, -540 gives -180).
  static float GetRotationTo180(float rotation);
  /// Angle folded into 0 … 360 (-90 gives 270).
  static float GetRotationTo360(float rotation);
  /// Signed shortest turn from `rotation` to `targetRotation`, -180 … 180 (10 → 350 is -20).
  static float GetRotationDifference(float rotation, float targetRotation);

  /// Foot of the perpendicular from `point` onto the infinite line through the two points.
  static engine::Vector3 GetPerpendicularPoint(engine::Vector3 point, engine::Vector3 lineStart, engine::Vector3 lineEnd);
  /// Closest point to `point` on the segment.
  static engine::Vector3 ProjectPointLine(engine::Vector3 point, engine::Vector3 lineStart, engine::Vector3 lineEnd);
  /// Distance from `point` to the segment.
  static float DistancePointLine(engine::Vector3 point, engine::Vector3 lineStart, engine::Vector3 lineEnd);

  /// The polyline segment nearest to `point`; ties keep the earlier segment.
  static IndexPair GetClosestPolyLineToPoint(engine::Vector3 point, std::span<const engine::Vector3> vertices, bool isClosed);
  /// The polyline segment that the forward half-line from `rayOrigin` meets nearest to its
  /// origin; a crossing exactly at the origin counts as behind.
  static IndexPair GetClosestPolyLineToRayOrigin(engine::Vector3 rayOrigin, engine::Vector3 rayDirection,
                                                 std::span<const engine::Vector3> vertices, bool isClosed);
  /// True, with the crossing point, when two coplanar, non-parallel lines meet. Directions need
  /// not be unit length.
  static bool GetTwoLineIntersection(engine::Vector3 lineStart1, engine::Vector3 lineDirection1, engine::Vector3 lineStart2,
                                     engine::Vector3 lineDirection2, engine::Vector3& intersection);
  /// True, with the mutually closest points, for two lines that are not parallel.
  static bool GetClosestPointsOnTwo3DLines(engine::Vector3 lineStart1, engine::Vector3 lineDirection1,
                                           engine::Vector3 lineStart2, engine::Vector3 lineDirection2,
                                           engine::Vector3& closestPointLine1, engine::Vector3& closestPointLine2);
  /// For a point on the segment's line: 0 on the segment, 1 before (or exactly at) linePoint1,
  /// 2 beyond linePoint2.
  static int PointOnWhichSideOfLineSegment(engine::Vector3 point, engine::Vector3 linePoint1, engine::Vector3 linePoint2);

  // ---- the conventions, for the other adventure components ----
  /// `v` at unit length, or zero when it is 1e-5 long or less.
  static engine::Vector3 Normalize(engine::Vector3 v);
  static engine::Vector2 Normalize(engine::Vector2 v);
  /// The y component of cross(a, b): a.z·b.x − a.x·b.z.
  static float CrossY(engine::Vector3 a, engine::Vector3 b) { return a.z * b.x - a.x * b.z; }
  /// (x, 0, z).
  static engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace AdventureScene
