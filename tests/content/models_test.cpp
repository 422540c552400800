// The dinosaur model tables and the palette: the counts the workshops rely on (parts "mo"/"mc"
// 1 … T, weapons "wuqi" 1 … W, accessories, stage variants), the material names the game loads
// character for character, and the shape of each model: it stands on its stand, fits the
// workshop view and the hub spacing, and its weapons and decorations sit on it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"
#include "models/Palettes.h"

namespace {

using models::DinoModel;
using models::DinoSpec;
using models::Primitive;

struct Counts {
  int dino, parts, weapons, accessories, stageVariants;
  const char* defaultMaterial;
  const char* defaultWeaponMaterial;
  const char* platformPrefix;
};

// From the workshop scenes and the first-run state of each dinosaur.
const Counts kCounts[] = {
    {1, 40, 9, 5, 2, "恐龙红色", "武器红色", "地台"},
    {2, 47, 7, 6, 2, "新增恐龙红实体", "新增武器红", "地台"},
    {3, 52, 6, 4, 3, "剑龙红", "剑龙红", "地台"},
    {4, 40, 11, 6, 2, "雪狼红", "雪狼红", "地台"},
    {5, 64, 13, 5, 2, "翼龙白", "翼龙白", "pic5/地台"},
};

void PrintTo(const Counts& c, std::ostream* os) { *os << "dinosaur " << c.dino; }

// Rotation written out independently of the tables' own helper: Ry · Rx · Rz, degrees.
glm::vec3 Rotate(glm::vec3 deg, glm::vec3 v) {
  const glm::vec3 r = glm::radians(deg);
  v = {v.x * std::cos(r.z) - v.y * std::sin(r.z), v.x * std::sin(r.z) + v.y * std::cos(r.z), v.z};
  v = {v.x, v.y * std::cos(r.x) - v.z * std::sin(r.x), v.y * std::sin(r.x) + v.z * std::cos(r.x)};
  v = {v.x * std::cos(r.y) + v.z * std::sin(r.y), v.y, -v.x * std::sin(r.y) + v.z * std::cos(r.y)};
  return v;
}

// Number of characters (code points) of a UTF-8 string.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Box round a list of primitives placed by one owner.
void Extend(const std::vector<Primitive>& prims, glm::vec3 pos, glm::vec3 rot, glm::vec3& lo, glm::vec3& hi) {
  for (const auto& p : prims) models::ExtendBounds(p, models::PlaceMatrix(pos, rot), lo, hi);
}

bool BoxesMeet(glm::vec3 lo1, glm::vec3 hi1, glm::vec3 lo2, glm::vec3 hi2, float slack) {
  for (int a = 0; a < 3; ++a)
    if (lo1[a] > hi2[a] + slack || lo2[a] > hi1[a] + slack) return false;
  return true;
}

class DinoTable : public ::testing::TestWithParam<Counts> {};

TEST_P(DinoTable, HasTheCountsTheWorkshopExpects) {
  const Counts& c = GetParam();
  const DinoSpec& d = DinoModel(c.dino);
  EXPECT_EQ(d.id, c.dino);
  EXPECT_FALSE(d.name.empty());
  EXPECT_EQ(static_cast<int>(d.parts.size()), c.parts);
  EXPECT_EQ(static_cast<int>(d.weapons.size()), c.weapons);
  EXPECT_EQ(static_cast<int>(d.accessories.size()), c.accessories);
  EXPECT_EQ(static_cast<int>(d.stageVariants.size()), c.stageVariants);
}

TEST_P(DinoTable, NumbersEveryPartWeaponAndDecorationOnceInOrder) {
  const Counts& c = GetParam();
  const DinoSpec& d = DinoModel(c.dino);
  // Part n is the n-th to fit and sits at index n - 1; the slot and loose piece carry the number.
  for (size_t i = 0; i < d.parts.size(); ++i) {
    EXPECT_EQ(d.parts[i].number, static_cast<int>(i) + 1) << "part at index " << i;
    EXPECT_EQ(models::SlotObjectName(d.parts[i]), "mc" + std::to_string(i + 1));
    EXPECT_EQ(models::LoosePartObjectName(d.parts[i]), "mo" + std::to_string(i + 1));
  }
  for (size_t i = 0; i < d.weapons.size(); ++i) {
    EXPECT_EQ(d.weapons[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(models::WeaponObjectName(d.weapons[i]), "wuqi" + std::to_string(i + 1));
  }
  for (size_t i = 0; i < d.accessories.size(); ++i) EXPECT_EQ(d.accessories[i].number, static_cast<int>(i) + 1);
  for (size_t i = 0; i < d.stageVariants.size(); ++i) EXPECT_EQ(d.stageVariants[i].variant, static_cast<int>(i) + 1);
}

TEST_P(DinoTable, EveryPieceHasRealPrimitives) {
  const DinoSpec& d = DinoModel(GetParam().dino);
  auto check = [](const std::vector<Primitive>& prims, const std::string& what) {
    ASSERT_FALSE(prims.empty()) << what << " has no primitives";
    for (const auto& p : prims) {
      EXPECT_TRUE(p.scale.x > 0 && p.scale.y > 0 && p.scale.z > 0) << what << " has a flat or flipped primitive";
      EXPECT_TRUE(Finite(p.position) && Finite(p.eulerDeg) && Finite(p.scale)) << what;
      // A fixed colour left at its zero default would draw nothing at all.
      if (p.paint == models::Paint::Fixed) {
        EXPECT_GT(p.colour.a, 0.0f) << what << " has an invisible fixed colour";
      }
      if (p.shape == models::Shape::RoundedBox) {
        EXPECT_TRUE(p.rounding >= 0 && p.rounding <= 0.5f) << what;
      }
    }
  };
  for (const auto& p : d.parts) {
    check(p.prims, "part " + std::to_string(p.number));
    EXPECT_GT(std::string(p.group).size(), 0u) << "part " << p.number;
    EXPECT_GT(std::string(p.name).size(), 0u) << "part " << p.number;
  }
  for (const auto& w : d.weapons) {
    check(w.prims, models::WeaponObjectName(w));
    // Painting a weapon changes its plates; a weapon with none would not change colour.
    bool painted = false;
    for (const auto& p : w.prims) painted = painted || p.paint == models::Paint::Plate;
    EXPECT_TRUE(painted) << models::WeaponObjectName(w) << " has nothing to paint";
  }
  for (const auto& a : d.accessories) check(a.prims, "accessory " + std::to_string(a.number));
  for (const auto& v : d.stageVariants) check(v.prims, "stage variant " + std::to_string(v.variant));
}

TEST_P(DinoTable, BoundsHoldEveryPrimitiveAndRestOnTheStand) {
  const DinoSpec& d = DinoModel(GetParam().dino);
  float lowest = 1e30f;
  for (const auto& part : d.parts)
    for (const auto& p : part.prims) {
      const glm::vec3 centre = part.position + Rotate(part.eulerDeg, p.position);
      for (int a = 0; a < 3; ++a) {
        EXPECT_GE(centre[a], d.minPoint[a]) << "part " << part.number << " axis " << a;
        EXPECT_LE(centre[a], d.maxPoint[a]) << "part " << part.number << " axis " << a;
      }
      glm::vec3 lo(1e30f), hi(-1e30f);
      models::ExtendBounds(p, models::PlaceMatrix(part.position, part.eulerDeg), lo, hi);
      lowest = std::min(lowest, lo.y);
      // Nothing of the model pokes through the stand top.
      EXPECT_GE(lo.y, -0.01f) << "part " << part.number << " sinks into the stand";
    }
  EXPECT_NEAR(lowest, d.minPoint.y, 1e-4f);
  // The feet touch the stand: neither floating nor sunk.
  EXPECT_NEAR(d.minPoint.y, 0.0f, 0.02f);
}

TEST_P(DinoTable, FitsTheWorkshopViewAndTheHubSpacing) {
  const DinoSpec& d = DinoModel(GetParam().dino);
  const glm::vec3 size = d.maxPoint - d.minPoint;
  EXPECT_GE(size.y, 6.5f) << "about 8 units tall";
  EXPECT_LE(size.y, 9.0f) << "about 8 units tall";
  EXPECT_LE(size.x, 12.2f) << "at most about 12 wide";
  EXPECT_LE(size.z, 5.0f);
  // Centred over the stand, so it turns on the spot.
  EXPECT_LT(std::abs(d.minPoint.x + d.maxPoint.x) * 0.5f, 1.0f);
  EXPECT_LT(std::abs(d.minPoint.z + d.maxPoint.z) * 0.5f, 1.0f);
  // Whatever is shown with it still stays under the next model on the hub, 13 units up.
  glm::vec3 lo = d.minPoint, hi = d.maxPoint;
  for (const auto& w : d.weapons) Extend(w.prims, w.position, w.eulerDeg, lo, hi);
  for (const auto& a : d.accessories) Extend(a.prims, a.position, a.eulerDeg, lo, hi);
  EXPECT_LT(hi.y - lo.y, 12.0f);
  EXPECT_GE(lo.y, -0.01f);
}

TEST_P(DinoTable, WeaponsAndAccessoriesSitOnTheModel) {
  const DinoSpec& d = DinoModel(GetParam().dino);
  auto onModel = [&](const std::vector<Primitive>& prims, glm::vec3 pos, glm::vec3 rot) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    Extend(prims, pos, rot, lo, hi);
    // Touching some part of the body, not floating beside it.
    for (const auto& part : d.parts) {
      glm::vec3 plo(1e30f), phi(-1e30f);
      Extend(part.prims, part.position, part.eulerDeg, plo, phi);
      if (BoxesMeet(lo, hi, plo, phi, 0.05f)) return true;
    }
    return false;
  };
  for (const auto& w : d.weapons) EXPECT_TRUE(onModel(w.prims, w.position, w.eulerDeg)) << models::WeaponObjectName(w);
  for (const auto& a : d.accessories) EXPECT_TRUE(onModel(a.prims, a.position, a.eulerDeg)) << "accessory " << a.number;
}

TEST_P(DinoTable, StandsOnItsOwnStandWithItsPlatformLooks) {
  const Counts& c = GetParam();
  const DinoSpec& d = DinoModel(c.dino);
  EXPECT_EQ(d.stand.name, "圆柱");
  ASSERT_EQ(d.stand.platforms.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(d.stand.platforms[static_cast<size_t>(p - 1)].number, p);
    EXPECT_EQ(d.stand.platforms[static_cast<size_t>(p - 1)].material, c.platformPrefix + std::to_string(p));
    EXPECT_NE(models::FindPaletteColour(d.stand.platforms[static_cast<size_t>(p - 1)].material), nullptr);
  }
  EXPECT_GT(d.stand.height, 0.0f);
  // Everything that touches the stand top stands on it, not off its edge.
  for (const auto& part : d.parts)
    for (const auto& p : part.prims) {
      glm::vec3 lo(1e30f), hi(-1e30f);
      models::ExtendBounds(p, models::PlaceMatrix(part.position, part.eulerDeg), lo, hi);
      if (lo.y > 0.05f) continue;
      for (glm::vec3 corner : {lo, hi, glm::vec3(lo.x, 0, hi.z), glm::vec3(hi.x, 0, lo.z)})
        EXPECT_LT(std::hypot(corner.x, corner.z), d.stand.radius) << "part " << part.number << " is off the stand";
    }
}

TEST_P(DinoTable, StartsInTheFirstRunColours) {
  const Counts& c = GetParam();
  const DinoSpec& d = DinoModel(c.dino);
  EXPECT_EQ(d.defaultMaterial, c.defaultMaterial);
  EXPECT_EQ(d.defaultWeaponMaterial, c.defaultWeaponMaterial);
  const models::PaletteColour* solid = models::FindPaletteColour(d.defaultMaterial);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->kind, models::MaterialKind::Solid);
  EXPECT_EQ(solid->dino, c.dino);
}

INSTANTIATE_TEST_SUITE_P(AllFive, DinoTable, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return "dino" + std::to_string(info.param.dino); });

