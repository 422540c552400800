// The on-screen joystick: a finger (or the mouse) that goes down inside the touchable area holds
// the stick; the knob follows it up to the base's rim and the value is the knob's offset over
// the radius (x right, y forward, length at most 1). Released, the knob eases back, the value
// shrinking to 40 % each frame. Where there is no touch screen (in Automatic mode) the stick is
// hidden and the keyboard's "Horizontal" and "Vertical" axes give the value.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class AudioSource;
}  // namespace engine

namespace AdventureScene {

class DirectionInput : public engine::Component {
 public:
  enum class Mode { Handle = 0, Automatic = 1 };
  /// Each frame after release the knob moves this share of the way home.
  static constexpr float kReturnFactor = 0.6f;

  float m_disableAlpha = 0.5f;
  float m_enableAlpha = 1.0f;
  engine::Ref<engine::RectTransform> m_touchableArea;
  engine::Ref<engine::RectTransform> m_slidingArea;
  engine::Ref<engine::RectTransform> m_handle;
  Mode m_mode = Mode::Automatic;
  engine::Ref<engine::GameObject> audioSource;

  engine::Vector2 directionSize() const { return m_directionSize; }
  engine::Vector2 directionNormalized() const;
  bool isHeld() const { return m_inTouchableAreaTouchDown; }
  bool usesOnScreenStick() const { return m_enableHandle; }
  float radius() const { return m_slidingRadiusOnStart; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadPointer();
  void BeginHold(engine::Vector2 p);
  void MoveTo(engine::Vector2 p);
  void EndHold();
  void MoveKnob(engine::Vector2 p);
  bool InTouchableArea(engine::Vector2 p) const;
  engine::Vector2 BasePosition() const;

  engine::Vector2 m_directionSize{0.0f};
  float m_slidingRadiusOnStart = 1.0f;
  bool m_enableHandle = false;
  int m_fingerIdRecord = -1;
  bool m_inTouchableAreaTouchDown = false;
  engine::Ref<engine::CanvasGroup> m_canvasGroupSlidingArea;
  engine::Ref<engine::Canvas> m_canvas;
  float m_screenScaleFactorOnStart = 1.0f;
};

}  // namespace AdventureScene
