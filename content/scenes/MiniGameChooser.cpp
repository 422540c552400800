// The two mini-games on offer, and the dialog for a child without the stars the cake game costs.
#include "scenes/MiniGameChooser.h"

#include <string>

#include "core/Object.h"
#include "render/Sprite.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "workshop/TurnScene.h"

namespace content {
namespace {

using engine::Vector2;

// Builds two hidden dialogs under one root, the choice of mini-games and the notice about missing
// stars, and hands them to a TurnScene. Small helpers make the parts: a dimmed full-screen group,
// a board, an outlined label and a button that calls a TurnScene method. The buttons hold a
// checked handle to the controller, and the controller's own pointers are set last, so showing and
// hiding are left to it.
constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.45f};
constexpr engine::Color kOutline{0.18f, 0.11f, 0.06f, 1.0f};
constexpr engine::Color kClear{1, 1, 1, 0};

// The press handler keeps a Ref instead of the raw pointer and tests it at press time, so a press
// after the controller is gone does nothing.
engine::Button* Bound(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 offset,
                      Vector2 size, TurnScene* screen, void (TurnScene::*op)()) {
  engine::Ref<TurnScene> ref(screen);
  return kit::MakeButton(parent, name, sprite, {0.5f, 0.5f}, offset, size, [ref, op] {
    if (ref) (ref.get()->*op)();
  });
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, Vector2 offset,
                    Vector2 box) {
  engine::Text* t = kit::MakeText(parent, name, text, size, kit::kWhite, {0.5f, 0.5f}, offset, box);
  t->outline = true;
  t->outlineColor = kOutline;
  t->outlineWidth = 5.0f;
  return t;
}

/// A hidden full-screen group whose dim backdrop catches the pointer, so nothing behind it is
/// pressed while it is open.
engine::GameObject* Dialog(engine::Transform* parent, const std::string& name) {
  engine::GameObject* g = kit::MakeGroup(parent, name);
  kit::MakeGroup(&g->transform, "dim")->AddComponent<engine::Image>()->color = kDim;
  g->SetActive(false);
  return g;
}

void Panel(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, sprite, {0.5f, 0.5f}, {0, 0}, size);
  // Slicing needs a real picture: with a missing or empty one the image keeps its plain type. The
  // border is written to the sprite itself, not to this image, and keeps the corners from
  // stretching with the board.
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);
    panel->type = engine::Image::Type::Sliced;
  }
}

}  // namespace

void BuildMiniGameChooser(engine::Transform* root, TurnScene* screen) {
  const bool en = App::language == "en";
  // The chooser reads the game's number from the fourth character of the button's name on:
  // "lit1" the ball game, "lit2" the cake game.
  engine::GameObject* games = Dialog(root, "litGameBan");
  Panel(&games->transform, "gamesPanel", "UI/panelBlue", {860, 900});
  Label(&games->transform, "gamesTitle", en ? "Mini games" : "小游戏", 64, {0, 360}, {700, 120});
  // The two 320-wide buttons sit at x -190 and 190, so their inner edges are at -30 and 30, a gap
  // of 60. Both call the same method.
  Bound(&games->transform, "lit1", "UI/gameBall", {-190, 20}, {320, 320}, screen, &TurnScene::chanceLitGame);
  engine::Button* cake = Bound(&games->transform, "lit2", "UI/gameCake", {190, 20}, {320, 320}, screen, &TurnScene::chanceLitGame);
  // A child of the cake button and as large as it, so it covers the picture. With the raycast off
  // the press still reaches the button, and chanceLitGame runs whether or not the lock is showing.
  engine::Image* lock = kit::MakeImage(&cake->transform(), "starLock", "UI/starLock", {0.5f, 0.5f}, {0, 0}, {320, 320});
  lock->raycastTarget = false;
  Bound(&games->transform, "closeGames", "UI/btnClose", {400, 420}, {150, 150}, screen, &TurnScene::closeLitGameBan);

  engine::GameObject* noStar = Dialog(root, "noStarBan");
  Panel(&noStar->transform, "noStarPanel", "UI/panelCream", {860, 760});
  kit::MakeImage(&noStar->transform, "noStarImage", "UI/noStar", {0.5f, 0.5f}, {0, 330}, {640, 190});
  kit::MakeImage(&noStar->transform, "noStarText", "UI/noStarText", {0.5f, 0.5f}, {0, 90}, {700, 220});
  Bound(&noStar->transform, "noStarBtn", "UI/longBtn", {0, -130}, {520, 160}, screen, &TurnScene::closeNoAndLitGame);
  engine::Button* noThanks = Bound(&noStar->transform, "noStarClose", "", {0, -290}, {420, 110}, screen, &TurnScene::closeNoStar);
  // Fully transparent but still there: the image is what takes the press behind the words.
  noThanks->GetComponent<engine::Image>()->color = kClear;
  Label(&noThanks->transform(), "noText", "不用了", 54, {0, 0}, {420, 110});

  // With no controller both dialogs are still built; they just stay hidden and unreferenced.
  if (!screen) return;
  screen->litGameBan = games;
  screen->noStarBan = noStar;
  screen->starLock = &lock->gameObject();
}

}  // namespace content
