// Curves: held flat outside their keys, through every key, smooth between them.
#include <gtest/gtest.h>

#include "core/Curve.h"

using engine::Curve;
using engine::CurveKey;

TEST(CoreCurve, LinearSmoothAndHeldAtTheEnds) {
  const Curve line = Curve::Linear(0, 0, 2, 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f) << "held before the first key";
  EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 1.0f) << "held after the last key";
  // A pop-in with an overshoot: through each key, above 1 between the keys that rise past it.
  const Curve pop = Curve::Smooth({{0.3f, 1.0f}, {0.0f, 0.0f}, {0.1f, 1.2f}, {1.0f, 1.0f}});
  ASSERT_EQ(pop.keys().front().time, 0.0f) << "keys are kept in time order";
  for (const CurveKey& k : pop.keys()) EXPECT_FLOAT_EQ(pop.Evaluate(k.time), k.value);
  EXPECT_GT(pop.Evaluate(0.12f), 1.1f);
  EXPECT_GT(pop.Evaluate(0.05f), 0.0f);
  EXPECT_LT(pop.Evaluate(0.05f), 1.2f);
  EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f) << "no keys";
}
