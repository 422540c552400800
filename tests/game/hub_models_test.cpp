// The dinosaur models of the hub carousel: the palette materials the game loads by name, each
// model dressed in the colours, weapons and decorations the player chose, and the rendering
// layer of the entry in the middle, and which of them cast shadows.
#include <set>
#include <string>

#include "core/Resource.h"
#include "hub_fixture.h"
#include "models/Palettes.h"
#include "render/Material.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "render/RenderList.h"
#include "render/Renderer.h"
#include "state/Globe.h"

using testhub::HubRun;

namespace {

engine::GameObject* Part(int dino, const std::string& name) {
  engine::GameObject* root = engine::Find("SliderBox/dino" + std::to_string(dino) + "/model/turn/机械恐龙模型");
  return root ? root->FindChild(name) : nullptr;
}

/// The palette colour its plates are painted in (joints, bolts and eyes keep their own).
std::string PaintOf(engine::GameObject* part) {
  if (!part) return "(no part)";
  for (auto* r : part->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->sharedMaterial() && models::FindPaletteColour(r->sharedMaterial()->name)) return r->sharedMaterial()->name;
  return "(no paint)";
}

TEST_F(HubRun, EveryPaletteMaterialLoadsByItsName) {
  OpenHub();
  int count = 0;
  for (const models::PaletteColour& c : models::PaletteColours()) {
    auto m = engine::Resources::Load<engine::Material>(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_FALSE(m->isEmpty) << c.name;
    EXPECT_EQ(m->name, c.name);
    EXPECT_NEAR(m->color.r, c.rgba.r, 1e-6f) << c.name;
    EXPECT_EQ(m->drawState().transparent, c.seeThrough) << c.name << ": ghosts are see-through, solids are not";
    ++count;
  }
  EXPECT_GE(count, 63);
  // Still there after the hub has released its unused assets on the way to a workshop.
  Globe::ChangeScene("ChoiceDio", "Scene1");
  Seconds(3);
  EXPECT_FALSE(engine::Resources::Load<engine::Material>("剑龙紫虚体")->isEmpty);
}

TEST_F(HubRun, ModelsWearTheChosenColoursWeaponsAndDecorations) {
  OpenHub("cn", [](App& a) {
    a.dioArr[0] = "恐龙蓝色";
    a.dioArr[1] = "虚色红";  // a ghost name in a damaged save: the part is still drawn solid
    a.dioArr[2] = "no such colour";
    a.gunsArr[0] = 1;
    a.gunColorArr[0] = "武器绿色";
    a.toolArr[0] = 2;                     // the first decoration bought and shown
    a.toolArr[a.toolArr.size() - 2] = 2;  // the second platform look
    a.dioArr3[5] = "剑龙紫";
  });
  EXPECT_EQ(PaintOf(Part(1, "mc1")), "恐龙蓝色");
  EXPECT_EQ(PaintOf(Part(1, "mc2")), "恐龙红色");
  EXPECT_EQ(PaintOf(Part(1, "mc3")), "恐龙红色");
  EXPECT_EQ(PaintOf(Part(1, "mc10")), "恐龙红色");
  ASSERT_NE(Part(1, "wuqi1"), nullptr);
  EXPECT_TRUE(Part(1, "wuqi1")->activeSelf());
  EXPECT_EQ(PaintOf(Part(1, "wuqi1")), "武器绿色");
  EXPECT_FALSE(Part(1, "wuqi2")->activeSelf());
  EXPECT_TRUE(Part(1, "tool1")->activeSelf());
  EXPECT_FALSE(Part(1, "tool2")->activeSelf());
  EXPECT_EQ(PaintOf(Part(1, "圆柱")), "地台2");
  EXPECT_EQ(PaintOf(Part(3, "mc6")), "剑龙紫");
  EXPECT_EQ(PaintOf(Part(5, "mc64")), "翼龙白");
  EXPECT_EQ(PaintOf(Part(5, "圆柱")), "pic5/地台1");
}

TEST_F(HubRun, OnlyTheEntryInTheMiddleIsOnLayerEight) {
  OpenHub();
  for (int dino = 1; dino <= 5; ++dino) {
    engine::GameObject* stand = Part(dino, "圆柱");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->layer(), dino == 1 ? 8 : 0) << "dinosaur " << dino;
    EXPECT_EQ(Icon(dino - 1)->gameObject().layer(), dino == 1 ? 8 : 0);
  }
  Drag({270, 200}, {270, 200 + 22.0f / UnitsPerPixel()}, 10, 80);
  Settle();
  ASSERT_EQ(SliderBox::focusIconID, 2);
  EXPECT_EQ(Part(3, "mc1")->layer(), 8);
  EXPECT_EQ(Part(1, "mc1")->layer(), 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->skybox, Icon(2)->m_materialSkybox);
}

/// The entries ("dino1" …) whose models the main camera sees, and those that cast shadows.
struct EntriesDrawn {
  std::set<std::string> seen, casting;
};
EntriesDrawn Drawn() {
  auto entryOf = [](engine::Renderer* r) {
    for (engine::Transform* t = &r->transform(); t; t = t->parent())
      if (t->parent() && t->parent()->gameObject().name == "SliderBox") return t->gameObject().name;
    return std::string("(not in the carousel)");
  };
  engine::CameraDrawList list;
  engine::BuildDrawList(*engine::Find("Main Camera")->GetComponent<engine::Camera>(), list, -1,
                        engine::Quality::shadowDistance());
  EntriesDrawn out;
  for (const engine::DrawItem& item : list.opaque) out.seen.insert(entryOf(item.renderer));
  for (const engine::DrawItem& item : list.shadowCasters) out.casting.insert(entryOf(item.renderer));
  return out;
}

TEST_F(HubRun, OnlyTheDinosaurInTheMiddleCastsShadowsWhateverTheShadowDistance) {
  // The adventure and the mini-games leave the shadow distance at 290.
  OpenHub("cn", [](App&) { engine::Quality::SetShadowDistance(290.0f); });
  EXPECT_EQ(engine::Quality::shadowDistance(), 290.0f);
  EntriesDrawn drawn = Drawn();
  EXPECT_EQ(drawn.seen, (std::set<std::string>{"dino1", "dino2", "dino5"})) << "the neighbours are on the screen";
  EXPECT_EQ(drawn.casting, (std::set<std::string>{"dino1"}));
  Drag({270, 200}, {270, 200 + 22.0f / UnitsPerPixel()}, 10, 80);
  Settle();
  ASSERT_EQ(SliderBox::focusIconID, 2);
  EXPECT_EQ(Drawn().casting, (std::set<std::string>{"dino3"}));
}

}  // namespace
