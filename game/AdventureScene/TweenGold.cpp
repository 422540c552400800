// A collected coin's flying icon.
#include "AdventureScene/TweenGold.h"

#include "AdventureScene/MainAdventure.h"
#include "audio/AudioClip.h"
#include "core/Resource.h"
#include "core/Time.h"
#include "state/AlwayAudio.h"
#include "ui/RectTransform.h"

namespace AdventureScene {

namespace {
// Flies a collected coin's icon to the gold counter and pays out on arrival. Showing the icon
// resets its state, the first Update measures the distance, and later ones move and scale it by
// that distance. Without a target it goes at once, paying nothing.
constexpr float kArrivedDistance = 0.01f;
}

void TweenGold::Awake() {
  m_rectTransform = GetComponent<engine::RectTransform>();
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/gold");
}

void TweenGold::OnEnable() {
  m_arrived = false;
  m_measured = false;
  m_distance = 0;
}

void TweenGold::Update() {
  if (m_arrived) return;
  if (!m_targetRectTransform) {
    Go();
    return;
  }
  // The way to go is measured on the first frame shown, once the coin has put the icon in place.
  if (!m_measured) {
    m_measured = true;
    m_distance = glm::length(m_targetRectTransform->transform().position() - transform().position());
  }
  const engine::Vector3 target = m_targetRectTransform->transform().position();
  engine::Vector3 p = transform().position();
  const engine::Vector3 to = target - p;
  const float left = glm::length(to);
  // The whole distance per second: at distance 300 and a frame of 0.02 s, a step is 6.
  const float step = m_distance * engine::Time::deltaTime();
  // Landing exactly on the target prevents overshoot, and also a division by zero when nothing is
  // left.
  p = left <= step ? target : p + to / left * step;
  transform().SetPosition(p);
  const float d = glm::length(target - p);
  const float grown = m_distance > 0 ? 1.0f - d / m_distance : 1.0f;
  transform().localScale = engine::Vector3(grown);
  if (d < kArrivedDistance) OnTweenComplete();
}

void TweenGold::OnTweenComplete() {
  if (m_arrived) return;
  // Set before the payout, so a coin cannot be paid twice in one flight.
  m_arrived = true;
  if (MainAdventure* main = MainAdventure::instance()) main->SetGoldCount(main->goldCount() + kGoldPerCoin, false);
  PlayEffect(clip);
  Go();
}

void TweenGold::Go() {
  if (m_pooled)
    gameObject().SetActive(false);
  else
    engine::Destroy(&gameObject());
}

}  // namespace AdventureScene
