// The shared parts of the mini-game scenes.
#include "scenes/MiniGameKit.h"

#include <cmath>
#include <map>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/litBtnChance.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Animator.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Sprite.h"
#include "scenes/UiKit.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "workshop/TurnScene.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace minikit {
namespace {

using engine::Vector2;
using engine::Vector3;

// Builds what the mini-game scenes share: colour materials, mesh parts, the stage with its camera
// and sun, and the whole interface. BuildGameUi ties the interface together: it makes one canvas
// for the counters and a higher one for the panels, puts the TurnScene and litBtnChance
// controllers on "goldBan", gives them pointers to their panels and gives the buttons checked
// handles back to them. Menu, star, result panels and coins are built hidden and wait to be shown.
// The star and the coins are moved by pose functions that work everything out from the normalised
// time t, so they keep no state between frames.
constexpr int kHudOrder = 10;
// Above the counters' canvas, so the dim backdrops cover the counters and the coins fly over them.
constexpr int kPanelOrder = 20;
constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.5f};
// Seconds the star bursts and the coins fly.
constexpr float kStarSeconds = 1.3f;
constexpr float kFlySeconds = 1.0f;
// The stagger in BuildGoldFly leaves each coin 1 - 0.06 × (count - 1) of the time to fly, which is
// 0.58 for 8 coins. The count has to stay at 17 or less, since 18 would make that share negative.
constexpr int kFlyingCoins = 8;

bool English() { return App::language == "en"; }

engine::Image* Panel(engine::Transform* parent, const std::string& name, Vector2 offset, Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, "UI/panelCream", {0.5f, 0.5f}, offset, size);
  // The sliced type is set only for a real picture; a missing one leaves a plain image of the same
  // size.
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);
    panel->type = engine::Image::Type::Sliced;
  }
  return panel;
}

std::shared_ptr<engine::AudioClip> Click() { return engine::Resources::Load<engine::AudioClip>("Sounds/click"); }

/// A button that calls a result panel operation (through a handle: nothing once it is gone).
engine::Button* PanelButton(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 offset,
                            Vector2 size, litBtnChance* panel, void (litBtnChance::*op)()) {
  engine::Ref<litBtnChance> ref(panel);
  // Loaded once while building and held by the press handler, so the clip lives as long as the
  // button can play it.
  auto click = Click();
  return kit::MakeButton(parent, name, sprite, {0.5f, 0.5f}, offset, size, [ref, op, click] {
    PlayEffect(click);
    if (ref) (ref.get()->*op)();
  });
}

// The pause menu: the music and sound switches and the close button, run by the screen
// controller on "goldBan" (its buttons read their number from the name: 1 music, 2 sound,
// 3 close). While it is open the games wait (their components look at it every frame).
engine::GameObject* BuildMenu(engine::Transform* root, TurnScene* screen) {
  engine::GameObject* menu = kit::MakeGroup(root, "menuObj");
  // Made first so that it lies under the menu's board and buttons.
  kit::MakeBackdrop(&menu->transform, kDim);
  engine::Transform* m = &menu->transform;
  kit::MakeImage(m, "menuPanel", "UI/menuPanel", {0.5f, 0.5f}, {0, 20}, {820, 760});
  kit::MakeImage(m, "menuImage", "UI/menuTitle", {0.5f, 0.5f}, {0, 400}, {640, 190});
  engine::Ref<TurnScene> ref(screen);
  // Captures by reference, which works because it is called only inside this function. The press
  // handler it creates outlives the function and therefore copies the handle.
  auto button = [&](const std::string& name, const std::string& sprite, Vector2 offset, Vector2 size) {
    kit::MakeButton(m, name, sprite, {0.5f, 0.5f}, offset, size, [ref] {
      if (ref) ref->anniuMode();
    });
  };
  button("anniu11", "soundOpen", {-170, 70}, {230, 230});
  button("anniu22", "soundOpen", {170, 70}, {230, 230});
  kit::MakeLabel(m, "musicLabel", English() ? "Music" : "音乐", 56, kit::kBrown, {0.5f, 0.5f}, {-170, -90}, {300, 80}, false);
  kit::MakeLabel(m, "soundLabel", English() ? "Sound" : "音效", 56, kit::kBrown, {0.5f, 0.5f}, {170, -90}, {300, 80}, false);
  button("anniu33", "UI/btnClose", {375, 345}, {150, 150});
  menu->SetActive(false);
  return menu;
}

