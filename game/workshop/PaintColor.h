// The painter on "sumCount": a colour button paints the part (or weapon) the player touched last.
// A fitted part keeps its colour in the save; a loose part carries it into its slot when fitted.
// Priced colours are bought with the first use. On dinosaur 1 the painting lesson ends here.
#pragma once
#include <memory>

#include "core/Object.h"

namespace engine {
class AudioClip;
}

class PaintColor : public engine::Component {
 public:
  /// Gold a priced colour costs.
  static constexpr int kColourPrice = 500;

  engine::Ref<engine::GameObject> image;
  std::shared_ptr<engine::AudioClip> clip;
  /// The part number being painted.
  int partNum = 0;
  engine::Ref<engine::GameObject> obj, obj2;
  /// The selection is a weapon.
  bool isGun = false;

  /// Every colour button: its number from the fifth character of its name on.
  void choiceColor();

  void Start() override;
};
