// Merging a model's rigid parts: parts that share a material become one draw, and the merged
// draw follows what the player sees: a part recoloured, hidden, shown, moved against its model
// or mirrored, parts out of view left out, the model moving as a whole without a rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/Object.h"
#include "render/Camera.h"
#include "render/DrawBatcher.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderList.h"
#include "render_test_util.h"

using namespace engine;

namespace {

constexpr int kParts = 14;
constexpr int kBoxTriangles = 12;

class RenderBatch : public dino_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* camObj = CreateObject("Camera");
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = {0, 0, -20};
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10;
    red = std::make_shared<Material>("red", Color(1, 0, 0, 1));
    grey = std::make_shared<Material>("grey", Color(0.3f, 0.3f, 0.3f, 1));
    model = CreateObject("model");
    // Two rows of boxes: red on top, grey below.
    for (int i = 0; i < kParts; ++i) {
      GameObject* part = CreateObject("part" + std::to_string(i), &model->transform);
      part->transform.localPosition = {(i % 7) * 1.5f - 4.5f, i < 7 ? 1.0f : -1.0f, 0};
      part->AddComponent<MeshFilter>(Mesh::Box());
      parts.push_back(part->AddComponent<MeshRenderer>());
      parts.back()->SetSharedMaterial(i < 7 ? red : grey);
    }
  }

  // One frame's lists as the GPU backend gets them.
  CameraDrawList Frame() {
    Batcher().Update();
    CameraDrawList list;
    BuildDrawList(*cam, list, -1, 40.0f);
    Batcher().Apply(*cam, list);
    return list;
  }

  static int Triangles(const DrawItem& item) {
    if (item.ranges.empty()) return item.mesh->GetSubMesh(item.subMesh).indexCount / 3;
    int n = 0;
    for (const SubMesh& r : item.ranges) n += r.indexCount / 3;
    return n;
  }

  // Triangles drawn per material name.
  static std::map<std::string, int> ByMaterial(const CameraDrawList& list) {
    std::map<std::string, int> out;
    for (const DrawItem& item : list.opaque) out[item.material->name] += Triangles(item);
    return out;
  }

  Camera* cam = nullptr;
  std::shared_ptr<Material> red, grey;
  GameObject* model = nullptr;
  std::vector<MeshRenderer*> parts;
};

}  // namespace

TEST_F(RenderBatch, PartsSharingAMaterialAreOneDraw) {
  CameraDrawList list = Frame();
  ASSERT_EQ(list.opaque.size(), 2u);
  EXPECT_EQ(ByMaterial(list), (std::map<std::string, int>{{"red", 7 * kBoxTriangles}, {"grey", 7 * kBoxTriangles}}));
  // The shadow needs no materials: the whole model casts in one draw.
  ASSERT_EQ(list.shadowCasters.size(), 1u);
  EXPECT_EQ(Triangles(list.shadowCasters[0]), kParts * kBoxTriangles);
  EXPECT_EQ(Batcher().batchCount(), 2);
  EXPECT_EQ(Batcher().shadowBatchCount(), 1);
}

TEST_F(RenderBatch, AModelCastsItsShadowInOutlineWithoutItsSmallParts) {
  // Bolts on the front of the model: small on the screen and against the model.
  std::vector<MeshRenderer*> bolts;
  for (int i = 0; i < 3; ++i) {
    GameObject* bolt = CreateObject("bolt" + std::to_string(i), &model->transform);
    bolt->transform.localPosition = {i * 1.5f, 1.0f, -0.6f};
    bolt->transform.localScale = Vector3(0.1f);
    bolt->AddComponent<MeshFilter>(Mesh::Sphere(24, 16));
    bolts.push_back(bolt->AddComponent<MeshRenderer>());
    bolts.back()->SetSharedMaterial(grey);
  }
  // A round part: cast with a coarser stand-in than it is drawn with.
  GameObject* belly = CreateObject("belly", &model->transform);
  belly->transform.localScale = Vector3(1.2f);
  const auto ball = Mesh::Sphere(24, 16);
  belly->AddComponent<MeshFilter>(ball);
  belly->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  // 960 pixels show 20 units: the bolts are about 8 pixels across, the belly 100.
  const int bellyDrawn = Mesh::ForPixels(ball, 100.0f)->triangleCount();
  const int bellyCast = Mesh::ForPixels(ball, 50.0f)->triangleCount();
  ASSERT_LT(bellyCast, bellyDrawn);
  CameraDrawList list = Frame();
  std::map<std::string, int> drawn = ByMaterial(list);
  EXPECT_EQ(drawn["red"], 7 * kBoxTriangles + bellyDrawn);
  EXPECT_GT(drawn["grey"], 7 * kBoxTriangles) << "the bolts are still drawn";
  ASSERT_EQ(list.shadowCasters.size(), 1u);
  const int cast = Triangles(list.shadowCasters[0]);
  EXPECT_EQ(cast, kParts * kBoxTriangles + bellyCast) << "every plate, a coarser belly and no bolts";
  // Hiding a plate takes it out of the shadow in the next frame.
  parts[0]->gameObject().SetActive(false);
  list = Frame();
  ASSERT_EQ(list.shadowCasters.size(), 1u);
  EXPECT_EQ(Triangles(list.shadowCasters[0]), cast - kBoxTriangles);
  // A see-through part casts no shadow.
  auto ghost = std::make_shared<Material>("ghost", Color(1, 1, 1, 0.3f));
  ghost->SetRenderingMode(RenderingMode::Fade);
  parts[1]->SetSharedMaterial(ghost);
  list = Frame();
  ASSERT_EQ(list.shadowCasters.size(), 1u);
  EXPECT_EQ(Triangles(list.shadowCasters[0]), cast - 2 * kBoxTriangles);
}

