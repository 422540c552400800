// Angle and line helpers of the adventure.
#include "AdventureScene/Mathk.h"

#include <cmath>

namespace AdventureScene {

using engine::Vector2;
using engine::Vector3;

namespace {
// Folds angles and answers nearest-point and crossing questions about lines, segments and
// polylines, without keeping any state. The polyline searches walk the edges and keep the best
// pair of vertex indices: one measures the distance to each clamped segment, the other intersects
// each edge with the ray and then filters the crossing by side. The small limits here guard
// divisions and decide when lines count as parallel or coplanar.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kDegenerateLine = 1e-6f;
constexpr float kPlanarEpsilon = 1e-4f;
constexpr float kParallelEpsilon = 1e-4f;
// How far along the ray the second point of the "is it ahead?" test lies; any positive length
// gives the same answer.
constexpr float kRayProbeLength = 10.0f;
}  // namespace

// fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction is
// enough: 190 becomes -170 and -190 becomes 170. Both 180 and -180 stay as they are.
float Mathk::GetRotationTo180(float rotation) {
  if (!std::isfinite(rotation)) return 0.0f;
  float r = std::fmod(rotation, 360.0f);
  if (r > 180.0f) return r - 360.0f;
  if (r < -180.0f) return r + 360.0f;
  return r;
}

float Mathk::GetRotationTo360(float rotation) {
  float r = GetRotationTo180(rotation);
  return r < 0.0f ? r + 360.0f : r;
}

float Mathk::GetRotationDifference(float rotation, float targetRotation) {
  float a = GetRotationTo360(rotation);
  float b = GetRotationTo360(targetRotation);
  float c = b - a;
  // A gap over half a turn is replaced by the way round the other side: from 350 to 10, c is -340
  // and the result is 20. Exactly half a turn keeps its sign, so 0 to 180 gives 180 and 180 to 0
  // gives -180.
  if (std::fabs(c) > 180.0f) return c < 0.0f ? 360.0f - std::fabs(c) : -(360.0f - std::fabs(c));
  return c;
}

Vector3 Mathk::GetPerpendicularPoint(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  Vector3 d = lineEnd - lineStart;
  float m = glm::length(d);
  // Two coinciding points have no direction; leaving d undivided avoids a division by zero and
  // yields lineStart.
  Vector3 u = m > kDegenerateLine ? d / m : d;
  return lineStart + u * glm::dot(u, point - lineStart);
}

Vector3 Mathk::ProjectPointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  Vector3 d = lineEnd - lineStart;
  float m = glm::length(d);
  Vector3 u = m > kDegenerateLine ? d / m : d;
  // u has unit length, so t is a distance along the segment and can be clamped to 0 … m. For a
  // segment from (0, 0, 0) to (10, 0, 0) and the point (13, 4, 0), t drops from 13 to 10 and the
  // distance comes out as 5.
  float t = glm::dot(u, point - lineStart);
  if (t < 0.0f) t = 0.0f;
  if (t > m) t = m;
  return lineStart + u * t;
}

float Mathk::DistancePointLine(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
  return glm::length(ProjectPointLine(point, lineStart, lineEnd) - point);
}

Mathk::IndexPair Mathk::GetClosestPolyLineToPoint(Vector3 point, std::span<const Vector3> vertices, bool isClosed) {
  IndexPair result{-1, -1};
  float best = kMaxFloat;
  const int n = static_cast<int>(vertices.size());
  for (int i = 0; i < n; ++i) {
    // A closed line joins the last vertex to the first: with four vertices, i = 3 pairs with 0,
    // while an open line stops there. A single closed vertex pairs with itself as (0, 0).
    int j = (isClosed && i >= n - 1) ? 0 : i + 1;
    if (j >= n) break;
    float d = DistancePointLine(point, vertices[static_cast<size_t>(i)], vertices[static_cast<size_t>(j)]);
    if (d < best) {
      best = d;
      result = {i, j};
    }
  }
  return result;
}

