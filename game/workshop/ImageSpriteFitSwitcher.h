// An image that swaps its picture and resizes itself so the picture fits a fixed box without
// distortion: the parts tray piece, the reward panel's item picture and the flying item show
// their pictures through it.
#pragma once
#include <memory>
#include <string>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class Image;
class Sprite;
class Texture;
}  // namespace engine

class ImageSpriteFitSwitcher : public engine::Component {
 public:
  ImageSpriteFitSwitcher() = default;
  ImageSpriteFitSwitcher(const ImageSpriteFitSwitcher&) = default;

  /// The image that shows the picture (set in the scene; the one on this object when empty).
  engine::Ref<engine::Image> _image;
  /// The box the picture is fitted into, canvas units.
  engine::Vector2 _fitSize{200.0f, 200.0f};

  /// Shows `sprite` as the image's override picture (its own picture stays), then fits it.
  void SwapTo(const std::shared_ptr<engine::Sprite>& sprite);
  /// A picture of the whole texture, pivot in the middle, shown as above.
  void SwapTo(const std::shared_ptr<engine::Texture>& texture);
  /// The picture resource at that path ("1Col6/red3"); a path that does not resolve shows an
  /// empty picture.
  void SwapTo(const std::string& resourcesTexture2DPath);
  /// Sizes the image to the picture scaled by min(box width ÷ picture width, box height ÷
  /// picture height). An empty picture leaves the size alone.
  void Fit(const std::shared_ptr<engine::Sprite>& sprite);

 private:
  engine::Image* image();
};
