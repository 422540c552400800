// The user-interface layer's per-engine state (an Engine service): the enabled canvases, the
// layout pass that places every element, the list of elements that catch the pointer, the
// draw list and the lettering font. Internal to engine/ui and its tests; game code uses the
// components and ui/UiDrawList.h.
//
// Each frame: the event system lays out before it routes the pointer (Hook::PointerEvents),
// and the Render hook lays out again and rebuilds the draw list, so what is drawn and what is
// hit reflect the state after update and late update.
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "ui/UiDrawList.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::ui {

class Font;

/// Makes the user-interface services of the current engine (layout and drawing, event
/// system, debug overlay) and their frame hooks. Idempotent. Runners call it after
/// Engine::Create; enabling a Canvas calls it too. Without it no pointer events reach 3D
/// objects in a scene that has no canvas.
void Install();

/// An element that catches the pointer, from the last layout.
struct RaycastTarget {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Matrix4 screenToLocal{1.0f};
  Rect rect;
  /// False inside a CanvasGroup that is not interactable.
  bool interactable = true;
};

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The current engine's instance (made on first use).
  static UiSystem& Get();

  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);

  /// Places every element of every enabled root canvas (writes the Transforms) and collects
  /// the pointer targets in drawing order.
  void Layout();
  /// Layout, then the draw list. The first layout after a scene was unloaded empties the
  /// font's atlas (Font::Empty): the texts still shown fill it again with what they show.
  void BuildDrawList();
  const UiDrawList& drawList() const { return drawList_; }
  /// Frame number (Time::frameCount) of the last BuildDrawList; -1 before the first.
  long long drawListFrame() const { return builtFrame_; }

  /// Pointer targets in drawing order (last = topmost), from the last layout.
  const std::vector<RaycastTarget>& raycastTargets() const { return targets_; }
  /// The topmost target under a screen point, or nullptr.
  const RaycastTarget* RaycastAt(Vector2 screenPoint) const;
  /// Root canvases in drawing order, from the last layout.
  const std::vector<Canvas*>& rootCanvases() const { return roots_; }

  /// The lettering font (opened on first use).
  Font& font();

 private:
  struct NodeState {
    Matrix4 layout{1.0f};  // element space → screen, as laid out
    Matrix4 visual{1.0f};  // the same with pressed buttons shrunk
    Rect rect;
    float alpha = 1;
    Color tint;
    bool interactable = true;
    bool blocks = true;
    float scale = 1;
    float referencePixelsPerUnit = 100;
  };
  struct DrawItem {
    Graphic* graphic;
    Matrix4 toScreen;
    Rect rect;
    Color tint;
    float scale;
    float referencePixelsPerUnit;
  };
  void LayoutPass(bool forDrawing);
  // Whether a scene loaded at the last layout has been unloaded since.
  bool SceneGone();
  void Walk(GameObject& object, const NodeState& parent, bool isRoot, bool forDrawing);

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<RaycastTarget> targets_;
  std::vector<DrawItem> drawItems_;
  UiDrawList drawList_;
  std::unique_ptr<Font> font_;
  long long nextEnableOrder_ = 0;
  long long builtFrame_ = -1;
  // The scenes loaded at this layout and at the one before.
  static constexpr size_t kSceneRoom = 16;
  std::vector<int> sceneHandles_, lastSceneHandles_;
};

}  // namespace engine::ui
