// Draws the particles of the ParticleSystem on the same object as part of the user interface:
// one quad of the sprite per particle, all in one draw command (one texture), sized by the
// particle, turned by its rotation, tinted by its colour and faded out at the end of its life.
// Place it on an object with a RectTransform under a canvas.
#pragma once
#include <memory>

#include "render/Sprite.h"
#include "ui/Graphic.h"

namespace engine {

class UiParticleRenderer : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;

  void Populate(ui::UiMeshWriter& out, const Rect& rect) const override;
};

}  // namespace engine
