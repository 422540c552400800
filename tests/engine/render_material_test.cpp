// Materials: a renderer's own copies (named "<name> (Instance)"), rendering modes and the draw
// state they give, switching modes through properties and keywords, named properties, and
// loading materials by path.
#include <gtest/gtest.h>

#include "core/Object.h"
#include "core/Resource.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"
#include "render_test_util.h"

using namespace engine;

namespace {

class RenderMaterial : public dino_test::RenderTest {
 protected:
  MeshRenderer* MakePart(const std::string& name, std::shared_ptr<Material> m) {
    GameObject* go = CreateObject(name);
    go->AddComponent<MeshFilter>(Mesh::Box());
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    return r;
  }
};

}  // namespace

TEST_F(RenderMaterial, OwnCopyIsMadeOnceAndNamedInstance) {
  auto red = std::make_shared<Material>("恐龙红色", Color(1, 0, 0));
  MeshRenderer* a = MakePart("mc1", red);
  MeshRenderer* b = MakePart("mc2", red);
  // The first call to material() makes the copy and stores it in the renderer, so the pointers
  // compared below depend on this call coming first.
  auto own = a->material();
  EXPECT_EQ(own->name, "恐龙红色 (Instance)");
  EXPECT_NE(own, red);
  EXPECT_EQ(a->material(), own) << "second use returns the same copy";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy replaces the shared material on this renderer";
  own->color = Color(1, 0, 0, 0.3f);
  EXPECT_EQ(red->color, Color(1, 0, 0, 1)) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial(), red) << "other renderers keep the shared one";
  // Giving a new shared material drops the copy; the next use copies the new one.
  auto blue = std::make_shared<Material>("恐龙蓝色", Color(0, 0, 1));
  a->SetSharedMaterial(blue);
  EXPECT_EQ(a->material()->name, "恐龙蓝色 (Instance)");
}

TEST_F(RenderMaterial, AssignedOwnMaterialIsNotCopiedAgain) {
  auto red = std::make_shared<Material>("red");
  MeshRenderer* tile = MakePart("tile", nullptr);
  // SetMaterial hands over a material as the renderer's own, unlike SetSharedMaterial, so
  // material() returns this very object and its name gains no suffix.
  tile->SetMaterial(red);
  EXPECT_EQ(tile->material(), red);
  EXPECT_EQ(tile->material()->name, "red");
  // Without any material a renderer still gets a copy to change.
  MeshRenderer* bare = MakePart("bare", nullptr);
  EXPECT_EQ(bare->material()->name, "Default-Material (Instance)");
}

TEST_F(RenderMaterial, EverySlotGetsItsOwnCopy) {
  auto body = std::make_shared<Material>("body"), eyes = std::make_shared<Material>("eyes");
  MeshRenderer* r = MakePart("dino", nullptr);
  r->SetSharedMaterials({body, eyes});
  auto copies = r->materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->name, "body (Instance)");
  EXPECT_EQ(copies[1]->name, "eyes (Instance)");
  // Comparing the whole vectors compares pointers, so this fails if a second call copies any slot
  // again.
  EXPECT_EQ(r->materials(), copies);
}

TEST_F(RenderMaterial, InstantiatedRendererMakesItsOwnCopy) {
  auto red = std::make_shared<Material>("red");
  MeshRenderer* a = MakePart("part", red);
  a->material()->color = Color(0, 1, 0);
  // The clone starts out pointing at the copy that belongs to the first renderer. It must not
  // count that as its own, or colouring one part would recolour the other.
  GameObject* clone = Instantiate(a->gameObject());
  auto* b = clone->GetComponent<MeshRenderer>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->sharedMaterial(), a->sharedMaterial()) << "the copy starts with the same material";
  b->material()->color = Color(0, 0, 1);
  EXPECT_EQ(a->material()->color, Color(0, 1, 0));
  // The suffix is added to the name of whatever was copied, here "red (Instance)", so it appears
  // twice.
  EXPECT_EQ(b->material()->name, "red (Instance) (Instance)");
}

TEST_F(RenderMaterial, RenderingModesGiveTheirDrawState) {
  struct Case {
    RenderingMode mode;
    int queue;
    bool transparent, blend, zWrite, alphaTest;
    BlendFactor src, dst;
    const char* keyword;
  };
  const Case cases[] = {
      {RenderingMode::Opaque, 2000, false, false, true, false, BlendFactor::One, BlendFactor::Zero, nullptr},
      {RenderingMode::Cutout, 2450, false, false, true, true, BlendFactor::One, BlendFactor::Zero, "_ALPHATEST_ON"},
      {RenderingMode::Fade, 3000, true, true, false, false, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, "_ALPHABLEND_ON"},
      {RenderingMode::Transparent, 3000, true, true, false, false, BlendFactor::One, BlendFactor::OneMinusSrcAlpha,
       "_ALPHAPREMULTIPLY_ON"},
  };
  for (const Case& c : cases) {
    // Both ways of choosing a mode: the editor-style call and the plain field.
    Material viaCall("m"), viaField("m");
    viaCall.SetRenderingMode(c.mode);
    // Writing the plain field runs no setter, so drawState() has to work from the field's value
    // when it is called.
    viaField.renderingMode = c.mode;
    for (const Material* m : {&viaCall, &viaField}) {
      MaterialDrawState s = m->drawState();
      EXPECT_EQ(s.queue, c.queue) << static_cast<int>(c.mode);
      EXPECT_EQ(s.transparent, c.transparent) << static_cast<int>(c.mode);
      EXPECT_EQ(s.blend, c.blend) << static_cast<int>(c.mode);
      EXPECT_EQ(s.zWrite, c.zWrite) << static_cast<int>(c.mode);
      EXPECT_EQ(s.alphaTest, c.alphaTest) << static_cast<int>(c.mode);
      EXPECT_EQ(s.src, c.src) << static_cast<int>(c.mode);
      EXPECT_EQ(s.dst, c.dst) << static_cast<int>(c.mode);
    }
    // Opaque has no keyword of its own. Keywords are checked only on the material set through the
    // call.
    if (c.keyword) {
      EXPECT_TRUE(viaCall.IsKeywordEnabled(c.keyword));
    }
    EXPECT_EQ(viaCall.GetFloat("_Mode"), static_cast<float>(c.mode));
  }
}

