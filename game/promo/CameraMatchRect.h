// Points and zooms a camera so that the rectangle between two scene objects (its lower-left and
// upper-right corners) fills the screen, matching its width or its height by the screen's shape.
// Fits when it starts and, with isUpdate, again after every frame's updates.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Camera;
}

class CameraMatchRect : public engine::Component {
 public:
  enum class FitMode { Auto = 0, Width = 1, Height = 2 };

  /// Lower-left corner of the rectangle to show.
  engine::Ref<engine::Transform> min;
  /// Upper-right corner.
  engine::Ref<engine::Transform> max;
  engine::Ref<engine::Camera> viewCamera;
  /// Fit again every frame.
  bool isUpdate = false;
  /// Auto picks Height on a screen wider than the rectangle, Width on a narrower one.
  FitMode fitMode = FitMode::Auto;

  void Start() override;
  void LateUpdate() override;
  void Fit();

 private:
  bool warned_ = false;
};
