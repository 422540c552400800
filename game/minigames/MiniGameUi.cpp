// Shared helpers of the mini-games.
#include "minigames/MiniGameUi.h"

#include "core/Input.h"
#include "core/Object.h"
#include "core/Resource.h"
#include "minigames/litBtnChance.h"
#include "render/Animator.h"
#include "render/Sprite.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "workshop/TurnScene.h"

namespace minigame {

// Lets game code reach scene objects by name and read the pointer without handling missing pieces
// itself. Lookups that fail end in no action, nullptr, false or 0. Pointer reads take the mouse
// first, then touches, and drop whatever lands on UI. The panel helpers change anything only when
// the language is "en".
bool English() { return App::language == "en"; }

void SetSprite(const std::string& objectName, const std::string& spritePath) {
  engine::GameObject* g = engine::Find(objectName);
  engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
  if (image) image->sprite = engine::Resources::Load<engine::Sprite>(spritePath);
}

void SetText(const std::string& objectName, const std::string& text) {
  engine::GameObject* g = engine::Find(objectName);
  engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
  if (t) t->text = text;
}

litBtnChance* ResultPanel() {
  engine::GameObject* g = engine::Find("goldBan");
  return g ? g->GetComponent<litBtnChance>() : nullptr;
}

engine::GameObject* PauseMenu() {
  engine::GameObject* g = engine::Find("goldBan");
  TurnScene* screen = g ? g->GetComponent<TurnScene>() : nullptr;
  return screen ? screen->menuObj.get() : nullptr;
}

void ShowStar(engine::GameObject* star, bool& once, const std::shared_ptr<engine::AudioClip>& boom) {
  if (star) star->SetActive(true);
  if (!once) {
    once = true;
    PlayEffect(boom);
  }
}

bool StarPlayed(engine::GameObject* star, engine::Animator* anim, float end) {
  if (!star || !star->activeInHierarchy() || !anim || !anim->hasState() || star->name != "xingxing") return false;
  if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= end) return false;
  // Hiding the star makes the next call fail the activeInHierarchy test, so true comes once per
  // showing.
  star->SetActive(false);
  return true;
}

float AnimationTime(const engine::GameObject* object) {
  auto* anim = object ? object->GetComponent<engine::Animator>() : nullptr;
  // 0 can mean a missing animator as well as an animation that has just begun.
  return anim ? anim->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

namespace {
// A null hit means no UI element lies under the point.
bool OnPlayArea(engine::Vector2 p) { return engine::EventSystem::RaycastUI(p) == nullptr; }
}  // namespace

bool PointerPressed() {
  if (engine::Input::GetMouseButtonDown(0)) return OnPlayArea(engine::Input::mousePosition());
  // The first finger found in Began decides alone: if it is on a button, a second one on the play
  // area in the same frame is not looked at.
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Began) return OnPlayArea(t.position);
  return false;
}

// `where` is written even when the release was over UI and the result is false; it keeps its old
// value only when nothing was released.
bool PointerReleased(engine::Vector2& where) {
  if (engine::Input::GetMouseButtonUp(0)) {
    where = engine::Input::mousePosition();
    return OnPlayArea(where);
  }
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Ended) {
      where = t.position;
      return OnPlayArea(where);
    }
  return false;
}

void ApplyWinEnglish() {
  // Other languages leave here, so the panel keeps the pictures and text it already has.
  if (!English()) return;
  SetSprite("goodImage", "En/sogoodEn");
  SetSprite("winBtn1", "En/get3En");
  SetText("winText", "no thanks");
}

void ApplyLoseEnglish() {
  if (!English()) return;
  SetSprite("lostImage", "En/gameOverEn");
  SetSprite("lostBtn", "En/tryEn");
}

}  // namespace minigame