TEST(DinoModel, UnknownNumberGivesAnEmptyModel) {
  for (int bad : {0, -1, 6, 100}) {
    const DinoSpec& d = DinoModel(bad);
    EXPECT_EQ(d.id, 0) << bad;
    EXPECT_TRUE(d.parts.empty()) << bad;
    EXPECT_TRUE(d.weapons.empty()) << bad;
  }
}

TEST(DinoModel, FacesTheWayTheWorkshopShowsIt) {
  for (int dino = 1; dino <= 4; ++dino) EXPECT_EQ(DinoModel(dino).forward, glm::vec3(1, 0, 0)) << dino;
  EXPECT_EQ(DinoModel(5).forward, glm::vec3(0, 0, -1));
  // The flyer's wings spread along x: it is much wider than it is deep.
  const DinoSpec& flyer = DinoModel(5);
  EXPECT_GT(flyer.maxPoint.x - flyer.minPoint.x, 2.5f * (flyer.maxPoint.z - flyer.minPoint.z));
}

// ---- palette ----

struct PaletteRow {
  int dino;
  const char* solid;
  const char* ghost;
  const char* weapon;  // null: the solid is the weapon paint too
};

// Every colour button of the five workshops, as the game names its materials.
const PaletteRow kPalette[] = {
    {1, "恐龙红色", "虚色红", "武器红色"},         {1, "恐龙黄色", "虚色黄", "武器黄色"},
    {1, "恐龙蓝色", "虚色蓝", "武器蓝色"},         {1, "恐龙青色", "虚色青", "武器青色"},
    {1, "恐龙绿色", "虚色绿", "武器绿色"},         {1, "恐龙棕色", "虚色棕", "武器棕色"},
    {2, "新增恐龙红实体", "新增恐龙红", "新增武器红"}, {2, "新增恐龙蓝实体", "新增恐龙蓝", "新增武器蓝"},
    {2, "新增恐龙绿实体", "新增恐龙绿", "新增武器绿"}, {2, "新增恐龙紫实体", "新增恐龙紫", "新增武器紫"},
    {2, "新增恐龙棕实体", "新增恐龙棕", "新增武器棕"}, {3, "剑龙红", "剑龙红虚体", nullptr},
    {3, "剑龙蓝", "剑龙蓝虚体", nullptr},          {3, "剑龙绿", "剑龙绿虚体", nullptr},
    {3, "剑龙紫", "剑龙紫虚体", nullptr},          {3, "剑龙棕", "剑龙棕虚体", nullptr},
    {4, "雪狼红", "雪狼红虚体", nullptr},          {4, "雪狼蓝", "雪狼蓝虚体", nullptr},
    {4, "雪狼绿", "雪狼绿虚体", nullptr},          {4, "雪狼紫", "雪狼紫虚体", nullptr},
    {4, "雪狼棕", "雪狼棕虚体", nullptr},          {5, "翼龙白", "翼龙白虚体", nullptr},
    {5, "翼龙红", "翼龙红虚体", nullptr},          {5, "翼龙蓝", "翼龙蓝虚体", nullptr},
    {5, "翼龙绿", "翼龙绿虚体", nullptr},          {5, "翼龙棕", "翼龙棕虚体", nullptr},
};
const char* const kStandTops[] = {"地台1", "地台2", "地台3", "pic5/地台1", "pic5/地台2", "pic5/地台3"};

