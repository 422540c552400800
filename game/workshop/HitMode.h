// On a loose part: once the part has been released it tests every frame whether it lies on its
// slot "mc" + n, and fits it when it does: the slot turns solid in the part's colour, the counter
// advances and is saved, the player gets 2 stars, and the level's reward follows. A released
// part that touches a "prop" obstacle goes back to where its drag began.
#pragma once
#include <memory>

#include "core/Object.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

class HitMode : public engine::Component {
 public:
  /// How far from its slot a part may be dropped and still fit, world units across and up the
  /// view (inclusive).
  static constexpr float kFitDistance = 0.5f;
  /// Stars a fitted part earns.
  static constexpr int kStarsPerPart = 2;

  enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

  /// The slot after the fit.
  engine::Ref<engine::GameObject> mode;
  std::shared_ptr<engine::AudioClip> hitSound;
  /// Released and may be tested.
  bool isAllow = false;
  int modeColorNum = 0;

  /// Opaque: blend one/zero, depth writes on, the alpha keywords off, the shader's own queue.
  /// The other modes change nothing.
  static void SetMaterialRenderingMode(engine::Material& material, RenderingMode renderingMode);

  /// True when the part lies on the slot: within kFitDistance along the main camera's right and
  /// up axes (world x and y for a camera looking along +z). Depth does not matter.
  static bool OnSlot(engine::Vector3 part, engine::Vector3 slot);

  void Start() override;
  void Update() override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Fit(int n, engine::GameObject& slot);
  void BounceOffProp();
};
