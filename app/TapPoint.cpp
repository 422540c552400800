// Where a script's tap on a named object lands (see TapPoint.h).
#include "TapPoint.h"

#include <algorithm>
#include <limits>

#include "ScriptQueries.h"
#include "core/Object.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace app {
namespace {

// Points tried across the object's box on the screen, each way.
constexpr int kGrid = 12;

// True when a finger at `p` touches `g` or something below it, and no UI element is in between.
bool Reaches(engine::GameObject* g, engine::Vector2 p) {
  if (engine::ui::UiSystem::Get().RaycastAt(p)) return false;
  engine::GameObject* hit = engine::ui::PickWorldObject(p, nullptr);
  for (engine::Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
    if (&t->gameObject() == g) return true;
  return false;
}

}  // namespace

std::optional<engine::Vector2> TapPointOf(const std::string& name) {
  const std::optional<engine::Vector2> own = ScreenPositionOf(name);
  engine::GameObject* g = own ? engine::Find(name) : nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam || g->GetComponent<engine::RectTransform>() || Reaches(g, *own)) return own;
  // The object's drawn box as it covers the screen.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (engine::Renderer* r : g->GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = r->bounds();
    const engine::Vector3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
      const engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      const engine::Vector3 s = cam->WorldToScreenPoint(corner);
      if (s.z < 0) continue;
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
  }
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  x1 = std::min(x1, static_cast<float>(engine::Screen::width()) - 1), y1 = std::min(y1, static_cast<float>(engine::Screen::height()) - 1);
  std::optional<engine::Vector2> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i <= kGrid && x1 >= x0 && y1 >= y0; ++i)
    for (int j = 0; j <= kGrid; ++j) {
      const engine::Vector2 p(x0 + (x1 - x0) * static_cast<float>(i) / kGrid, y0 + (y1 - y0) * static_cast<float>(j) / kGrid);
      const float d = glm::length(p - *own);
      if (d < bestDistance && Reaches(g, p)) {
        best = p;
        bestDistance = d;
      }
    }
  return best ? best : own;
}

bool TapReaches(const std::string& name) {
  const std::optional<engine::Vector2> p = TapPointOf(name);
  engine::GameObject* g = p ? engine::Find(name) : nullptr;
  return g && (g->GetComponent<engine::RectTransform>() || Reaches(g, *p));
}

}  // namespace app