// How many characters of a loose part's material name the fit compares, per dinosaur.
constexpr size_t kFitPrefix[] = {0, 4, 7, 3, 3, 3};

TEST(Palette, NamesEveryMaterialTheGameLoadsAndNothingElse) {
  std::set<std::string> expected;
  for (const auto& r : kPalette) {
    expected.insert(r.solid);
    expected.insert(r.ghost);
    if (r.weapon) expected.insert(r.weapon);
  }
  EXPECT_EQ(expected.size(), 63u);
  for (const char* s : kStandTops) expected.insert(s);

  std::set<std::string> actual;
  for (const auto& c : models::PaletteColours()) EXPECT_TRUE(actual.insert(c.name).second) << "twice: " << c.name;
  EXPECT_EQ(actual, expected);
}

TEST(Palette, SolidsAreOpaqueAndGhostsPaleAndSeeThrough) {
  for (const auto& r : kPalette) {
    const models::PaletteColour* solid = models::FindPaletteColour(r.solid);
    const models::PaletteColour* ghost = models::FindPaletteColour(r.ghost);
    ASSERT_NE(solid, nullptr) << r.solid;
    ASSERT_NE(ghost, nullptr) << r.ghost;
    EXPECT_EQ(solid->kind, models::MaterialKind::Solid) << r.solid;
    EXPECT_EQ(solid->dino, r.dino) << r.solid;
    EXPECT_FALSE(solid->seeThrough) << r.solid;
    EXPECT_EQ(solid->rgba.a, 1.0f) << r.solid;
    // The fit reads the first K characters of the name, so the solid name is exactly K long.
    EXPECT_EQ(CodePoints(r.solid), kFitPrefix[r.dino]) << r.solid;

    EXPECT_EQ(ghost->kind, models::MaterialKind::Ghost) << r.ghost;
    EXPECT_TRUE(ghost->seeThrough) << r.ghost;
    EXPECT_LT(ghost->rgba.a, 1.0f) << r.ghost;
    EXPECT_GT(ghost->rgba.a, 0.15f) << r.ghost << " must still be findable";
    // Pale: lighter than its solid in every channel (or as light, for white).
    for (int ch = 0; ch < 3; ++ch) EXPECT_GE(ghost->rgba[ch], solid->rgba[ch] - 1e-6f) << r.ghost;

    if (r.weapon) {
      const models::PaletteColour* weapon = models::FindPaletteColour(r.weapon);
      ASSERT_NE(weapon, nullptr) << r.weapon;
      EXPECT_EQ(weapon->kind, models::MaterialKind::Weapon) << r.weapon;
      EXPECT_FALSE(weapon->seeThrough) << r.weapon;
      EXPECT_EQ(weapon->rgba.a, 1.0f) << r.weapon;
    }
  }
}

