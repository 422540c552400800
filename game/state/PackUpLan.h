// The workshop's tray fold buttons and a few workshop panel references, on "sumCount".
#pragma once
#include <memory>

#include "core/Object.h"

namespace engine {
class AudioClip;
}

class PackUpLan : public engine::Component {
 public:
  /// Workshop panels: obj2 is the parts tray; obj5 and obj6 are the two states the fold buttons swap.
  engine::Ref<engine::GameObject> obj1, obj2, obj3, obj4, obj5, obj6, obj7;
  bool lockVisble = false;
  /// Number of the model part or weapon last touched for painting.
  int pagNum = 0;
  std::shared_ptr<engine::AudioClip> clip;

  void Start() override;
  /// Click sound; hide obj5, show obj6.
  void packUp();
  /// Show obj5, hide obj6 (no sound).
  void packDown();
};
