// The too-little-gold panel of a workshop speaks English in an English game, whichever purchase
// opened it: a part from the tray, a weapon from the shop, a colour.
#include <gtest/gtest.h>

#include <string>

#include "state/GameDataManager.h"
#include "workshop/WorkshopLookup.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

enum class Buy { Part, Weapon, Colour };

struct Purchase {
  const char* what;
  Buy buy;
};

class TooLittleGold : public WorkshopRun, public ::testing::WithParamInterface<Purchase> {};

TEST_P(TooLittleGold, ThePanelIsInEnglish) {
  const Purchase& p = GetParam();
  OpenWorkshop(
      1,
      [&](App& a) {
        a.GoldStore = 0;
        if (p.buy == Buy::Part) *a.Dino(1).puzCount = 4;  // the fourth part has a price
        if (p.buy == Buy::Colour) {
          *workshop::PartCounter(1) = 11;  // parts to paint
          GameDataManager::SetInt(workshop::PartCounterKey(1), 11);
        }
      },
      "en");
  Seconds(2);
  switch (p.buy) {
    case Buy::Part:
      Tap("pag4");
      break;
    case Buy::Weapon:
      Tap("shopBtn");
      Seconds(3);  // the interstitial the shop asks for comes and goes
      Tap("wuq1");
      break;
    case Buy::Colour:
      Tap("mc3");
      Tap("colr3");
      break;
  }
  ASSERT_TRUE(Active("playBan")) << p.what;
  EXPECT_TRUE(Shows("gameToImage", "En/notGoldEn")) << p.what;
  EXPECT_TRUE(Shows("playBtn", "En/playEn")) << p.what;
  EXPECT_EQ(TextOf("gameToText"), "no thanks") << p.what;
  EXPECT_EQ(app().GoldStore, 0) << p.what;
}

INSTANTIATE_TEST_SUITE_P(Purchases, TooLittleGold,
                         ::testing::Values(Purchase{"a part", Buy::Part}, Purchase{"a weapon", Buy::Weapon},
                                           Purchase{"a colour", Buy::Colour}));

}  // namespace
}  // namespace testworkshop
