// One entry of the hub carousel: a dinosaur model that grows and comes forward as it nears the
// focus line, carries its button overlay (faded in within the middle zone), and puts its own sky
// over the whole scene while it is in the middle.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Material;
}  // namespace engine
class CameraMatchRect;
class SliderBox;

class SliderBoxIcon : public engine::Component {
 public:
  /// Half-height of the middle zone around the focus line, world units.
  static constexpr float kMiddleZone = 7.0f;
  /// Rendering layer of an entry in the middle zone (0 outside it).
  static constexpr int kMiddleLayer = 8;

  // ---- set in the scene ----
  /// Carousel id 0 … 4 = dinosaur 1 … 5.
  int m_id = 0;
  /// The canvas that holds the button overlay.
  engine::Ref<engine::Canvas> m_canvas;
  /// Its min and max markers give the hub's design width.
  engine::Ref<CameraMatchRect> m_cameraMatchRect;
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<SliderBox> m_sliderBox;
  /// Lowest and highest point of the model (the recycling tests them against the screen edges).
  engine::Ref<engine::Transform> m_minPoint;
  engine::Ref<engine::Transform> m_maxPoint;
  /// Scale far from the focus line, and on it.
  float m_referenceMinScaleValue = 1.0f;
  float m_referenceMaxScaleValue = 1.3f;
  /// Distance from the focus line at which the far scale and depth are reached.
  float m_maxDistanceOnScale = 20;
  /// Depth (z) at or beyond that distance.
  float m_maxPositionZOnScale = 100;
  /// The button overlay (LockIconGroup and a CanvasGroup).
  engine::Ref<engine::GameObject> m_lockIconGroup;
  /// The sky shown while this entry is in the middle.
  std::shared_ptr<engine::Material> m_materialSkybox;

  /// Within the middle zone (7 units of the focus line), as of the last update.
  bool inMiddle() const { return m_inMiddle; }
  /// World y.
  float y() const;
  int id() const { return m_id; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PlaceOverlay();

  bool m_inMiddle = false;
  engine::Ref<engine::CanvasGroup> m_canvasGroup;
};