Mathk::IndexPair Mathk::GetClosestPolyLineToRayOrigin(Vector3 rayOrigin, Vector3 rayDirection,
                                                      std::span<const Vector3> vertices, bool isClosed) {
  IndexPair result{-1, -1};
  float best = kMaxFloat;
  const int n = static_cast<int>(vertices.size());
  const Vector3 probe = rayOrigin + Normalize(rayDirection) * kRayProbeLength;
  for (int i = 0; i < n; ++i) {
    int j = (isClosed && i >= n - 1) ? 0 : i + 1;
    if (j >= n) break;
    const Vector3 p1 = vertices[static_cast<size_t>(i)];
    const Vector3 p2 = vertices[static_cast<size_t>(j)];
    Vector3 x;
    if (!GetTwoLineIntersection(rayOrigin, rayDirection, p1, p2 - p1, x)) continue;
    if (PointOnWhichSideOfLineSegment(x, p1, p2) != 0) continue;
    // Only side 1, behind the origin, is rejected. Side 2, beyond the probe, is accepted, so the
    // ray has no length limit.
    if (PointOnWhichSideOfLineSegment(x, rayOrigin, probe) == 1) continue;
    float d = glm::length(x - rayOrigin);
    if (d < best) {
      best = d;
      result = {i, j};
    }
  }
  return result;
}

bool Mathk::GetTwoLineIntersection(Vector3 lineStart1, Vector3 lineDirection1, Vector3 lineStart2, Vector3 lineDirection2,
                                   Vector3& intersection) {
  Vector3 w = lineStart2 - lineStart1;
  Vector3 c12 = glm::cross(lineDirection1, lineDirection2);
  Vector3 c32 = glm::cross(w, lineDirection2);
  float planar = glm::dot(w, c12);
  float c12Sq = glm::dot(c12, c12);
  // planar is zero when the lines share a plane, c12Sq when they are parallel; the second test
  // also protects the division.
  if (std::fabs(planar) < kPlanarEpsilon && c12Sq > kParallelEpsilon) {
    // Crossing both line equations with the second direction leaves s as the only unknown.
    // Example: start (0, 0, 0), direction (2, 0, 0) against start (4, 0, -1), direction (0, 0, 1)
    // gives s = 8 / 4 = 2 and the point (4, 0, 0).
    float s = glm::dot(c32, c12) / c12Sq;
    intersection = lineStart1 + lineDirection1 * s;
    return true;
  }
  intersection = Vector3(0.0f);
  return false;
}

bool Mathk::GetClosestPointsOnTwo3DLines(Vector3 lineStart1, Vector3 lineDirection1, Vector3 lineStart2,
                                         Vector3 lineDirection2, Vector3& closestPointLine1, Vector3& closestPointLine2) {
  closestPointLine1 = Vector3(0.0f);
  closestPointLine2 = Vector3(0.0f);
  const Vector3 d1 = lineDirection1, d2 = lineDirection2;
  float a = glm::dot(d1, d1);
  float b = glm::dot(d1, d2);
  float e = glm::dot(d2, d2);
  float den = a * e - b * b;
  // den is zero for parallel lines and for a direction of zero length; both would divide by zero
  // below.
  if (den == 0.0f) return false;
  Vector3 r = lineStart1 - lineStart2;
  float c = glm::dot(d1, r);
  float f = glm::dot(d2, r);
  // s and t make the connection between the two points perpendicular to both directions.
  float s = (b * f - c * e) / den;
  float t = (a * f - c * b) / den;
  closestPointLine1 = lineStart1 + d1 * s;
  closestPointLine2 = lineStart2 + d2 * t;
  return true;
}

int Mathk::PointOnWhichSideOfLineSegment(Vector3 point, Vector3 linePoint1, Vector3 linePoint2) {
  Vector3 seg = linePoint2 - linePoint1;
  Vector3 pv = point - linePoint1;
  // The end point counts as on the segment but the start does not, so in the ray search a shared
  // corner belongs to the edge that ends there. A zero-length segment gives 1.
  if (glm::dot(pv, seg) > 0.0f) return glm::length(pv) <= glm::length(seg) ? 0 : 2;
  return 1;
}

Vector3 Mathk::Normalize(Vector3 v) {
  float m = glm::length(v);
  return m > kNormalizeEpsilon ? v / m : Vector3(0.0f);
}

Vector2 Mathk::Normalize(Vector2 v) {
  float m = glm::length(v);
  return m > kNormalizeEpsilon ? v / m : Vector2(0.0f);
}

}  // namespace AdventureScene
