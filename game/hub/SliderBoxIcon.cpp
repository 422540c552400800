// Scale, depth, overlay placement, fading and sky of a carousel entry.
#include "hub/SliderBoxIcon.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "core/Screen.h"
#include "hub/SliderBox.h"
#include "promo/CameraMatchRect.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

float SliderBoxIcon::y() const { return transform().position().y; }

void SliderBoxIcon::Awake() {
  if (m_lockIconGroup) m_canvasGroup = m_lockIconGroup->GetComponent<engine::CanvasGroup>();
}

void SliderBoxIcon::Start() { gameObject().SetLayerRecursively(kMiddleLayer); }

void SliderBoxIcon::Update() {
  if (!m_sliderBox) return;
  const float focusY = m_sliderBox->FocusPoint().y;

  // 1. Distance from the focus line, and how near it is (1 on the line, 0 far away).
  const float d = std::min(std::fabs(y() - focusY), m_maxDistanceOnScale);
  const float factor = 1.0f - d / m_maxDistanceOnScale;

  // 2. Scale and depth. On a screen narrower than the design width everything shrinks with it.
  float fit = 1.0f;
  if (m_cameraMatchRect && m_cameraMatchRect->min && m_cameraMatchRect->max) {
    const float designWidth = m_cameraMatchRect->max->position().x - m_cameraMatchRect->min->position().x;
    const float screenWidth = m_sliderBox->ScreenToWorldAtDepth({static_cast<float>(engine::Screen::width()), 0.0f}).x -
                              m_sliderBox->ScreenToWorldAtDepth({0.0f, 0.0f}).x;
    if (designWidth > 0) fit = std::min(screenWidth / designWidth, 1.0f);
  }
  const float scale = fit * (m_referenceMinScaleValue + (m_referenceMaxScaleValue - m_referenceMinScaleValue) * factor);
  transform().localScale = engine::Vector3(scale);
  engine::Vector3 p = transform().localPosition;
  p.z = (1.0f - factor) * m_maxPositionZOnScale;
  transform().localPosition = p;

  // 3. The overlay follows the model on the screen.
  PlaceOverlay();

  // 4. The middle zone.
  if (d <= kMiddleZone) {
    m_inMiddle = true;
    engine::Scene* scene = gameObject().scene();
    if (scene && scene->skybox != m_materialSkybox) {
      scene->skybox = m_materialSkybox;
      gameObject().SetLayerRecursively(kMiddleLayer);
    }
    if (m_canvasGroup) m_canvasGroup->alpha = 1.0f - d / kMiddleZone;
  } else {
    if (m_canvasGroup) m_canvasGroup->alpha = 0.0f;
    m_inMiddle = false;
    gameObject().SetLayerRecursively(0);
  }
}

void SliderBoxIcon::PlaceOverlay() {
  if (!m_lockIconGroup || !m_camera || !m_canvas) return;
  auto* rect = m_lockIconGroup->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float s = m_canvas->scaleFactor();
  if (!(s > 0)) return;
  const engine::Vector3 screenPoint = m_camera->WorldToScreenPoint(transform().position());
  const engine::Vector2 size = rect->size();
  const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // Lower-left corner that puts the overlay's centre on the entry, and where it is now.
  const engine::Vector2 target = engine::Vector2(screenPoint.x, screenPoint.y) / s - size * 0.5f;
  const engine::Vector2 current = screen / s * rect->anchorMin + rect->offsetMin();
  const engine::Vector2 shift = target - current;
  const engine::Vector2 offsetMax = rect->offsetMax();
  rect->SetOffsetMin(rect->offsetMin() + shift);
  rect->SetOffsetMax(offsetMax + shift);
}
