// The window holds what it draws with only while it needs it, and a frame that needs it again
// still shows it. In a real window (Xvfb with Mesa's software renderer):
// - shader programs are built when first drawn with: a blue box on a ground, lit with no
//   shadows and not glowing, is drawn without the shadow and glow programs; the frame the light
//   starts casting shadows shows the box's shadow on the ground, and the frame the box starts
//   glowing shows the glow around it; later frames build nothing more;
// - a model's parts merged into one mesh are drawn from the GPU's copy alone, as the parts
//   drawn apart show;
// - a sky read from a picture file is drawn into a picture of its own; the skies a scene may
//   switch to (a carousel's) keep their textures, until one is neither shown nor named:
//   its texture is let go, and switching to it shows it on its first frame, read from its file
//   again; with no sky coming, the spare sky picture is let go too.
// The game is started but not booted: the check draws a scene of its own.
// usage: on_demand_check OUT_DIR (the sky pictures are written there)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "WindowCheck.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "render/Camera.h"
#include "render/DrawBatcher.h"
#include "render/Highlighter.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"

using namespace engine;

namespace {

struct Pixel {
  int r = 0, g = 0, b = 0;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Pixel At(int x, int y) const {  // y = 0 is the top row
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Light* g_light = nullptr;
Highlighter* g_glow = nullptr;
std::vector<std::shared_ptr<Material>> g_skies;
const Color kSkyColors[] = {{0.8f, 0.1f, 0.1f}, {0.1f, 0.7f, 0.1f}, {0.1f, 0.1f, 0.8f}, {0.7f, 0.1f, 0.7f}};

// Four skies of one colour each, read from picture files in `dir` on first use.
void MakeSkies(const std::string& dir) {
  for (int i = 0; i < 4; ++i) {
    const int w = 90, h = 160;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    const Color c = kSkyColors[i];
    for (size_t p = 0; p < rgba.size(); p += 4) {
      rgba[p] = static_cast<uint8_t>(c.r * 255.0f);
      rgba[p + 1] = static_cast<uint8_t>(c.g * 255.0f);
      rgba[p + 2] = static_cast<uint8_t>(c.b * 255.0f);
    }
    const std::string path = dir + "/sky" + std::to_string(i) + ".png";
    SavePng(path, w, h, rgba);
    g_skies.push_back(Material::CreateSkyTexture("sky" + std::to_string(i), Texture::LoadPngDeferred(path)));
  }
}

// Shows sky `shown`; the first `named` skies are the ones coming, nearest first: the shown one,
// then the others in their order.
void ShowSky(int shown, int named) {
  Scene* s = SceneManager::GetActiveScene();
  s->skybox = g_skies[static_cast<size_t>(shown)];
  s->upcomingSkyboxes.clear();
  if (named == 0) return;
  s->upcomingSkyboxes.push_back(g_skies[static_cast<size_t>(shown)]);
  for (int i = 0; i < named; ++i)
    if (i != shown) s->upcomingSkyboxes.push_back(g_skies[static_cast<size_t>(i)]);
}

void BuildScene() {
  SceneManager::RegisterScene("Check", "Check", {[](Scene& s) {
    s.skybox = nullptr;
    GameObject* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 6, -10};
    cam->transform.SetLocalEulerAngles({30, 0, 0});
    cam->AddComponent<Camera>()->backgroundColor = Color(0.0f, 0.0f, 0.0f);
    GameObject* sun = CreateObject("Sun");
    sun->transform.SetLocalEulerAngles({60, 20, 0});
    g_light = sun->AddComponent<Light>();
    g_light->shadows = LightShadows::None;
    g_light->shadowStrength = 1.0f;
    GameObject* ground = CreateObject("Ground");
    ground->transform.localScale = Vector3(4, 1, 4);
    ground->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Plane));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("ground", Color(0.9f, 0.9f, 0.9f)));
    GameObject* box = CreateObject("Box");
    box->transform.localPosition = {0, 1.5f, 0};
    box->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Box));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("box", Color(0.1f, 0.2f, 0.9f)));
    g_glow = box->AddComponent<Highlighter>();
    // A model of many parts in one colour, merged into one draw once it has held still.
    GameObject* model = CreateObject("Model");
    model->transform.localPosition = {-2.5f, 0.3f, -1.5f};
    auto red = std::make_shared<Material>("red", Color(0.9f, 0.1f, 0.1f));
    for (int i = 0; i < 16; ++i) {
      GameObject* part = CreateObject("Part", &model->transform);
      part->transform.localPosition = {(i % 8) * 0.7f, (i / 8) * 0.7f, 0};
      part->transform.localScale = Vector3(0.5f);
      part->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Box));
      part->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
    }
  }});
  SceneManager::SetActiveScene(SceneManager::LoadScene("Check"));
}

