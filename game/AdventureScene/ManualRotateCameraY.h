// Drag to turn: a horizontal drag (a finger that did not start on the interface, or the mouse)
// turns the camera around the dinosaur's focus point, and the dinosaur with it, so the drag
// also steers.
#pragma once
#include "core/Event.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Camera;
}

namespace AdventureScene {

class DriftCamera;

class ManualRotateCameraY : public engine::Component {
 public:
  enum class ActiveArea { FullScreen = 0, RightScreen = 1, LeftScreen = 2 };
  struct AdvancedOptions {
    engine::Ref<engine::Transform> targetTransformFollowRotation;
    bool isApplyToDriftCamera = true;
    ActiveArea activeArea = ActiveArea::FullScreen;
  };
  /// Degrees per pixel of finger movement, and per unit of "Mouse X".
  static constexpr float kTouchDegreesPerPixel = 0.5f;
  static constexpr float kMouseDegreesPerUnit = 10.0f;

  engine::Ref<engine::Transform> targetTransform;
  AdvancedOptions advancedOptions;
  engine::Event<float> onPreRotateEvent;
  engine::Event<float> onRotateEvent;

  void Rotate(float h);
  static bool GetPositionOnActiveArea(engine::Vector2 position, ActiveArea activeArea);

  void Start() override;
  void Update() override;

 private:
  void TouchHandler();
  void MouseHandler();

  engine::Ref<engine::Camera> m_camera;
  engine::Ref<DriftCamera> m_driftCamera;
  bool m_isRotateBegin = false;
  bool m_isMouseOverUIOnBegan = false;
  int m_touchFingerId = -1;
};

}  // namespace AdventureScene