TEST_F(RenderBatch, ChangesToPartsShowInTheNextFrame) {
  Frame();
  struct Step {
    const char* what;
    std::function<void()> change;
    int red, grey;
  };
  const std::vector<Step> steps = {
      {"a red part painted grey", [&] { parts[0]->SetSharedMaterial(grey); }, 6, 8},
      {"a grey part hidden", [&] { parts[8]->gameObject().SetActive(false); }, 6, 7},
      {"the hidden part shown again", [&] { parts[8]->gameObject().SetActive(true); }, 6, 8},
      {"a renderer switched off", [&] { parts[1]->SetEnabled(false); }, 5, 8},
      {"its own colour copy", [&] { parts[2]->material()->color = Color(0, 0, 1, 1); }, 4, 8},
  };
  for (const Step& s : steps) {
    s.change();
    std::map<std::string, int> got = ByMaterial(Frame());
    EXPECT_EQ(got["red"], s.red * kBoxTriangles) << s.what;
    EXPECT_EQ(got["grey"], s.grey * kBoxTriangles) << s.what;
  }
  // The own copy is drawn in its own colour.
  std::map<std::string, int> got = ByMaterial(Frame());
  EXPECT_EQ(got["red (Instance)"], kBoxTriangles);
}

TEST_F(RenderBatch, ColourChangeOfASharedMaterialNeedsNoRebuild) {
  Frame();
  const int builds = Batcher().buildCount();
  red->color = Color(0, 1, 0, 1);
  CameraDrawList list = Frame();
  EXPECT_EQ(Batcher().buildCount(), builds);
  bool found = false;
  for (const DrawItem& item : list.opaque) found |= item.material == red;
  EXPECT_TRUE(found);
}

TEST_F(RenderBatch, TheModelMovesAsAWholeWithoutARebuild) {
  Frame();
  const int builds = Batcher().buildCount();
  for (int f = 0; f < 40; ++f) {
    model->transform.localPosition = Vector3(0.1f * f, model->transform.localPosition.y, model->transform.localPosition.z);
    model->transform.localRotation = EulerToQuat({0, 2.0f * f, 0});
    Frame();
  }
  EXPECT_EQ(Batcher().buildCount(), builds);
  // The merged draw is where the parts are now.
  CameraDrawList list = Frame();
  Bounds drawn = Bounds::Empty(), parts_ = Bounds::Empty();
  for (const DrawItem& item : list.opaque) drawn.Encapsulate(item.worldBounds);
  for (MeshRenderer* r : parts) parts_.Encapsulate(r->bounds());
  EXPECT_NEAR(drawn.center.x, parts_.center.x, 1e-3f);
  EXPECT_NEAR(drawn.extents.x, parts_.extents.x, 1e-3f);
}

TEST_F(RenderBatch, APartMovedAgainstItsModelIsDrawnWhereItIs) {
  Frame();
  parts[3]->transform().localPosition = {0, 6, 0};
  CameraDrawList list = Frame();
  // While it moves, the part is its own draw at its new place; the rest stay merged.
  bool atNewPlace = false;
  for (const DrawItem& item : list.opaque)
    if (item.worldBounds.Contains(Vector3(0, 6, 0))) atNewPlace = true;
  EXPECT_TRUE(atNewPlace);
  EXPECT_EQ(ByMaterial(list)["red"], 7 * kBoxTriangles);
  // Once it has settled, it joins its group again.
  for (int f = 0; f < DrawBatcher::kSettleFrames + 1; ++f) list = Frame();
  EXPECT_EQ(list.opaque.size(), 2u);
  EXPECT_EQ(ByMaterial(list)["red"], 7 * kBoxTriangles);
  bool stillThere = false;
  for (const DrawItem& item : list.opaque)
    if (item.worldBounds.Contains(Vector3(0, 6, 0))) stillThere = true;
  EXPECT_TRUE(stillThere);
}