// "xingxing": a big star that pops up, turns and grows, then fades.
engine::GameObject* BuildStar(engine::Transform* root) {
  engine::GameObject* star = kit::MakeGroup(root, "xingxing");
  engine::Image* big = kit::MakeImage(&star->transform, "bigStar", "UI/star", {0.5f, 0.5f}, {0, 80}, {520, 520});
  big->raycastTarget = false;
  // The names "spark0" to "spark5" and the count of six are repeated in the pose below, which
  // finds the sparks by name; change both together.
  for (int i = 0; i < 6; ++i) {
    engine::Image* s = kit::MakeImage(&star->transform, "spark" + std::to_string(i), "UI/star", {0.5f, 0.5f}, {0, 80}, {110, 110});
    s->raycastTarget = false;
  }
  auto* anim = star->AddComponent<engine::Animator>();
  anim->AddState("xing", kStarSeconds);
  anim->SetPose("xing", [](engine::Animator& a, float t) {
    engine::Transform& root = a.transform();
    // Overshoots and settles: the scale climbs from 0 to 1.15 at t = 0.3, then falls back to 1.0
    // at t = 0.5 and stays there. At t = 0.15 it is 0.575, at t = 0.4 it is 1.075.
    const float pop = t < 0.3f ? t / 0.3f * 1.15f : 1.15f - 0.15f * std::min(1.0f, (t - 0.3f) / 0.2f);
    if (engine::Transform* b = root.Find("bigStar")) {
      // The floor of 0.05 keeps the scale from ever being zero, which it would otherwise be at t =
      // 0.
      b->localScale = Vector3(std::max(0.05f, pop), std::max(0.05f, pop), 1.0f);
      // A rocking of up to 25 degrees that dies away: the factor 1 - t brings the star back
      // upright exactly at the end.
      b->localRotation = engine::EulerToQuat({0.0f, 0.0f, 25.0f * std::sin(t * 9.0f) * (1.0f - t)});
    }
    for (int i = 0; i < 6; ++i) {
      engine::Transform* s = root.Find("spark" + std::to_string(i));
      if (!s) continue;
      // 1.047 radians is a sixth of a full turn, so the six sparks spread evenly round the star;
      // 0.3 turns the whole ring a little.
      const float angle = static_cast<float>(i) * 1.047f + 0.3f;
      // The ring widens from 80 to 500 pixels; halfway, at t = 0.5, it is at 290. The 80 added to
      // y in the position below is something else, the height of the star's centre.
      const float r = 80.0f + 420.0f * t;
      if (auto* rt = s->gameObject().GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {std::cos(angle) * r, 80.0f + std::sin(angle) * r};
      // The sparks shrink as they travel: half size at t = 0.5, and held at 0.05 from t = 0.95 on.
      const float k = std::max(0.05f, 1.0f - t);
      s->localScale = Vector3(k, k, 1.0f);
    }
  });
  star->SetActive(false);
  return star;
}

// "goldFly": coins from the middle of the screen to the gold counter, one after another.
engine::GameObject* BuildGoldFly(engine::Transform* root) {
  engine::GameObject* fly = kit::MakeGroup(root, "goldFly");
  for (int i = 0; i < kFlyingCoins; ++i) {
    // All coins start on one spot; the pose finds them by these names and sets their place each
    // frame.
    engine::Image* c = kit::MakeImage(&fly->transform, "coin" + std::to_string(i), "UI/coin", {0.5f, 0.5f}, {0, 0}, {120, 120});
    c->raycastTarget = false;
  }
  auto* anim = fly->AddComponent<engine::Animator>();
  anim->AddState("fly", kFlySeconds);
  anim->SetPose("fly", [](engine::Animator& a, float t) {
    // From the panel's middle to the gold badge at the top left, on a curve.
    const Vector2 from{0.0f, 80.0f}, to{-330.0f, 860.0f};
    for (int i = 0; i < kFlyingCoins; ++i) {
      engine::Transform* c = a.transform().Find("coin" + std::to_string(i));
      auto* rt = c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
      if (!rt) continue;
      // Each coin leaves 0.06 later than the one before. Coin 0 flies from t = 0 to 0.58, coin 7
      // from 0.42 to 1.0, so the last one lands just as the state ends.
      const float start = 0.06f * static_cast<float>(i);
      const float u = std::clamp((t - start) / (1.0f - 0.06f * (kFlyingCoins - 1)), 0.0f, 1.0f);
      // Even coins bow to the right and odd ones to the left, each wider than the last: coin 0 by
      // 120 pixels, coin 1 by -145, coin 7 by -295.
      const float side = (i % 2 == 0 ? 1.0f : -1.0f) * (120.0f + 25.0f * static_cast<float>(i));
      Vector2 p = from + (to - from) * u;
      // The sine is zero at both ends, so the bow changes only the way and not the start or the
      // landing point. Coin 0 at u = 0.5 is at x = -165 + 120 = -45.
      p.x += side * std::sin(u * 3.14159f);
      rt->anchoredPosition = p;
      // A coin shrinks to 0.6 on its way and vanishes on landing, so landed coins don't pile up on
      // the badge.
      const float k = u >= 1.0f ? 0.0f : 1.0f - 0.4f * u;
      c->localScale = Vector3(k, k, 1.0f);
    }
  });
  fly->SetActive(false);
  return fly;
}

// The texts "1200" and "400" are only what the labels start with; no reward is worked out here.
// Each button goes to its own litBtnChance method: the large one to lookAdv, the one with the
// small coin to closeBan, the back button to winBackScene.
engine::GameObject* BuildWinPanel(engine::Transform* root, litBtnChance* panel) {
  engine::GameObject* win = kit::MakeGroup(root, "winBan");
  kit::MakeBackdrop(&win->transform, kDim);
  engine::Transform* p = &win->transform;
  Panel(p, "winPanel", {0, 0}, {880, 960});
  kit::MakeImage(p, "goodImage", "UI/sogood", {0.5f, 0.5f}, {0, 470}, {680, 212});
  kit::MakeImage(p, "winCoin", "UI/coin", {0.5f, 0.5f}, {-150, 200}, {230, 230});
  kit::MakeLabel(p, "winGold", "1200", 110, engine::Color(1.0f, 0.8f, 0.16f, 1.0f), {0.5f, 0.5f}, {110, 195}, {360, 150}, true);
  PanelButton(p, "winBtn1", "UI/get3", {0, -30}, {620, 188}, panel, &litBtnChance::lookAdv);
  engine::Button* free = PanelButton(p, "winFree", "UI/btnNeutral", {0, -250}, {520, 160}, panel, &litBtnChance::closeBan);
  // The words, the coin and the amount are children of the button, so they move and hide with it.
  engine::Transform* f = &free->transform();
  kit::MakeLabel(f, "winText", "不用了", 52, kit::kWhite, {0.5f, 0.5f}, {-70, 6}, {300, 100}, true);
  kit::MakeImage(f, "freeCoin", "UI/coin", {0.5f, 0.5f}, {120, 4}, {70, 70})->raycastTarget = false;
  kit::MakeLabel(f, "freeGold", "400", 48, kit::kWhite, {0.5f, 0.5f}, {200, 4}, {120, 90}, true);
  PanelButton(p, "winBack", "UI/btnBack", {-380, 420}, {150, 150}, panel, &litBtnChance::winBackScene);
  win->SetActive(false);
  return win;
}

// Built like the win panel, but its buttons lead to rePlay and reBackScene. BuildGameUi calls it
// only for a game that can be lost.
engine::GameObject* BuildLosePanel(engine::Transform* root, litBtnChance* panel) {
  engine::GameObject* lose = kit::MakeGroup(root, "loseBan");
  kit::MakeBackdrop(&lose->transform, kDim);
  engine::Transform* p = &lose->transform;
  Panel(p, "losePanel", {0, 0}, {880, 900});
  kit::MakeImage(p, "lostImage", "UI/gameOver", {0.5f, 0.5f}, {0, 440}, {680, 212});
  kit::MakeImage(p, "sadHeart", "UI/brokenHeart", {0.5f, 0.5f}, {0, 150}, {300, 300});
  PanelButton(p, "lostBtn", "UI/try", {0, -140}, {620, 188}, panel, &litBtnChance::rePlay);
  PanelButton(p, "loseBack", "UI/btnBack", {-380, 390}, {150, 150}, panel, &litBtnChance::reBackScene);
  lose->SetActive(false);
  return lose;
}

}  // namespace

