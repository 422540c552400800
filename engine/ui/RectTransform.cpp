// Rectangle maths of user-interface elements and the keeping in step with their Transform.
#include "ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "ui/Canvas.h"

namespace engine {

namespace {

// The root canvas on this very object, if any.
Canvas* RootCanvasOn(const GameObject* g) {
  // A canvas that is not a root yields null, so callers treat its object like an ordinary element.
  Canvas* c = g->GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

namespace ui {

Rect ChildRectOf(const GameObject* g) {
  if (!g) return Rect{};
  // The root canvas is tested first because it ends the climb with its own rectangle, even when
  // the object also has a RectTransform. Objects with neither are passed through, so their
  // children lay out in the next rectangle up.
  if (Canvas* c = RootCanvasOn(g)) return c->canvasRect();
  if (const RectTransform* rt = g->GetComponent<RectTransform>()) return rt->RectIn(ChildRectOf(g->parent()));
  return ChildRectOf(g->parent());
}

}  // namespace ui

void RectTransform::SetOffsetMin(Vector2 value) {
  // Both fields feed offsetMin, so the difference is taken before either changes. With pivot 0.5,
  // size 100 and position 0, moving the left edge from -50 to -30 gives size 80 and position 10,
  // and the right edge stays at 50.
  Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSize(Vector2 size) {
  Rect parent = ui::ChildRectOf(gameObject().parent());
  // Anchors that span the parent already contribute size, so only the rest is stored: 300 wide in
  // a parent of 800 with anchors 0 and 1 gives a sizeDelta of -500.
  sizeDelta = size - Vector2(parent.width, parent.height) * (anchorMax - anchorMin);
}

void RectTransform::StretchToParent() {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  sizeDelta = Vector2(0.0f);
  anchoredPosition = Vector2(0.0f);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  if (Canvas* c = RootCanvasOn(&gameObject())) return c->canvasRect();
  Vector2 parentSize(parentRect.width, parentRect.height);
  Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ui::ChildRectOf(gameObject().parent())); }

void RectTransform::SyncTransform(const Rect& parentRect) {
  if (RootCanvasOn(&gameObject())) return;  // the canvas places itself
  Vector2 parentMin(parentRect.x, parentRect.y);
  Vector2 parentSize(parentRect.width, parentRect.height);
  Vector2 anchorRef = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vector3 local = transform().localPosition;
  Vector2 localXY(local);
  // The synced values show which side changed. If only the parent was resized, localXY still
  // matches, so anchoredPosition is kept and a new place computed. With the anchor reference at x
  // = -400 and the Transform moved to x = -300, anchoredPosition.x becomes 100.
  if (anchoredPosition == syncedAnchored_ && localXY != syncedLocal_) {
    // Moved through the Transform since the last layout.
    anchoredPosition = localXY - anchorRef;
  }
  Vector2 placed = anchorRef + anchoredPosition;
  // Assigned whole (so the transform's change stamp sees it), and only when it moves.
  if (localXY != placed) transform().localPosition = Vector3(placed.x, placed.y, local.z);
  syncedAnchored_ = anchoredPosition;
  syncedLocal_ = placed;
}

void RectTransform::ForceUpdate() {
  // Sync from the top down: each element's place depends on its parent's rectangle only, but
  // its world pose depends on every Transform above it.
  std::vector<GameObject*> chain;
  for (GameObject* g = &gameObject(); g; g = g->parent()) {
    chain.push_back(g);
    if (RootCanvasOn(g)) break;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* g = *it;
    if (Canvas* c = RootCanvasOn(g)) {
      c->SyncRootTransform();
    } else if (RectTransform* rt = g->GetComponent<RectTransform>()) {
      rt->SyncTransform(ui::ChildRectOf(g->parent()));
    }
  }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
          Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // This const query runs the layout for the chain first, so it can change localPosition and
  // anchoredPosition; otherwise a field set this frame might not show in the corners yet.
  const_cast<RectTransform*>(this)->ForceUpdate();
  std::array<Vector3, 4> corners = GetLocalCorners();
  Matrix4 m = transform().localToWorldMatrix();
  for (Vector3& c : corners) c = Vector3(m * Vector4(c, 1.0f));
  return corners;
}

Rect RectTransform::ScreenRect() const {
  std::array<Vector3, 4> c = GetWorldCorners();
  // Turning or negative scale can make any corner the extreme one, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
  const_cast<RectTransform*>(this)->ForceUpdate();
  Matrix4 inv = glm::inverse(transform().localToWorldMatrix());
  return Vector2(inv * Vector4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Rect r = rect();
  Vector2 p = ScreenToLocalPoint(screenPoint);
  // Comparing in local space follows the shape of a turned element, unlike ScreenRect's bounding
  // box. Points on the edges count as inside.
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
