// The endless back-and-forth scale of a breathing button.
#include "workshop/btnBreathe.h"

#include "core/Tween.h"

void btnBreathe::Start() {
  const engine::Vector3 scale = transform().localScale;
  engine::ScaleTween::To(gameObject(), scale + engine::Vector3(kGrowth), kSeconds)
      ->SetLoops(engine::ScaleTween::kForever, engine::LoopType::Yoyo)
      .Play();
}
