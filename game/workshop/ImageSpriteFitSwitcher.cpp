// Picture swapping and fitting.
#include "workshop/ImageSpriteFitSwitcher.h"

#include <algorithm>

#include "core/Resource.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

// Leads the three SwapTo forms into one: a path loads a sprite, a texture is wrapped in one, and
// the sprite form sets the override picture and then calls Fit. Without an image they do nothing.
engine::Image* ImageSpriteFitSwitcher::image() {
  if (_image) return _image.get();
  return GetComponent<engine::Image>();
}

void ImageSpriteFitSwitcher::SwapTo(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* img = image();
  if (!img) return;
  img->overrideSprite = sprite;
  Fit(sprite);
}

void ImageSpriteFitSwitcher::SwapTo(const std::shared_ptr<engine::Texture>& texture) {
  // A null texture goes on as a null sprite, so the override is cleared and Fit keeps the old
  // size.
  if (!texture) return SwapTo(std::shared_ptr<engine::Sprite>());
  SwapTo(engine::Sprite::Create(texture));
}

void ImageSpriteFitSwitcher::SwapTo(const std::string& resourcesTexture2DPath) {
  SwapTo(engine::Resources::Load<engine::Sprite>(resourcesTexture2DPath));
}

void ImageSpriteFitSwitcher::Fit(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* img = image();
  if (!img || !sprite || sprite->isEmpty) return;
  const engine::Vector2 size = sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  // A 400 x 100 picture in a 200 x 200 box gives min(0.5, 2) = 0.5, so 200 x 50. Smaller pictures
  // are enlarged.
  const float s = std::min(_fitSize.x / size.x, _fitSize.y / size.y);
  if (auto* rect = img->GetComponent<engine::RectTransform>()) rect->sizeDelta = size * s;
}
