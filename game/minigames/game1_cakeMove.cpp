// How a cake moves and what it meets.
#include "minigames/game1_cakeMove.h"

#include <glm/geometric.hpp>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "minigames/MiniGameUi.h"
#include "minigames/game1_play.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "state/App.h"

namespace {

// The kind written in a name from `index` on ("boo2" from 3, "dong2" from 4); "" if too short.
std::string KindIn(const std::string& name, size_t index) { return name.size() > index ? name.substr(index) : ""; }

}  // namespace

std::string game1_cakeMove::Kind() const { return KindIn(gameObject().name, 4); }

game1_play* game1_cakeMove::Game() const { return game_.get(); }

void game1_cakeMove::Start() {
  App* app = App::instance();
  _lvl = app ? app->cakePlayNum : 1;
  menu_ = minigame::PauseMenu();
  if (engine::GameObject* box = engine::Find("playBox")) {
    game_ = box->GetComponent<game1_play>();
    if (game_) endObj = game_->endObj;
  }
  if (_lvl < 2) return;  // the first board's caves are told apart by the speed's sign
  const int caves = _lvl + 1;
  for (int c = 1; c <= caves; ++c) {
    engine::GameObject* cave = engine::Find("cave" + std::to_string(c));
    if (cave && glm::length(cave->transform.position() - transform().position()) < kCaveRadius) {
      plantNum = c;
      break;
    }
  }
}

void game1_cakeMove::Update() {
  if (endObj && endObj->activeInHierarchy()) return;
  // Nor while the pause menu covers the game: a child must not lose lives it cannot see.
  if (menu_ && menu_->activeInHierarchy()) return;
  const float dt = engine::Time::deltaTime();
  const float s = static_cast<float>(speed);
  if (isWrong) transform().Translate(engine::Vector3(static_cast<float>(-RockNum), kRise, 0.0f) * dt);

  // Which way a cake travels, by board and cave: along its own axes, or straight at the plate.
  enum class Way { Forward, Backward, Left, Right, Approach };
  Way way = Way::Forward;
  switch (_lvl) {
    case 2:
      way = plantNum == 2 ? Way::Forward : Way::Approach;
      break;
    case 3:
      way = plantNum == 1 ? Way::Left : plantNum == 3 ? Way::Right : plantNum == 4 ? Way::Backward : Way::Forward;
      break;
    case 4:
      way = plantNum == 2 ? Way::Forward : Way::Approach;
      break;
    default:
      break;
  }
  switch (way) {
    case Way::Forward: transform().Translate(engine::Vector3(0, 0, s * dt)); break;
    case Way::Backward: transform().Translate(engine::Vector3(0, 0, -s * dt)); break;
    case Way::Left: transform().Translate(engine::Vector3(-s * dt, 0, 0)); break;
    case Way::Right: transform().Translate(engine::Vector3(s * dt, 0, 0)); break;
    case Way::Approach:
      // Slows as it nears the plate: the step is a share of the distance left.
      if (engine::GameObject* plate = engine::Find("ban")) {
        const engine::Vector3 off = plate->transform.position() - transform().position();
        transform().Translate(engine::Vector3(off.x * s / 3.0f, 0.0f, off.z * s / 3.0f) * dt);
      }
      break;
  }
  if (transform().position().y <= kLowest) engine::Destroy(&gameObject());
}

void game1_cakeMove::OnTriggerEnter(engine::Collider& other) {
  const std::string& name = other.gameObject().name;
  if (name.find("boo") == std::string::npos) return;
  // A cake already knocked away passes over the other openings without costing more lives.
  if (isWrong) return;
  if (Kind() == KindIn(name, 3)) {
    speed = 0;  // it stops over its own opening and drops in
    return;
  }
  isWrong = true;
  RockNum = engine::Random::Range(0, 2) == 0 ? kRock : -kRock;
  engine::Log::Info("丢分");
  if (game1_play* game = Game()) game->LoseLife();
}

void game1_cakeMove::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& name = collision.gameObject->name;
  if (name.find("dong") == std::string::npos || Kind() != KindIn(name, 4)) return;
  engine::Log::Info("得分");
  if (game1_play* game = Game()) game->Score();
  engine::Destroy(&gameObject());
}
