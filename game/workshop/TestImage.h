// Shows the next of its pictures through the picture fitter on the same object at each press
// of the pointer, round and round.
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Sprite;
}
class ImageSpriteFitSwitcher;

class TestImage : public engine::Component {
 public:
  // ---- set in the scene ----
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  /// Found on the same object at start.
  engine::Ref<ImageSpriteFitSwitcher> imageSpriteFitSwitcher;
  /// The picture the next press shows.
  int index = 0;

  void Start() override;
  void Update() override;
};