TEST(Palette, ColoursOfOneWorkshopAreDistinctAndStandTopsAreOpaque) {
  for (int dino = 1; dino <= 5; ++dino) {
    std::vector<glm::vec4> solids;
    for (const auto& c : models::PaletteColours())
      if (c.dino == dino && c.kind == models::MaterialKind::Solid) solids.push_back(c.rgba);
    for (size_t i = 0; i < solids.size(); ++i)
      for (size_t j = i + 1; j < solids.size(); ++j)
        EXPECT_GT(glm::length(glm::vec3(solids[i]) - glm::vec3(solids[j])), 0.2f) << "dino " << dino << " buttons " << i + 1 << ", " << j + 1;
  }
  for (const char* s : kStandTops) {
    const models::PaletteColour* c = models::FindPaletteColour(s);
    ASSERT_NE(c, nullptr) << s;
    EXPECT_EQ(c->kind, models::MaterialKind::Platform);
    EXPECT_EQ(c->rgba.a, 1.0f);
  }
}

TEST(Palette, UnknownNamesFindNothing) {
  for (const char* bad : {"aa", "", "恐龙红", "恐龙红色 ", "地台4", "pic5/地台", "Red"})
    EXPECT_EQ(models::FindPaletteColour(bad), nullptr) << bad;
}