// The name alone is the key: a second call with the same name returns the first material and
// ignores its own colour and smoothness. Two colours therefore need two names.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color, float smoothness) {
  // Held here for the engine's life: releasing unused assets must never drop a part's colour.
  static std::map<std::string, std::shared_ptr<engine::Material>> held;
  // The lookup adds an empty entry for a new name, and m refers to that entry, so the assignment
  // below fills the map itself.
  std::shared_ptr<engine::Material>& m = held[name];
  if (!m) {
    m = std::make_shared<engine::Material>(name, color);
    m->smoothness = smoothness;
  }
  return m;
}

engine::GameObject* Part(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         Vector3 position, Vector3 scale, std::shared_ptr<engine::Material> material, Vector3 euler) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  g->transform.localPosition = position;
  g->transform.localScale = scale;
  g->transform.localRotation = engine::EulerToQuat(euler);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  // Set as shared: parts given the same Paint material use one object, and changing it recolours
  // them all.
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return g;
}

engine::GameObject* BuildStage(engine::Scene& scene, engine::Color ambient, Vector3 cameraAt, Vector3 lookAt) {
  scene.skybox = engine::Resources::Load<engine::Material>("sky1");
  scene.ambientLight = ambient;

  engine::GameObject* camObj = engine::CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.localPosition = cameraAt;
  // Turns the camera along the line from its place to the target, so the two points must differ
  // for there to be a direction.
  camObj->transform.localRotation = engine::LookRotation(lookAt - cameraAt);
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = 60.0f;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 200.0f;

  engine::GameObject* sun = engine::CreateObject("Directional Light");
  sun->transform.localRotation = engine::EulerToQuat({55.0f, 35.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.4f;
  return camObj;
}

// The order matters in several places. The TurnScene must exist before the menu whose buttons call
// it, and litBtnChance before the result panels; within the panel canvas, what is built later
// draws on top, which gives menu, star, win panel, lose panel, coins.
GameUi BuildGameUi(bool withLosePanel) {
  GameUi ui;
  // The top bar: gold and stars from the left, the menu button in the right corner.
  engine::GameObject* hudCanvas = kit::MakeCanvas("GameCanvas", kHudOrder);
  engine::GameObject* safe = kit::MakeGroup(&hudCanvas->transform, "SafeArea");
  safe->AddComponent<UIPanelFitSafeArea>();
  engine::Transform* hud = &safe->transform;
  ui.hud = hud;
  // Anchored to the top left corner: the 370-wide badge centred at 215 spans x 30 to 400, and the
  // star badge centred at 605 spans 420 to 790. Each number sits 47 pixels right of its badge's
  // centre.
  kit::MakeImage(hud, "goldBadge", "UI/goldBadge", {0.0f, 1.0f}, {215, -100}, {370, 115});
  kit::MakeText(hud, "GoldCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {262, -98}, {230, 95})->outline = true;
  kit::MakeImage(hud, "starBadge", "UI/starBadge", {0.0f, 1.0f}, {605, -100}, {370, 115});
  kit::MakeText(hud, "xingCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {652, -98}, {230, 95})->outline = true;

  engine::GameObject* panelCanvas = kit::MakeCanvas("GamePanels", kPanelOrder);
  engine::GameObject* panelSafe = kit::MakeGroup(&panelCanvas->transform, "PanelArea");
  panelSafe->AddComponent<UIPanelFitSafeArea>();
  engine::Transform* panels = &panelSafe->transform;

  // "goldBan" holds the screen controller (the pause menu) and the result panel controller.
  ui.goldBan = engine::CreateObject("goldBan");
  auto* screen = ui.goldBan->AddComponent<TurnScene>();
  ui.menu = BuildMenu(panels, screen);
  // The link back to the menu can only be set now, since the menu was built with the controller as
  // its argument.
  screen->menuObj = ui.menu;
  engine::Ref<TurnScene> screenRef(screen);
  kit::MakeButton(hud, "menuBtn", "UI/btnMenu", {1.0f, 1.0f}, {-90, -100}, {150, 150}, [screenRef] {
    if (screenRef) screenRef->openMenu();
  });

  ui.star = BuildStar(panels);
  auto* result = ui.goldBan->AddComponent<litBtnChance>();
  result->_winBan = BuildWinPanel(panels, result);
  // Without a lose panel this pointer is simply not assigned.
  if (withLosePanel) result->_loseBan = BuildLosePanel(panels, result);
  // The coins fly over the panels, towards the counter.
  result->_goldFly = BuildGoldFly(panels);
  return ui;
}

}  // namespace minikit
