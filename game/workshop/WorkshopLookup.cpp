// Workshop lookups.
#include "workshop/WorkshopLookup.h"

#include <charconv>

#include "core/Resource.h"
#include "render/Sprite.h"
#include "state/PackUpLan.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "workshop/CameraMove.h"
#include "workshop/PaintColor.h"
#include "workshop/TabChance.h"
#include "workshop/TurnRotaion.h"
#include "workshop/TurnScene.h"
#include "workshop/sumCount.h"

namespace workshop {
namespace {

// Looks up shared workshop objects and components by name on each call and keeps no pointers, so a
// caller gets null when the object or component is absent. The component accessors go through On,
// while the text and image helpers call engine::Find themselves and do nothing or return the
// fallback when the target is missing.
template <class T> T* On(const char* name) {
  engine::GameObject* g = engine::Find(name);
  return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace

engine::GameObject* SumCountObject() { return engine::Find("sumCount"); }
sumCount* Counter() { return On<sumCount>("sumCount"); }
TabChance* Controller() { return On<TabChance>("sumCount"); }
TurnScene* ScreenController() { return On<TurnScene>("sumCount"); }
PackUpLan* Tray() { return On<PackUpLan>("sumCount"); }
PaintColor* Painter() { return On<PaintColor>("sumCount"); }
TurnRotaion* Turner() { return On<TurnRotaion>("机械恐龙模型"); }
CameraMove* Orbit() { return On<CameraMove>("Camera"); }

// Searches depth first: a child is tested before its own children, and they before its next
// sibling. The root itself is not tested, and an object awaiting destruction is skipped with
// everything below it.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (auto& child : root->children()) {
    if (child->isDestroyPending()) continue;
    if (child->name == name) return child.get();
    if (engine::GameObject* g = FindBelow(child.get(), name)) return g;
  }
  return nullptr;
}

// Returns a pointer, so a caller can write the counter through it as well as read it.
int* PartCounter(int dino) {
  App* app = App::instance();
  if (!app || dino < 1 || dino > 5) return nullptr;
  return app->Dino(dino).puzCount;
}

// The first dinosaur's key has no number: 1 gives "puzCount", 3 gives "puzCount3".
std::string PartCounterKey(int dino) { return dino == 1 ? "puzCount" : "puzCount" + std::to_string(dino); }

void SetText(const std::string& name, const std::string& text) {
  if (engine::GameObject* g = engine::Find(name))
    if (auto* t = g->GetComponent<engine::Text>()) t->text = text;
}

int ShownNumber(const std::string& name, int fallback) {
  engine::GameObject* g = engine::Find(name);
  auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
  if (!t) return fallback;
  int v = 0;
  const std::string& s = t->text;
  // Parsing stops at the first non-digit, so "12/40" gives 12; "x5" or a number too large for int
  // gives the fallback.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end == s.data()) return fallback;
  return v;
}

void SetImage(const std::string& name, const std::string& path) {
  if (engine::GameObject* g = engine::Find(name))
    if (auto* img = g->GetComponent<engine::Image>()) img->sprite = engine::Resources::Load<engine::Sprite>(path);
}

bool English() { return App::language == "en"; }

}  // namespace workshop