TEST(Palette, PrimitivesKeepTheirOwnLookExceptPlates) {
  const glm::vec4 paint(0.1f, 0.2f, 0.3f, 1.0f);
  Primitive p;
  p.paint = models::Paint::Plate;
  EXPECT_EQ(models::PrimitiveColour(p, paint), paint);
  p.paint = models::Paint::Joint;
  EXPECT_EQ(models::PrimitiveColour(p, paint), models::kJointColour);
  p.paint = models::Paint::Bolt;
  EXPECT_EQ(models::PrimitiveColour(p, paint), models::kBoltColour);
  p.paint = models::Paint::Eye;
  EXPECT_EQ(models::PrimitiveColour(p, paint), models::kEyeColour);
  p.paint = models::Paint::Fixed;
  p.colour = {0.9f, 0.8f, 0.7f, 1.0f};
  EXPECT_EQ(models::PrimitiveColour(p, paint), p.colour);
}

// ---- placement maths ----

TEST(ModelTransforms, EulerAnglesTurnZThenXThenY) {
  struct Case {
    glm::vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // +z (away from the camera) turns to +x
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x first, then y
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z first, then y leaves it
      {{30, -45, 60}, {0.3f, -0.7f, 0.2f}, Rotate({30, -45, 60}, {0.3f, -0.7f, 0.2f})},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = models::EulerRotation(c.euler) * c.in;
    EXPECT_LT(glm::length(got - c.out), 1e-5f) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
  }
}

TEST(ModelTransforms, EulerAnglesSurviveTheRoundTrip) {
  const glm::vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-80, 170, -120}, {90, 30, 0}, {-90, -45, 10}, {45, -90, 135}};
  for (const glm::vec3& a : angles) {
    const glm::mat3 m = models::EulerRotation(a);
    const glm::mat3 back = models::EulerRotation(models::RotationToEuler(m));
    for (int i = 0; i < 3; ++i) EXPECT_LT(glm::length(m[i] - back[i]), 1e-4f) << a.x << " " << a.y << " " << a.z;
  }
}

