// On a scrolling interface area: pressing on its viewport stops the camera orbit until the
// pointer is released.
#pragma once
#include "core/Object.h"

class CamStop : public engine::Component {
 public:
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  bool ReceivesPointerEvents() const override { return true; }
};