// Along the row through the box's middle, from the left edge: the first pixel that is not the
// background.
Pixel FirstOffBackground(const Picture& p) {
  const Vector3 box = Camera::main()->WorldToScreenPoint(Vector3(0, 1.5f, 0));
  const int y = p.height - 1 - static_cast<int>(box.y);
  const Pixel background = p.At(0, y);
  for (int x = 0; x < p.width; ++x)
    if (!(p.At(x, y) == background)) return p.At(x, y);
  return background;
}

// The sky's colour at the top left corner (the box and the ground are in the middle).
bool ShowsSky(const Picture& p, int sky) {
  const Pixel px = p.At(2, 2);
  const Color c = kSkyColors[sky];
  auto near = [](int got, float want) { return std::abs(got - static_cast<int>(want * 255.0f)) <= 8; };
  return near(px.r, c.r) && near(px.g, c.g) && near(px.b, c.b);
}

// The glow's outer edge is blended with the background: yellow of any brightness.
// Pixels of the model's red.
int RedPixels(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Pixel px = p.At(x, y);
      n += px.r > 2 * px.g + 40 && px.r > 2 * px.b + 40 ? 1 : 0;
    }
  return n;
}

bool Yellow(Pixel p) { return p.r > 60 && p.g > 60 && p.b * 3 < p.r; }

