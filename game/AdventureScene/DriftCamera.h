// The follow camera: glides after the dinosaur's focus point from behind and above, looks at
// it, and when scenery hides it tries other directions around it (upper and level ones) until
// one sees the dinosaur. A tree's crown in the way brings it nearer along the same line (so
// "forward" on the joystick stays the same). It never goes below the ground of the field.
#pragma once
#include <array>
#include <limits>

#include "core/Object.h"
#include "core/Ref.h"
#include "physics/Physics.h"

namespace AdventureScene {

class DriftCamera : public engine::Component {
 public:
  enum class PositionMode {
    Top, TopLeftForward, TopForward, TopRightForward, TopRight, TopRightBack, TopBack, TopLeftBack, TopLeft,
    LeftForward, Forward, RightForward, Right, RightBack, Back, LeftBack, Left,
    Bottom, BottomLeftForward, BottomForward, BottomRightForward, BottomRight, BottomRightBack, BottomBack,
    BottomLeftBack, BottomLeft,
  };
  static const std::array<engine::Vector3, 26> PositionModeVerties;
  /// Directions tried when the view is blocked: the upper and the level ones.
  static constexpr int kTriedDirections = 17;
  static constexpr int kObstacleHits = 50;
  /// The camera keeps at least this far above the ground under it.
  static constexpr float kAboveGround = 0.6f;
  /// A tree's crown in the way brings the camera in along its line to the dinosaur, this far in
  /// front of the leaves, but never nearer the dinosaur than kNearestForCrowns.
  static constexpr float kCrownMargin = 0.4f;
  static constexpr float kNearestForCrowns = 2.5f;

  struct RangeFloat {
    engine::Vector3 min{-3.4028235e38f};
    engine::Vector3 max{3.4028235e38f};
    RangeFloat() = default;
    RangeFloat(engine::Vector3 minValue, engine::Vector3 maxValue) : min(minValue), max(maxValue) {}
  };
  struct AdvancedOptions {
    bool updateCameraInFixedUpdate = false;
    bool updateCameraInUpdate = false;
    bool updateCameraInLateUpdate = true;
    bool isLookToTargetOnStart = false;
    bool isLookTargetRotation = false;
    RangeFloat positionRange;
    bool isLockEulerAngleX = false;
    float lockEulerValueX = 0;
    bool isLockEulerAngleY = false;
    float lockEulerValueY = 0;
    bool isLockEulerAngleZ = false;
    float lockEulerValueZ = 0;
    bool isCheckCrossObs = true;
    int obsLayerMask = engine::Physics::AllLayers;
  };

  float smoothing = 6.0f;
  engine::Ref<engine::Transform> targetTransform;
  engine::Vector3 originPositionNormalized{0.2f, 0.68f, -1.0f};
  float distance = 4.0f;
  AdvancedOptions advancedOptions;

  void UpdateCamera(bool isCheckCrossObs, bool isLearp);
  engine::Vector3 GetPositionTarget() const;
  void CheckCrossObsViewField(engine::Vector3& positionTarget);
  bool IsCrossObs(engine::Vector3 positionTarget);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void KeepAboveGround(engine::Vector3& p) const;
  void KeepCrownsOutOfView(engine::Vector3& p) const;
  std::array<engine::RaycastHit, kObstacleHits> m_hits;
};

}  // namespace AdventureScene
