// The layout pass, the pointer targets and the draw list of every canvas.
#include "ui/UiSystem.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/Overlay.h"
#include "ui/RectTransform.h"
#include "ui/UiMeshWriter.h"

namespace engine::ui {

// Lays out the canvases and turns them into pointer targets and a draw list. A layout pass sorts
// the root canvases and walks each object tree, handing matrices, rectangle, tint and group state
// from parent to child. Building the draw list runs that pass with drawing on, which prepares the
// graphics, and then lets each one write its triangles in the order collected. Pointer lookups
// read the targets of the latest pass from the back, so the element drawn last is asked first.
void Install() {
  Engine& e = Engine::Get();
  e.Service<UiSystem>();
  e.Service<EventSystem>();
  InstallOverlay();
}

const UiDrawList& CurrentDrawList() {
  UiSystem& ui = UiSystem::Get();
  if (ui.drawListFrame() != Time::frameCount()) ui.BuildDrawList();
  return ui.drawList();
}

UiSystem::UiSystem() {
  // Room for more scenes than are ever loaded at once: a layout takes no heap memory.
  sceneHandles_.reserve(kSceneRoom);
  // Both vectors need the room, because SceneGone swaps them on every pass.
  lastSceneHandles_.reserve(kSceneRoom);
  Engine::Get().AddHook(Hook::Render, [this] { BuildDrawList(); });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return Engine::Get().Service<UiSystem>(); }

void UiSystem::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  // A canvas that already has an order keeps it, so registering again does not move it among
  // canvases of equal sortingOrder.
  if (canvas->enableOrder_ < 0) canvas->enableOrder_ = nextEnableOrder_++;
  canvases_.push_back(canvas);
  // The first canvas brings the event system and the overlay along.
  Install();
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

Font& UiSystem::font() {
  if (!font_) font_ = std::make_unique<Font>();
  return *font_;
}

void UiSystem::Layout() { LayoutPass(false); }

void UiSystem::BuildDrawList() {
  // Read before the pass, since preparing texts during it can change the generation.
  int generation = font_ ? font_->generation() : 0;
  LayoutPass(true);
  if (font_ && font_->generation() != generation) {
    // A text's new glyphs emptied the full atlas under texts prepared before it.
    for (const DrawItem& item : drawItems_) item.graphic->Prepare(item.scale, item.rect);
  }
  drawList_.Clear();
  drawList_.screenWidth = Screen::width();
  drawList_.screenHeight = Screen::height();
  for (const DrawItem& item : drawItems_) {
    UiMeshWriter writer(drawList_, item.toScreen, item.tint, item.scale, item.referencePixelsPerUnit);
    item.graphic->Populate(writer, item.rect);
  }
  builtFrame_ = Time::frameCount();
}

// Compares the loaded scenes with those of the previous call and replaces the stored list, so an
// unload is reported once. Going from {1, 2} to {2, 3} returns true because 1 is missing; going
// from {1} to {1, 2} returns false.
bool UiSystem::SceneGone() {
  sceneHandles_.swap(lastSceneHandles_);
  sceneHandles_.clear();
  for (int i = 0; i < SceneManager::sceneCount(); ++i) sceneHandles_.push_back(SceneManager::GetSceneAt(i)->handle());
  for (int handle : lastSceneHandles_)
    if (std::find(sceneHandles_.begin(), sceneHandles_.end(), handle) == sceneHandles_.end()) return true;
  return false;
}

void UiSystem::LayoutPass(bool forDrawing) {
  // The atlas keeps every glyph shown since start (it has grown to 1024 × 2048 by the end of the
  // game); once a screen is gone, the screens still loaded fill it again with what they show.
  if (SceneGone() && font_) font_->Empty();
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
  // Insertion sort: a handful of canvases, and no scratch memory.
  auto before = [](const Canvas* a, const Canvas* b) {
    // Equal sorting orders fall back to the order of enabling, so the canvas enabled later is
    // drawn on top.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableOrder_ < b->enableOrder_;
  };
  for (size_t i = 1; i < roots_.size(); ++i)
    for (size_t j = i; j > 0 && before(roots_[j], roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);

  targets_.clear();
  // Stays empty after a pass that is not for drawing.
  drawItems_.clear();
  for (Canvas* root : roots_) {
    root->SyncRootTransform();
    NodeState s;
    s.layout = root->transform().localToWorldMatrix();
    // The two matrices start equal and part below a pressed button: visual is for drawing, layout
    // for hit testing.
    s.visual = s.layout;
    s.rect = root->canvasRect();
    s.scale = root->scaleFactor();
    s.referencePixelsPerUnit = root->referencePixelsPerUnit();
    Walk(root->gameObject(), s, true, forDrawing);
  }
}

void UiSystem::Walk(GameObject& g, const NodeState& parent, bool isRoot, bool forDrawing) {
  if (!g.activeInHierarchy()) return;
  NodeState s = parent;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  Graphic* graphic = nullptr;
  RectTransform* rt = nullptr;
  for (const auto& c : g.components()) {
    Component* comp = c.get();
    if (!comp->isActiveAndEnabled()) {
      // A switched-off canvas below the root hides its part of the tree.
      if (!isRoot && dynamic_cast<Canvas*>(comp)) return;
      // A disabled RectTransform still places its element; other disabled components are skipped.
      if (!rt) rt = dynamic_cast<RectTransform*>(comp);
      continue;
    }
    if (!rt && (rt = dynamic_cast<RectTransform*>(comp))) continue;
    if (!graphic && (graphic = dynamic_cast<Graphic*>(comp))) continue;
    if (!button && (button = dynamic_cast<Button*>(comp))) continue;
    if (!group) group = dynamic_cast<CanvasGroup*>(comp);
  }
  if (!isRoot) {
    // The element must be placed before localMatrix() is read below. Without a RectTransform the
    // object hands its parent's rectangle on to its children.
    if (rt) {
      rt->SyncTransform(parent.rect);
      s.rect = rt->RectIn(parent.rect);
    }
    Matrix4 local = g.transform.localMatrix();
    s.layout = parent.layout * local;
    s.visual = parent.visual * local;
  }
  if (group) {
    if (group->ignoreParentGroups) {
      s.alpha = group->alpha;
      s.interactable = group->interactable;
      s.blocks = group->blocksRaycasts;
    } else {
      // Nested groups multiply: 0.5 inside 0.5 gives 0.25, whereas a group that ignores its
      // parents would stay at 0.5.
      s.alpha *= group->alpha;
      s.interactable = s.interactable && group->interactable;
      s.blocks = s.blocks && group->blocksRaycasts;
    }
  }
  if (button) {
    auto mul = [](Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); };
    if (button->isPressed()) {
      // Only the visual matrix shrinks. The pointer target keeps its full size, so a press near
      // the edge does not fall outside the button. Children inherit both the shrinking and the
      // tint.
      s.visual = s.visual * glm::scale(Matrix4(1.0f), Vector3(button->pressedScale, button->pressedScale, 1.0f));
      s.tint = mul(s.tint, button->pressedTint);
    } else if (!button->interactable || !s.interactable) {
      s.tint = mul(s.tint, button->disabledTint);
    }
  }
  if (graphic) {
    if (forDrawing) {
      graphic->Prepare(s.scale, s.rect);
      // Alpha is clamped here and not on the way down, so groups of 1.5 and 0.5 combine to 0.75.
      Color tint(s.tint.r, s.tint.g, s.tint.b, s.tint.a * std::clamp(s.alpha, 0.0f, 1.0f));
      drawItems_.push_back(DrawItem{graphic, s.visual, s.rect, tint, s.scale, s.referencePixelsPerUnit});
    }
    if (graphic->raycastTarget && s.blocks) {
      // Targets that are not interactable are listed too: they still catch the pointer and cover
      // what lies beneath, with the flag telling them apart.
      targets_.push_back(RaycastTarget{graphic, &g, glm::inverse(s.layout), s.rect, s.interactable});
    }
  }
  // Children follow their parent's own graphic, so they are drawn over it and hit before it.
  for (const auto& child : g.children()) Walk(*child, s, false, forDrawing);
}

const RaycastTarget* UiSystem::RaycastAt(Vector2 p) const {
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    Vector4 local = it->screenToLocal * Vector4(p, 0.0f, 1.0f);
    const Rect& r = it->rect;
    // A rectangle may have a negative size: x 10 with width -4 spans 6 to 10.
    float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    if (local.x < x0 || local.x > x1 || local.y < y0 || local.y > y1) continue;
    // A graphic can refuse the point, and the search then goes on to the targets beneath it.
    if (!it->graphic->IsRaycastLocationValid(Vector2(local), r)) continue;
    return &*it;
  }
  return nullptr;
}

}  // namespace engine::ui
