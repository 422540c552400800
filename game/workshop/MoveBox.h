// Drags a loose 3D part "mo" + n with the pointer, at the depth it is seen at. A drag begins
// with a press on the part, or when the tray piece drops the part under a finger that is still
// down (HandOff); either way the release lets HitMode test the drop.
#pragma once
#include <memory>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class AudioClip;
}

class MoveBox : public engine::Component {
 public:
  engine::Vector3 oldPosition{0.0f}, newPosition{0.0f};
  /// Where the current drag began; a drop on an obstacle or on a filled slot goes back here.
  engine::Vector3 initPosition{0.0f};
  /// Dragging allowed.
  bool isPlay = false;
  std::shared_ptr<engine::AudioClip> clip;
  engine::Ref<engine::GameObject> dinoBox;

  /// The tray dropped this part under pointer `pointerId` (-1 = the mouse): it follows that
  /// pointer until it is released, as if the drag had begun on the part.
  void HandOff(int pointerId);
  /// True while a drag carries the part.
  bool dragging() const { return dragging_; }

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  bool ReceivesPointerEvents() const override { return true; }

 private:
  void Press();
  void Follow(engine::Vector2 pointer);
  void Release();
  bool dragging_ = false;
  int handOffPointer_ = -2;  // -2: no hand-off in progress
};
