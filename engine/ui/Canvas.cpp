// Canvas size, scale factor and the placing of the canvas root on the screen.
#include "ui/Canvas.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Screen.h"
#include "ui/CanvasScaler.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ScaleFactorFor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  return ownScaleFactor_;
}

void Canvas::SetScaleFactor(float factor) { ownScaleFactor_ = std::max(factor, 1e-4f); }

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  if (const CanvasScaler* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled() && scaler->referencePixelsPerUnit > 0)
    return scaler->referencePixelsPerUnit;
  return 100.0f;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s;
}

Rect Canvas::canvasRect() const {
  Vector2 sz = size();
  return Rect{-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
}

void Canvas::SyncRootTransform() {
  float s = scaleFactor();
  Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
  Transform& t = transform();
  if (Transform* parent = t.parent()) {
    // Under a 3D object (a carousel entry, say) the canvas still covers the screen: undo the
    // parent's pose rather than inherit it.
    t.SetPosition(centre);
    t.SetRotation(Quaternion(1, 0, 0, 0));
    Vector3 ps = parent->lossyScale();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    t.localScale = Vector3(safeDiv(s, ps.x), safeDiv(s, ps.y), safeDiv(s, ps.z));
  } else {
    t.localPosition = centre;
    t.localRotation = Quaternion(1, 0, 0, 0);
    t.localScale = Vector3(s);
  }
  // Keep the canvas's own rectangle fields telling the truth for code that reads them.
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    Vector2 sz = size();
    rt->anchorMin = Vector2(0.0f);
    rt->anchorMax = Vector2(0.0f);
    rt->pivot = Vector2(0.5f);
    rt->sizeDelta = sz;
    rt->anchoredPosition = sz * 0.5f;
  }
}

void Canvas::OnEnable() { ui::UiSystem::Get().RegisterCanvas(this); }

void Canvas::OnDisable() {
  if (Engine::Exists()) ui::UiSystem::Get().UnregisterCanvas(this);
}

}  // namespace engine
