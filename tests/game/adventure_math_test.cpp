// The adventure's angle and line helpers: the folding conventions, segments, polygons and rays
// that the field's edge check rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AdventureScene/Mathk.h"

namespace {

using AdventureScene::Mathk;
using engine::Vector3;

TEST(AdventureMath, AnglesFoldAndTurnTheShortWay) {
  struct Case {
    float in, to180, to360;
  };
  for (const Case& c : std::vector<Case>{{540, 180, 180}, {-540, -180, 180}, {-90, -90, 270}, {725, 5, 5}, {180, 180, 180},
                                         {-180, -180, 180}, {0, 0, 0}, {359.5f, -0.5f, 359.5f}}) {
    EXPECT_FLOAT_EQ(Mathk::GetRotationTo180(c.in), c.to180) << c.in;
    EXPECT_FLOAT_EQ(Mathk::GetRotationTo360(c.in), c.to360) << c.in;
  }
  struct Turn {
    float from, to, turn;
  };
  for (const Turn& t : std::vector<Turn>{{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {180, 0, -180}, {-170, 170, -20}, {720, 90, 90}})
    EXPECT_FLOAT_EQ(Mathk::GetRotationDifference(t.from, t.to), t.turn) << t.from << " -> " << t.to;
  // A broken angle (from a division by zero upstream) folds to 0 instead of spreading.
  EXPECT_EQ(Mathk::GetRotationTo180(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(Mathk::GetRotationTo360(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(AdventureMath, PointsAgainstLinesAndSegments) {
  const Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_EQ(Mathk::GetPerpendicularPoint({15, 0, 3}, a, b), Vector3(15, 0, 0));  // the infinite line
  EXPECT_EQ(Mathk::ProjectPointLine({15, 0, 3}, a, b), Vector3(10, 0, 0));       // the segment's end
  EXPECT_EQ(Mathk::ProjectPointLine({-4, 0, 3}, a, b), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(Mathk::DistancePointLine({5, 0, 3}, a, b), 3.0f);
  // A segment of no length is its start point, with no division by zero.
  EXPECT_EQ(Mathk::ProjectPointLine({4, 1, 2}, {2, 0, 2}, {2, 0, 2}), Vector3(2, 0, 2));
  EXPECT_EQ(Mathk::GetPerpendicularPoint({4, 1, 2}, {2, 0, 2}, {2, 0, 2}), Vector3(2, 0, 2));
  // 0 on the segment, 1 before or at its start, 2 beyond its end.
  EXPECT_EQ(Mathk::PointOnWhichSideOfLineSegment({5, 0, 0}, a, b), 0);
  EXPECT_EQ(Mathk::PointOnWhichSideOfLineSegment({10, 0, 0}, a, b), 0);
  EXPECT_EQ(Mathk::PointOnWhichSideOfLineSegment({0, 0, 0}, a, b), 1);
  EXPECT_EQ(Mathk::PointOnWhichSideOfLineSegment({-1, 0, 0}, a, b), 1);
  EXPECT_EQ(Mathk::PointOnWhichSideOfLineSegment({11, 0, 0}, a, b), 2);
  EXPECT_EQ(Mathk::Normalize(Vector3(1e-6f, 0, 0)), Vector3(0.0f));
}

TEST(AdventureMath, LinesMeetOnlyWhenCoplanarAndNotParallel) {
  Vector3 x;
  ASSERT_TRUE(Mathk::GetTwoLineIntersection({0, 0, 0}, {2, 0, 0}, {5, 0, -5}, {0, 0, 1}, x));
  EXPECT_EQ(x, Vector3(5, 0, 0));
  EXPECT_FALSE(Mathk::GetTwoLineIntersection({0, 0, 0}, {1, 0, 0}, {0, 0, 3}, {4, 0, 0}, x));  // parallel
  EXPECT_EQ(x, Vector3(0.0f));
  EXPECT_FALSE(Mathk::GetTwoLineIntersection({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}, x));  // skew
  EXPECT_FALSE(Mathk::GetTwoLineIntersection({0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {1, 0, 0}, x));  // no direction

  Vector3 p1, p2;
  ASSERT_TRUE(Mathk::GetClosestPointsOnTwo3DLines({0, 0, 0}, {1, 0, 0}, {0, 2, 5}, {0, 0, 1}, p1, p2));
  EXPECT_EQ(p1, Vector3(0, 0, 0));
  EXPECT_EQ(p2, Vector3(0, 2, 0));
  EXPECT_FALSE(Mathk::GetClosestPointsOnTwo3DLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 0, 0}, p1, p2));
}

TEST(AdventureMath, PolylinesClosedAndOpen) {
  const std::vector<Vector3> tri{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
  // The closing segment (2, 0) is examined only for a closed polyline.
  EXPECT_EQ(Mathk::GetClosestPolyLineToPoint({-1, 0, 5}, tri, true), Mathk::IndexPair(2, 0));
  EXPECT_EQ(Mathk::GetClosestPolyLineToPoint({-1, 0, 5}, tri, false), Mathk::IndexPair(1, 2));
  // Ties keep the earlier segment: the corner (0, 0) is as near to (0,1) as to (2,0).
  EXPECT_EQ(Mathk::GetClosestPolyLineToPoint({-1, 0, -1}, tri, true), Mathk::IndexPair(0, 1));
  EXPECT_EQ(Mathk::GetClosestPolyLineToPoint({1, 0, 1}, std::vector<Vector3>{}, true), Mathk::IndexPair(-1, -1));
}

TEST(AdventureMath, TheRayFindsTheEdgeItMeetsFirst) {
  // A square field 20 across, clockwise seen from above.
  const std::vector<Vector3> square{{-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, {-10, 0, -10}};
  struct Case {
    Vector3 origin, direction;
    Mathk::IndexPair edge;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 0}, {0, 0, 1}, {0, 1}},      // north
           {{0, 0, 0}, {1, 0, 0}, {1, 2}},      // east
           {{0, 0, 0}, {0, 0, -3}, {2, 3}},     // south, a long direction
           {{0, 0, 0}, {-1, 0, 0}, {3, 0}},     // west: the closing segment
           {{0, 0, 0}, {1, 0, 1}, {0, 1}},      // straight at a corner: the earlier of the two
           {{9, 0, 0}, {-1, 0, 0}, {3, 0}},     // the far wall, not the one behind
           {{0, 0, 10}, {0, 0, 1}, {-1, -1}},   // on the edge going out: the crossing at the origin is behind
           {{0, 0, 0}, {0, 0, 0}, {-1, -1}},    // no direction
           {{0, 0, 20}, {0, 0, 1}, {-1, -1}},   // outside, going away
       })
    EXPECT_EQ(Mathk::GetClosestPolyLineToRayOrigin(c.origin, c.direction, square, true), c.edge)
        << c.origin.x << "," << c.origin.z << " along " << c.direction.x << "," << c.direction.z;
  // Parallel to every segment of a straight polyline: nothing.
  const std::vector<Vector3> line{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  EXPECT_EQ(Mathk::GetClosestPolyLineToRayOrigin({0, 0, 1}, {1, 0, 0}, line, false), Mathk::IndexPair(-1, -1));
}

}  // namespace
