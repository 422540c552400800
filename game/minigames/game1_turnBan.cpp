// Cakes from the caves and the turning plate.
#include "minigames/game1_turnBan.h"

#include <cmath>
#include <string>

#include "core/Random.h"
#include "core/Resource.h"
#include "core/Time.h"
#include "minigames/MiniGameUi.h"
#include "minigames/game1_cakeMove.h"
#include "minigames/litBtnChance.h"
#include "state/App.h"

int game1_turnBan::StepOf(int boardSize) {
  switch (boardSize) {
    case 2: return 120;
    case 3: return 90;
    case 4: return 72;
    default: return 180;
  }
}

float game1_turnBan::Yaw() const { return yaw_; }

void game1_turnBan::Start() {
  _menuObj = minigame::PauseMenu();
  if (litBtnChance* panel = minigame::ResultPanel()) winObj = panel->_winBan;
  initRotation = transform().localRotation;
  yaw_ = 0;
  delTime = kCakeInterval;
  App* app = App::instance();
  hitRo = turnRo = StepOf(app ? app->cakePlayNum : 1);
}

void game1_turnBan::SpawnCake(int kind, int cave) {
  App* app = App::instance();
  const int boardSize = app ? app->cakePlayNum : 1;
  engine::GameObject* cakeTemplate = engine::Resources::LoadTemplate("cake" + std::to_string(kind));
  engine::GameObject* caveObj = engine::Find("cave" + std::to_string(cave));
  if (!cakeTemplate || !caveObj) return;
  engine::GameObject* cake = engine::Instantiate(*cakeTemplate, transform().parent());
  cake->name = "mode" + std::to_string(kind);
  cake->transform.SetPosition(caveObj->transform.position());
  cake->SetActive(true);
  if (auto* move = cake->GetComponent<game1_cakeMove>()) {
    move->speed = kCakeSpeed;
    // The first board's two caves face each other along one axis.
    if (boardSize == 1) move->speed = cave == 1 ? -kCakeSpeed : kCakeSpeed;
  }
}

void game1_turnBan::Update() {
  if (_menuObj && _menuObj->activeInHierarchy()) return;
  App* app = App::instance();
  const int boardSize = app ? app->cakePlayNum : 1;

  const bool winShown = winObj && winObj->activeInHierarchy();
  if (delTime >= 0 && !winShown) {
    delTime -= engine::Time::deltaTime();
    if (delTime < 0) {
      // The kind and the cave are drawn apart: any cake may come down any lane.
      const int kind = engine::Random::Range(1, boardSize + 2);
      SpawnCake(kind, engine::Random::Range(1, boardSize + 2));
      delTime = kCakeInterval;
    }
  }

  if (minigame::PointerPressed()) isTurn = true;
  if (!isTurn) return;
  // Towards turnRo by at most 20 degrees; the plate turns one way only.
  float target = static_cast<float>(turnRo);
  float ahead = std::fmod(target - yaw_ + 720.0f, 360.0f);
  yaw_ += std::min(ahead, kTurnPerFrame);
  if (yaw_ > 359.0f && ahead <= kTurnPerFrame) yaw_ = 0;  // a full circle: back to the start
  if (yaw_ >= 360.0f) yaw_ -= 360.0f;
  transform().localRotation = initRotation * engine::EulerToQuat({0.0f, yaw_, 0.0f});
  if (turnRo >= 360) turnRo = 0;
  // Whole degrees, halves to the even neighbour.
  if (static_cast<int>(std::nearbyint(yaw_)) % 360 == turnRo) {
    isTurn = false;
    turnRo += hitRo;
  }
}
