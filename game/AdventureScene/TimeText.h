// The three-second countdown when play ends: 3, 2, 1 under "Time is Up" or "Game Over", then
// the end event (the controller opens the game-over panel).
#pragma once
#include "core/Event.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Text;
}

namespace AdventureScene {

class MainAdventure;

class TimeText : public engine::Component {
 public:
  static constexpr int kSeconds = 3;

  engine::Event<TimeText&> onTimeEndEvent;
  engine::Ref<engine::Text> secondsText;
  engine::Ref<engine::Text> timeUpText;
  engine::Ref<engine::Text> gameOverText;
  engine::Ref<MainAdventure> mainAdventure;
  /// True: the time ran out; false: the dinosaur was defeated.
  bool isTimeEndGameOver = true;

  int secondsLeft() const { return m_totalSeconds; }

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Countdown();
  void OnTimer();

  int m_totalSeconds = 0;
  bool m_isInited = false;
  engine::RoutineId m_timer = 0;
};

}  // namespace AdventureScene