TEST_F(RenderMaterial, GhostTurnsSolidThroughPropertiesAndKeywords) {
  // A see-through slot made solid the way the fitting code does it: blend one/zero, depth
  // writes on, the alpha keywords off, the shader's own queue. The mode field stays Fade.
  Material ghost("虚色红", Color(1, 0, 0, 0.4f));
  ghost.SetRenderingMode(RenderingMode::Fade);
  ASSERT_TRUE(ghost.drawState().transparent);
  // Alpha 1 alone would not make it solid: blending, depth writes and the queue are separate
  // state, changed one by one below.
  ghost.color.a = 1;
  ghost.SetInt("_SrcBlend", 1);
  ghost.SetInt("_DstBlend", 0);
  ghost.SetInt("_ZWrite", 1);
  ghost.DisableKeyword("_ALPHATEST_ON");
  ghost.DisableKeyword("_ALPHABLEND_ON");
  ghost.DisableKeyword("_ALPHAPREMULTIPLY_ON");
  ghost.renderQueue = -1;
  MaterialDrawState s = ghost.drawState();
  // The mode still says Fade while the draw state is opaque, so code that needs to know how a
  // material is drawn must ask drawState() and not read renderingMode.
  EXPECT_EQ(ghost.renderingMode, RenderingMode::Fade);
  EXPECT_FALSE(s.transparent);
  EXPECT_FALSE(s.blend);
  EXPECT_TRUE(s.zWrite);
  EXPECT_EQ(s.queue, 2000);
  // An explicit queue wins.
  ghost.renderQueue = 3100;
  // Only the queue has changed since the opaque result above, so a queue of 3100 is enough to
  // count as transparent, even with blend factors one and zero.
  EXPECT_TRUE(ghost.drawState().transparent);
}

TEST_F(RenderMaterial, NamedPropertiesAndKeywords) {
  Material m("m");
  EXPECT_FALSE(m.HasProperty("_Outline"));
  m.SetFloat("_Outline", 0.25f);
  m.SetInt("_Stage", 3);
  EXPECT_TRUE(m.HasProperty("_Outline"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Outline"), 0.25f);
  EXPECT_EQ(m.GetInt("_Stage"), 3);
  // Reading a property that was never set gives 0 and is no error.
  EXPECT_EQ(m.GetInt("_Missing"), 0);
  EXPECT_TRUE(m.HasProperty("_Color")) << "the lit shader's own properties always exist";
  // The shader's own names are views of the plain fields: setting "_Color", "_EmissionColor" or
  // "_Mode" by name changes color, emission or renderingMode.
  m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(m.color, Color(0.1f, 0.2f, 0.3f));
  m.SetColor("_EmissionColor", Color(1, 1, 0));
  EXPECT_EQ(m.emission, Color(1, 1, 0));
  m.SetFloat("_Mode", 2);
  EXPECT_EQ(m.renderingMode, RenderingMode::Fade);
  m.EnableKeyword("_EMISSION");
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  m.DisableKeyword("_EMISSION");
  // Disabling a keyword that was never enabled must do nothing, since callers switch off whole
  // groups without looking first.
  m.DisableKeyword("_NEVER_SET");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  // A clone takes along named properties as well as fields; only the name is replaced.
  auto copy = m.Clone("copy");
  EXPECT_EQ(copy->name, "copy");
  EXPECT_EQ(copy->GetInt("_Stage"), 3);
  EXPECT_EQ(copy->renderingMode, RenderingMode::Fade);
}

TEST_F(RenderMaterial, LoadFindsRegisteredThenPicturesThenEmpty) {
  auto palette = std::make_shared<Material>("恐龙红色", Color(0.9f, 0.2f, 0.1f));
  Resources::Add<Material>("恐龙红色", palette);
  // A registered material comes back as the same object, not as a copy, so changes to it reach
  // everyone who loads it.
  EXPECT_EQ(Resources::Load<Material>("恐龙红色"), palette);

  std::filesystem::create_directories(ResDir() + "/bgPic");
  // The picture is 2 wide and 4 high, so the height checked below shows that this file was really
  // read.
  auto sky = Texture::Create(2, 4, Color(0.2f, 0.6f, 1.0f));
  ASSERT_TRUE(sky->SavePng(ResDir() + "/bgPic/bgMap1.png"));
  // The path carries no extension, and the material is named after its last part only.
  auto m = Resources::Load<Material>("bgPic/bgMap1");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->isEmpty);
  EXPECT_EQ(m->name, "bgMap1");
  ASSERT_NE(m->mainTexture, nullptr);
  EXPECT_EQ(m->mainTexture->height, 4);

  // Clearing first leaves only the warnings raised by the two loads of "aa" to be counted.
  warnings_.clear();
  auto missing = Resources::Load<Material>("aa");
  // A missing path gives a material marked isEmpty, not null, so callers have to test that flag to
  // notice the failure.
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->isEmpty);
  Resources::Load<Material>("aa");
  EXPECT_EQ(warnings_.size(), 1u) << "one warning per missing path";
}
