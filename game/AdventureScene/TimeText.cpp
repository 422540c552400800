// The end-of-play countdown.
#include "AdventureScene/TimeText.h"

#include <string>

#include "AdventureScene/MainAdventure.h"
#include "core/Log.h"
#include "ui/Text.h"

namespace AdventureScene {

// Showing the object rearms the countdown, and the next Update sets it up once: number, language,
// caption and coroutine. The coroutine calls OnTimer each second until the count reaches zero.
// OnTimer then hides the object and raises the end event.
void TimeText::OnEnable() { m_isInited = false; }

void TimeText::Update() {
  if (m_isInited) return;
  // Once, on the first frame after being shown: the controller sets isTimeEndGameOver right
  // after showing the countdown.
  m_isInited = true;
  m_totalSeconds = kSeconds;
  if (secondsText) secondsText->text = std::to_string(m_totalSeconds);
  // A countdown left from an earlier showing would otherwise lower the same counter twice a
  // second.
  if (m_timer) StopCoroutine(m_timer);
  m_timer = StartCoroutine(Countdown());
  MainAdventure* main = mainAdventure ? mainAdventure.get() : MainAdventure::instance();
  if (main && main->language() == MainAdventure::Language::EN) {
    if (timeUpText) timeUpText->text = "Time is Up";
    if (gameOverText) gameOverText->text = "Game Over";
  }
  if (timeUpText) timeUpText->gameObject().SetActive(isTimeEndGameOver);
  if (gameOverText) gameOverText->gameObject().SetActive(!isTimeEndGameOver);
}

engine::Routine TimeText::Countdown() {
  while (m_totalSeconds > 0) {
    co_await engine::WaitForSeconds{1.0f};
    OnTimer();
  }
}

void TimeText::OnTimer() {
  m_totalSeconds -= 1;
  if (secondsText) secondsText->text = std::to_string(m_totalSeconds);
  if (m_totalSeconds > 0) return;
  m_timer = 0;
  // Hidden before the event is raised, so a listener that shows the countdown again is not undone.
  gameObject().SetActive(false);
  onTimeEndEvent.Invoke(*this);
  engine::Log::Info("时间到");
}

}  // namespace AdventureScene
