// What a screen loads goes when it is left: meshes, pictures and cached resources are where
// they were after the first visit, however often the player comes back.
#include <gtest/gtest.h>

#include "AdventureScene/PanelGameOver.h"
#include "AdventureScene/TestLoad.h"
#include "adventure_fixture.h"
#include "core/Resource.h"
#include "render/Mesh.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace {

using testadventure::AdventureRun;

struct Alive {
  int meshes, textures, cached, renderers;
  bool operator==(const Alive&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Alive& a) {
  return o << a.meshes << " meshes, " << a.textures << " textures, " << a.cached << " cached resources, " << a.renderers
           << " renderers";
}

Alive Now() {
  return {engine::Mesh::aliveCount(), engine::Texture::aliveCount(), engine::Resources::cachedCount(),
          static_cast<int>(engine::FindObjectsOfType<engine::Renderer>(true).size())};
}

class ScreenResources : public AdventureRun {
 protected:
  // From the hub into a two-second adventure, through its end panels and back to the hub.
  void VisitAdventure() {
    AdventureScene::TestLoad::Open(0, 2, "ChoiceDio");
    for (int i = 0; i < 120 && !(main() && main()->isGameing()); ++i) Frames(1);
    ASSERT_NE(main(), nullptr);
    QuietEnemies();
    during = Now();
    Seconds(2.1);  // time up: the offer of a minute more
    main()->m_panelTimeEnd->OnClickNoThanks();
    Seconds(3.5);
    auto* panel = engine::Find("PanelGameOver")->GetComponent<AdventureScene::PanelGameOver>();
    ASSERT_NE(panel, nullptr);
    panel->OnClickBack();
    Seconds(4);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Adventure"), nullptr);
  }
  Alive during{};
};

TEST_F(ScreenResources, TheAdventureLeavesNothingBehindAcrossVisits) {
  Start();
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  const Alive hub = Now();
  VisitAdventure();
  const Alive adventure = during;
  const Alive afterFirst = Now();
  // The adventure had its own field, dinosaurs and pictures, and they went with it (the shared
  // model shapes its dinosaur added stay for the next model).
  EXPECT_GT(adventure.meshes, hub.meshes);
  EXPECT_GT(adventure.textures, hub.textures);
  EXPECT_EQ(afterFirst.renderers, hub.renderers);
  EXPECT_LT(afterFirst.meshes, adventure.meshes);
  EXPECT_LT(afterFirst.textures, adventure.textures);
  for (const char* picture : {"Adventure/timeBadge", "UI/heart", "UI/btnBack"})
    EXPECT_FALSE(engine::Resources::IsCached<engine::Texture>(picture)) << picture;
  VisitAdventure();
  EXPECT_EQ(Now(), afterFirst);
  VisitAdventure();
  EXPECT_EQ(Now(), afterFirst);
}

}  // namespace
