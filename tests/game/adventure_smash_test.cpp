// Smashing and gold: the attack's hit test, a breakable object's life, the coin burst, landing,
// pick-up for 12 gold, expiry, and coins that stray beyond the edge.
#include <gtest/gtest.h>

#include <algorithm>

#include "adventure_fixture.h"
#include "core/Fields.h"
#include "physics/Rigidbody.h"

namespace {

using testadventure::AdventureRun;

int ActiveFragments(AdventureScene::BreakableObject& b) {
  int n = 0;
  for (auto* f : b.gameObject().GetComponentsInChildren<AdventureScene::Fragment>()) n += f->gameObject().activeSelf() ? 1 : 0;
  return n;
}

AdventureScene::BreakableObject* Named(const std::string& name) {
  engine::GameObject* g = engine::Find(name);
  return g ? g->GetComponent<AdventureScene::BreakableObject>() : nullptr;
}

TEST_F(AdventureRun, ThreeStrikesBlowACrateApartIntoFiftyCoins) {
  OpenAdventure(0, 120);
  QuietEnemies();
  AdventureScene::BreakableObject* crate = Named("crate0");
  ASSERT_NE(crate, nullptr);
  const int whole = ActiveFragments(*crate);
  ASSERT_EQ(whole, 8);
  FaceBreakable(*crate);
  Strike();
  EXPECT_EQ(crate->attackCount(), 1);
  EXPECT_TRUE(crate->isBreaked());
  Seconds(2.5);  // the knocked-off pieces go 3 s after the strike
  const int afterFirst = ActiveFragments(*crate);
  EXPECT_GE(whole - afterFirst, 3);
  EXPECT_LE(whole - afterFirst, 5);
  EXPECT_EQ(LiveCoins(), 0);
  const int gold = main()->goldCount();
  Strike();
  Strike();
  EXPECT_TRUE(crate->isExplosioned());
  EXPECT_EQ(CoinsSince(gold), 50);
  crate->OnDinosaurAttacked();  // a fourth strike does nothing more
  EXPECT_EQ(crate->attackCount(), 4);
  EXPECT_EQ(CoinsSince(gold), 50);
  Seconds(3.5);
  EXPECT_TRUE(crate->gameObject().GetComponentsInChildren<AdventureScene::Fragment>(true).empty());
  EXPECT_EQ(std::string(*engine::Fields::Get("Adventure.breakables")), "11");
}

TEST_F(AdventureRun, AStrikeHitsOnlyWhatIsInFront) {
  OpenAdventure(0, 120);
  QuietEnemies();
  AdventureScene::BreakableObject* crate = Named("crate0");
  ASSERT_NE(crate, nullptr);
  // Standing past it, back turned: the strike finds the crate in its volume but behind.
  const engine::Vector3 at = crate->transform().position();
  Place(at.x, at.z + 1.2f, 0.0f);
  Strike();
  EXPECT_EQ(crate->attackCount(), 0);
  // Far away: nothing in the volume.
  Place(at.x + 15, at.z, 0.0f);
  Strike();
  EXPECT_EQ(crate->attackCount(), 0);
  FaceBreakable(*crate);
  Strike();
  EXPECT_EQ(crate->attackCount(), 1);
}

// One coin dropped where it is: it lands, and is collected within 5 units of the dinosaur.
AdventureScene::Gold* DropCoin(engine::Vector3 at) {
  engine::GameObject* original = AdventureScene::MainAdventure::instance()->terrainObject()->m_goldTemplate.get();
  engine::GameObject* coin = engine::Instantiate(*original, original->transform.parent(), true);
  coin->transform.SetPosition(at);
  coin->SetActive(true);
  return coin->GetComponent<AdventureScene::Gold>();
}

TEST_F(AdventureRun, ACoinWithinReachIsWorthTwelveGoldOneFarAwayExpires) {
  OpenAdventure(0, 120);
  QuietEnemies();
  const int gold = main()->goldCount();
  Place(0, 0, 0);
  struct Case {
    float x, z;
    bool collected;
  };
  for (const Case& c : {Case{4.0f, 0.0f, true}, Case{0.0f, -3.0f, true}, Case{6.0f, 0.0f, false}}) {
    engine::Ref<AdventureScene::Gold> coin(DropCoin(engine::Vector3(c.x, terrain().GroundHeight(c.x, c.z, 0) + 1.0f, c.z)));
    Seconds(0.4);
    EXPECT_TRUE(coin) << "flying";
    Seconds(0.8);  // landed, half a second after touching the ground
    EXPECT_EQ(!coin, c.collected) << c.x << "," << c.z;
  }
  Seconds(1.2);  // the icons fly to the counter
  EXPECT_EQ(main()->goldCount(), gold + 24);
  EXPECT_EQ(app().GoldStore, gold + 24);
  EXPECT_EQ(LiveCoins(), 1);
  Seconds(8.0);  // the far one lies 8 s after landing, then goes
  EXPECT_EQ(LiveCoins(), 0);
  EXPECT_EQ(main()->goldCount(), gold + 24);
}

// When the time is up nothing more is picked up, so the gold the end panel shows is all the
// gold the player takes home.
TEST_F(AdventureRun, NoCoinIsPickedUpOncePlayHasStopped) {
  OpenAdventure(0, 2);
  QuietEnemies();
  Place(0, 0, 0);
  Seconds(2.1);
  ASSERT_TRUE(main()->isTimeEnd());
  const int gold = main()->goldCount();
  engine::Ref<AdventureScene::Gold> coin(DropCoin(engine::Vector3(3.0f, terrain().GroundHeight(3.0f, 0.0f, 0) + 1.0f, 0.0f)));
  Seconds(2.5);
  EXPECT_TRUE(coin) << "it lies where it landed";
  EXPECT_EQ(main()->goldCount(), gold);
}

TEST_F(AdventureRun, ABurstScattersFiftyCoinsThatAllLandOnTheField) {
  OpenAdventure(0, 120);
  QuietEnemies();
  Place(-25, -25, 0);
  const int gold = main()->goldCount();
  terrain().CreateExplosionGolds(engine::Vector3(15, terrain().GroundHeight(15, 15, 0) + 1.5f, 15));
  Frames(1);
  EXPECT_EQ(LiveCoins(), 50);
  Seconds(6.5);
  int landed = 0;
  for (auto* c : Coins()) {
    landed += c->m_isDropGround ? 1 : 0;
    EXPECT_TRUE(terrain().IsInside(c->transform().position()));
    EXPECT_GT(c->transform().position().y, -2.5f);
  }
  EXPECT_EQ(landed, 50);
  EXPECT_EQ(LiveCoins(), 50);
  EXPECT_EQ(main()->goldCount(), gold);  // none was near the dinosaur
}

// The coins are made once and used again by later bursts: a coin of a second burst flies and
// lands afresh, and each collection is worth 12 gold once, however often the coin is used.
TEST_F(AdventureRun, CoinsUsedAgainByALaterBurstFlyAfreshAndCountOncePerBurst) {
  OpenAdventure(0, 120);
  QuietEnemies();
  Place(-25, -25, 0);
  const int gold = main()->goldCount();
  const engine::Vector3 at(15, terrain().GroundHeight(15, 15, 0) + 1.5f, 15);
  const size_t made = engine::FindObjectsOfType<AdventureScene::Gold>(true).size();
  for (int burst = 1; burst <= 2; ++burst) {
    terrain().CreateExplosionGolds(at);
    Frames(1);
    ASSERT_EQ(LiveCoins(), 50) << "burst " << burst;
    for (auto* c : Coins()) EXPECT_FALSE(c->m_isDropGround) << "burst " << burst << ": a coin starts in flight";
    Seconds(6.5);
    std::vector<AdventureScene::Gold*> coins = Coins();
    ASSERT_EQ(coins.size(), 50u);
    for (auto* c : coins) {
      EXPECT_TRUE(c->m_isDropGround);
      c->CreateTweenGold();
      c->CreateTweenGold();  // a collected coin is out of play: no second icon
    }
    EXPECT_EQ(LiveCoins(), 0);
    Seconds(1.5);  // the icons reach the counter
    EXPECT_EQ(main()->goldCount(), gold + burst * 50 * 12) << "burst " << burst;
  }
  Seconds(2.0);
  EXPECT_EQ(main()->goldCount(), gold + 2 * 50 * 12);
  EXPECT_EQ(app().GoldStore, gold + 2 * 50 * 12);
  EXPECT_EQ(engine::FindObjectsOfType<AdventureScene::Gold>(true).size(), made) << "the bursts made no new coins";
}

TEST_F(AdventureRun, ACoinBeyondTheEdgeOrBelowTheGroundComesBackToTheField) {
  OpenAdventure(0, 120);
  QuietEnemies();
  Place(-25, -25, 0);
  engine::Ref<AdventureScene::Gold> outside(DropCoin(engine::Vector3(70, terrain().GroundHeight(70, 0, 0) + 1, 0)));
  engine::Ref<AdventureScene::Gold> below(DropCoin(engine::Vector3(5, -50, 5)));
  Seconds(3.0);
  for (AdventureScene::Gold* c : {outside.get(), below.get()}) {
    ASSERT_NE(c, nullptr);
    const engine::Vector3 p = c->transform().position();
    EXPECT_TRUE(terrain().IsInside(p)) << p.x << "," << p.z;
    EXPECT_NEAR(p.y, terrain().GroundHeight(p.x, p.z, 0), 0.5f);
    EXPECT_TRUE(c->m_isDropGround);
  }
}

}  // namespace