TEST(ModelTransforms, SupportGivesTheExactExtentOfEachShape) {
  struct Case {
    models::Shape shape;
    glm::vec3 scale, euler, direction;
    float expected;
  };
  const Case cases[] = {
      {models::Shape::Box, {2, 4, 6}, {0, 0, 0}, {0, 1, 0}, 2.0f},
      {models::Shape::Box, {2, 2, 2}, {0, 0, 45}, {1, 0, 0}, std::sqrt(2.0f)},
      {models::Shape::Sphere, {2, 2, 2}, {0, 0, 0}, {0.6f, 0.8f, 0}, 1.0f},
      {models::Shape::Cylinder, {2, 4, 2}, {90, 0, 0}, {0, 0, 1}, 2.0f},    // lying along z
      {models::Shape::Cylinder, {2, 4, 2}, {90, 0, 0}, {0, 1, 0}, 1.0f},
      {models::Shape::Cone, {2, 4, 2}, {0, 0, 0}, {0, 1, 0}, 2.0f},         // tip
      {models::Shape::Cone, {2, 4, 2}, {0, 0, 0}, {0, -1, 0}, 2.0f},        // base
      {models::Shape::Cone, {2, 4, 2}, {0, 0, 0}, {1, 0, 0}, 1.0f},
      {models::Shape::Capsule, {1, 4, 1}, {0, 0, 0}, {0, 1, 0}, 2.0f},      // round end included
      {models::Shape::Capsule, {1, 4, 1}, {0, 0, 90}, {1, 0, 0}, 2.0f},
      {models::Shape::Wedge, {2, 2, 2}, {0, 0, 0}, {0, 0.70710678f, -0.70710678f}, 0.0f},  // along the slope
      {models::Shape::Wedge, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, 1.0f},
  };
  for (const Case& c : cases) {
    Primitive p;
    p.shape = c.shape;
    p.scale = c.scale;
    p.eulerDeg = c.euler;
    EXPECT_NEAR(models::ShapeSupport(p, glm::mat4(1.0f), c.direction), c.expected, 1e-4f)
        << static_cast<int>(c.shape) << " along " << c.direction.x << " " << c.direction.y << " " << c.direction.z;
  }
  // A rounded box is cut back at its corners, never beyond its faces.
  Primitive r;
  r.shape = models::Shape::RoundedBox;
  r.scale = {2, 2, 2};
  r.rounding = 0.25f;
  EXPECT_NEAR(models::ShapeSupport(r, glm::mat4(1.0f), {1, 0, 0}), 1.0f, 1e-5f);
  EXPECT_LT(models::ShapeSupport(r, glm::mat4(1.0f), glm::normalize(glm::vec3(1, 1, 1))), std::sqrt(3.0f) - 0.1f);
}

TEST(ModelTransforms, MirroredTwinIsTheExactMirrorImage) {
  // For every shape and both planes, the twin reaches as far in the mirrored direction as the
  // original does in the original direction.
  const models::Shape shapes[] = {models::Shape::Box, models::Shape::RoundedBox, models::Shape::Cylinder,
                                  models::Shape::Cone, models::Shape::Sphere, models::Shape::Capsule,
                                  models::Shape::Wedge};
  const glm::vec3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0.3f, -0.5f, 0.81f}, {-0.6f, 0.64f, -0.48f}};
  for (auto plane : {models::MirrorPlane::Z, models::MirrorPlane::X}) {
    const glm::vec3 flip = plane == models::MirrorPlane::Z ? glm::vec3(1, 1, -1) : glm::vec3(-1, 1, 1);
    for (auto shape : shapes) {
      Primitive p;
      p.shape = shape;
      p.position = {0.4f, -0.3f, 0.7f};
      p.eulerDeg = {25, -40, 70};
      p.scale = {0.8f, 1.6f, 0.5f};
      glm::vec3 ownerPos(1.5f, 2.0f, -0.8f), ownerRot(-15, 30, 10);
      const glm::mat4 owner = models::PlaceMatrix(ownerPos, ownerRot);
      const Primitive twin = models::MirroredPrimitive(p, plane);
      models::MirrorPlacement(ownerPos, ownerRot, plane);
      const glm::mat4 twinOwner = models::PlaceMatrix(ownerPos, ownerRot);
      for (const glm::vec3& d : directions)
        EXPECT_NEAR(models::ShapeSupport(twin, twinOwner, d * flip), models::ShapeSupport(p, owner, d), 1e-4f)
            << "shape " << static_cast<int>(shape) << " plane " << static_cast<int>(plane);
    }
  }
}

}  // namespace