// The darkest ground pixel of the column below the middle of the screen (the box's shadow falls
// there or nowhere), as its grey level.
int DarkestGround(const Picture& p) {
  int darkest = 255;
  for (int y = p.height / 2; y < p.height; ++y) {
    const Pixel px = p.At(p.width / 2, y);
    if (px.b > px.r + 20) continue;  // the box itself
    if (px.r + px.g + px.b == 0) continue;  // the background
    darkest = std::min(darkest, (px.r + px.g + px.b) / 3);
  }
  return darkest;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  {
    WindowCheck check;
    if (const int failed = check.Start(argc, argv)) return failed;
    GlRenderer* renderer = &check.renderer();
    BuildScene();
    auto frame = [&] {
      check.Frame();
      Picture p;
      renderer->ReadLastFrame(p.width, p.height, p.rgba);
      return p;
    };
    auto fail = [&](const std::string& what) {
      std::printf("%s\n", what.c_str());
      status = 1;
    };
    auto has = [&](const std::string& name) {
      const std::vector<std::string> built = renderer->programsBuilt();
      return std::find(built.begin(), built.end(), name) != built.end();
    };
    for (int i = 0; i < 2; ++i) frame();
    renderer->RedrawAll();
    const Picture plain = frame();
    const int unshadowed = DarkestGround(plain);
    if (Yellow(FirstOffBackground(plain))) fail("the box glows before it is told to");
    if (has("shadow") || has("glow")) fail("the plain frame built the shadow or the glow program");

    g_light->shadows = LightShadows::Soft;
    const Picture shadowed = frame();
    if (DarkestGround(shadowed) > unshadowed - 40)
      fail("the first frame with shadows shows no shadow under the box (ground grey " + std::to_string(unshadowed) +
           " before, " + std::to_string(DarkestGround(shadowed)) + " now)");
    if (!has("shadow") || has("glow")) fail("casting shadows did not build the shadow program alone of the two");

    g_glow->ConstantOnImmediate(Color(1.0f, 0.92f, 0.016f));
    const Picture glowing = frame();
    if (!Yellow(FirstOffBackground(glowing))) fail("the first frame the box glows shows no glow around it");
    if (!has("glow")) fail("the box glows without the glow program built");

    const size_t built = renderer->programsBuilt().size();
    for (int i = 0; i < 5; ++i) frame();
    if (renderer->programsBuilt().size() != built) fail("programs were built again for frames drawn with them before");

    // The model's parts, merged into one mesh whose vertices were let go once uploaded, are
    // drawn from the GPU's copy alone: a frame drawn whole shows the model as the parts drawn
    // each on its own (the plain way, lit per pixel: other shades of the same red) show it.
    renderer->RedrawAll();
    const Picture merged = frame();
    const int mergedDraws = renderer->stats().meshDrawCalls;
    renderer->SetPlain(true);
    const Picture apart = frame();
    const int apartDraws = renderer->stats().meshDrawCalls;
    renderer->SetPlain(false);
    if (mergedDraws >= apartDraws) fail("the model's parts were not merged");
    if (std::abs(RedPixels(merged) - RedPixels(apart)) > RedPixels(apart) / 50)
      fail("the merged model shows " + std::to_string(RedPixels(merged)) + " red pixels, its parts drawn apart " +
           std::to_string(RedPixels(apart)));
    if (status == 0) {
      std::printf("on demand check: programs built");
      for (const std::string& n : renderer->programsBuilt()) std::printf(" [%s]", n.c_str());
      std::printf(", shadow and glow on their first frames\n");
    }

    MakeSkies(check.outDir);
    // A sky of its own, no others coming: its texture is the only one held.
    SceneManager::GetActiveScene()->skybox = g_skies[2];
    frame();
    for (int i = 0; i < 10; ++i) frame();
    if (renderer->stats().textures != 1)
      fail("a sky alone leaves " + std::to_string(renderer->stats().textures) + " textures held, not its own");
    if (!ShowsSky(frame(), 2)) fail("a sky alone does not show");
    // A carousel's four skies keep their textures, ready for a switch to any of them.
    for (int shown : {0, 1}) {
      ShowSky(shown, 4);
      if (!ShowsSky(frame(), shown)) fail("the first frame of sky " + std::to_string(shown) + " does not show it");
      for (int i = 0; i < 40; ++i) frame();
      if (renderer->stats().textures != 4)
        fail("at rest on sky " + std::to_string(shown) + " the window holds " +
             std::to_string(renderer->stats().textures) + " textures, not those of the four coming skies");
    }
    // Sky 3 is named no more: its texture is let go, and showing it reads its file again.
    ShowSky(1, 3);
    for (int i = 0; i < 10; ++i) frame();
    if (renderer->stats().textures != 3)
      fail("a sky no longer coming keeps its texture (" + std::to_string(renderer->stats().textures) + " held)");
    const size_t withSpare = renderer->stats().bufferBytes;
    ShowSky(3, 0);
    if (!ShowsSky(frame(), 3)) fail("the first frame of sky 3, read again from its file, does not show it");
    // No sky coming: the spare picture is let go, the shown one stays and shows.
    for (int i = 0; i < 3; ++i) frame();
    const size_t picture = static_cast<size_t>(check.width) * static_cast<size_t>(check.height) * 4;
    if (renderer->stats().bufferBytes != withSpare - picture)
      fail("with no sky coming the window holds " + std::to_string(renderer->stats().bufferBytes) +
           " bytes of frame buffers, not " + std::to_string(withSpare - picture) + " (one sky picture less)");
    renderer->RedrawAll();
    if (!ShowsSky(frame(), 3)) fail("sky 3 no longer shows once the spare picture was let go");
    if (status == 0) std::printf("on demand check: sky textures held for the scene's and the coming skies alone, shown on their first frames\n");
  }
  return status;
}
