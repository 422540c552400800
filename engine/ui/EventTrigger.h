// Pointer events of an object as subscribable events, for code that listens from outside the
// object (an on-screen attack key that presses on pointer-down and releases on pointer-up).
#pragma once
#include "core/Event.h"
#include "core/Object.h"
#include "ui/PointerEventData.h"

namespace engine {

class EventTrigger : public Component {
 public:
  Event<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
