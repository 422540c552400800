// A picture on the user interface: a sprite (or a plain colour without one) stretched over the
// element's rectangle, nine-sliced by the sprite's borders, or partly filled (a bar or a clock
// hand sweep), optionally keeping the picture's proportions.
#pragma once
#include <memory>

#include "render/Sprite.h"
#include "ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  using ImageType = Type;
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where a fill starts, for each fill method (the value goes into fillOrigin).
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  std::shared_ptr<Sprite> sprite;
  /// Shown instead of `sprite` while set (a temporary look).
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// One of the Origin enums above, as an int.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// 0 … 1: the part shown by a Filled image.
  float fillAmount = 1.0f;
  /// Draw the middle of a sliced image.
  bool fillCenter = true;
  /// Fit the picture inside the rectangle with its own proportions (Simple and Filled).
  bool preserveAspect = false;

  /// The sprite drawn now: the override if set, else `sprite` (may be null).
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  /// Sizes the rectangle to the sprite's pixels (scaled by its pixels per unit).
  void SetNativeSize();

  void Populate(ui::UiMeshWriter& out, const Rect& rect) const override;

 private:
  void PopulateSliced(ui::UiMeshWriter& out, const Rect& rect, const Sprite& s) const;
  void PopulateFilled(ui::UiMeshWriter& out, const Rect& rect, Vector4 uv) const;
  void PopulateRadial(ui::UiMeshWriter& out, const Rect& rect, Vector4 uv, float amount) const;
};

}  // namespace engine
