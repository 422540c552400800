// The workshop's shop as a child opens and closes it with taps: the close button sits where the
// shop button was, over the open panel, and brings the shop button back.
#include <gtest/gtest.h>

#include "workshop_fixture.h"

namespace testworkshop {
namespace {

class ShopPanel : public WorkshopRun {};

TEST_F(ShopPanel, OpensWithItsButtonAndClosesWithTheCloseButton) {
  OpenWorkshop(1);
  ASSERT_FALSE(Active("shopPanel"));
  Tap("shopBtn");
  Seconds(3);  // the interstitial the shop asks for comes and goes
  ASSERT_TRUE(Active("shopPanel"));
  ASSERT_TRUE(Active("shopClose"));
  Tap("shopClose");
  Frames(2);
  EXPECT_FALSE(Active("shopPanel"));
  EXPECT_FALSE(Active("shopClose"));
  EXPECT_TRUE(Active("shopBtn"));
}

}  // namespace
}  // namespace testworkshop
