// A picture for the user interface: a texture and the rectangle of it to show.
// Resources::Load<Sprite>("En/claim") reads <res>/En/claim.png; a path that does not resolve
// gives an empty sprite (isEmpty, the 1 × 1 white texture) and one warning.
#pragma once
#include <memory>

#include "core/Math.h"
#include "core/Resource.h"
#include "render/Texture.h"

namespace engine {

class Sprite : public Resource {
 public:
  std::shared_ptr<Texture> texture;
  /// Pixels in the texture, from its bottom-left corner.
  Rect rect;
  /// Nine-slice borders in pixels: left, bottom, right, top (all 0 = not sliced).
  Vector4 border{0.0f};
  /// Pivot as a fraction of the rect (0.5, 0.5 = centre).
  Vector2 pivot{0.5f};
  float pixelsPerUnit = 100;

  /// A sprite showing the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  /// A sprite showing part of a texture (rect in pixels from the bottom-left).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = Vector2(0.5f),
                                        float pixelsPerUnit = 100);
  /// The empty stand-in (white 1 × 1, isEmpty).
  static std::shared_ptr<Sprite> CreateEmpty();

  /// Texture coordinates of the rect: (u0, v0, u1, v1), (0, 0) = bottom-left of the texture.
  Vector4 uvRect() const;
  /// Size of the rect in pixels.
  Vector2 size() const { return Vector2(rect.width, rect.height); }
};

}  // namespace engine