TEST_F(RenderBatch, PartsOutOfViewAreLeftOut) {
  // Half the model slides out at the right edge of the view.
  model->transform.localPosition = {8, 0, 0};
  CameraDrawList list = Frame();
  int inView = 0;
  for (MeshRenderer* r : parts) inView += cam->IsVisible(r->bounds()) ? 1 : 0;
  ASSERT_GT(inView, 0);
  ASSERT_LT(inView, kParts);
  int drawn = 0;
  for (const DrawItem& item : list.opaque) drawn += Triangles(item);
  EXPECT_EQ(drawn, inView * kBoxTriangles);
}

TEST_F(RenderBatch, MirroredPartsStillFaceOut) {
  parts[4]->transform().localScale = {-1, 1, 1};
  parts[5]->transform().localScale = {1, -2, 1};
  for (int f = 0; f < DrawBatcher::kSettleFrames + 1; ++f) Frame();
  CameraDrawList list = Frame();
  ASSERT_EQ(list.opaque.size(), 2u);
  for (const DrawItem& item : list.opaque) {
    const Mesh& m = *item.mesh;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      const Vector3 face = glm::cross(b - a, c - a);
      ASSERT_GT(glm::dot(face, m.normals[m.indices[t]]), 0.0f) << item.material->name << " triangle " << t / 3;
    }
  }
}

// A mesh of two materials (two sub-meshes) with a coarser stand-in of the same two: small on
// screen, each material is drawn from the stand-in; a stand-in that covers the materials
// otherwise is never used.
TEST_F(RenderBatch, AMeshOfSeveralMaterialsIsDrawnWithAStandInOfTheSameMaterials) {
  model->SetActive(false);
  auto pair = [](int segments, int subMeshes) {
    auto m = std::make_shared<Mesh>();
    for (int k = 0; k < 2; ++k) {
      auto ball = Mesh::Sphere(segments, segments / 2);
      const uint32_t base = static_cast<uint32_t>(m->positions.size());
      SubMesh sub;
      sub.firstIndex = static_cast<int>(m->indices.size());
      for (const Vector3& p : ball->positions) m->positions.push_back(p + Vector3(k * 1.5f, 0, 0));
      for (uint32_t i : ball->indices) m->indices.push_back(base + i);
      sub.indexCount = static_cast<int>(m->indices.size()) - sub.firstIndex;
      if (subMeshes == 2 || k == 1) m->subMeshes.push_back(subMeshes == 2 ? sub : SubMesh{0, sub.firstIndex + sub.indexCount});
    }
    m->Apply();
    return m;
  };
  const int fine = pair(24, 2)->triangleCount() / 2, coarse = pair(6, 2)->triangleCount() / 2;
  struct Case {
    int standInSubMeshes;
    float orthographicSize;
    int perMaterial;
  };
  for (Case c : {Case{2, 0.8f, fine}, Case{2, 200.0f, coarse}, Case{1, 200.0f, fine}}) {
    auto mesh = pair(24, 2);
    mesh->lods.push_back({pair(6, c.standInSubMeshes), 60.0f});
    GameObject* g = CreateObject("pair");
    g->AddComponent<MeshFilter>(mesh);
    g->AddComponent<MeshRenderer>()->SetSharedMaterials({red, grey});
    cam->orthographicSize = c.orthographicSize;
    const std::map<std::string, int> drawn = ByMaterial(Frame());
    EXPECT_EQ(drawn, (std::map<std::string, int>{{"red", c.perMaterial}, {"grey", c.perMaterial}}))
        << c.standInSubMeshes << " sub-meshes, size " << c.orthographicSize;
    Destroy(g);
    engine::Engine::Get().RunFrames(1);
  }
}

TEST_F(RenderBatch, SmallRoundPartsAreDrawnWithFewerTriangles) {
  GameObject* ball = CreateObject("ball");
  ball->AddComponent<MeshFilter>(Mesh::Sphere(24, 16));
  ball->AddComponent<MeshRenderer>();
  const int full = Mesh::Sphere(24, 16)->triangleCount();
  model->SetActive(false);
  struct Case {
    float orthographicSize;  // 960 pixels show twice this many units
    bool coarser;
  };
  for (Case c : {Case{0.6f, false}, Case{100.0f, true}}) {
    cam->orthographicSize = c.orthographicSize;
    CameraDrawList list = Frame();
    ASSERT_EQ(list.opaque.size(), 1u);
    const int drawn = Triangles(list.opaque[0]);
    if (c.coarser) {
      EXPECT_LT(drawn, full / 4) << "a ball a few pixels across";
    } else {
      EXPECT_EQ(drawn, full) << "a ball filling the screen";
    }
  }
}
