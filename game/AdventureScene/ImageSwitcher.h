// A picture with two looks (a full and a lost heart, for instance).
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace AdventureScene {

class ImageSwitcher : public engine::Component {
 public:
  /// The image shown; the image of the same object when not set.
  engine::Ref<engine::Image> image;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

  void SwapTo(int spriteId);
  /// Entry 1 when entry 0 is showing, otherwise entry 0.
  void AutoSwap();
  /// Which entry shows (-1 for neither).
  int current() const;

  void Awake() override;
};

}  // namespace AdventureScene
