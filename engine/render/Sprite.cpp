// Sprites: whole-texture and sub-rectangle pictures.
#include "render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  if (!texture) return CreateEmpty();
  // The size is read before the texture is moved into the call below.
  Rect r{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  return Create(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  if (!texture) return CreateEmpty();
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

// Every empty sprite is its own object, but all share the one White() texture, so its pixels must
// not be changed through any of them.
std::shared_ptr<Sprite> Sprite::CreateEmpty() {
  auto s = std::make_shared<Sprite>();
  s->texture = Texture::White();
  s->rect = Rect{0, 0, 1, 1};
  s->isEmpty = true;
  return s;
}

// A 200 × 100 texture with rect (50, 20, 100, 40) gives (0.25, 0.2, 0.75, 0.6). A rect reaching
// past the texture is not clamped.
Vector4 Sprite::uvRect() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return Vector4(0, 0, 1, 1);
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return Vector4(rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h);
}

}  // namespace engine
