// The ball game's level set-up and win.
#include "minigames/game3_play.h"

#include <string>

#include "audio/AudioClip.h"
#include "core/Fields.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/MiniGameUi.h"
#include "minigames/game3_Roll.h"
#include "render/Animator.h"
#include "render/Material.h"
#include "state/AlwayAudio.h"
#include "state/App.h"

// Picks the level, builds its maze, puts the ball on the start tile and watches for the win. Start
// has to create and place the maze before it counts tiles and looks up the start tile, since both
// depend on it. Update then compares the ball's _count with banCount, shows the star when all
// tiles are painted, and sets isEnd once the star has played, which game3_Roll reads to open the
// win panel.
int game3_play::LevelToPlay(int saved) {
  if (saved > kLevelCount) return engine::Random::Range(1, kLevelCount + 1);
  return saved < 1 ? 1 : saved;
}

void game3_play::Awake() {
  // What the automation scripts read of the level in play.
  engine::Ref<game3_play> self(this);
  engine::Fields::Register("game3_play.lvlNum", [self] { return self ? std::to_string(self->lvlNum) : std::string(); });
  engine::Fields::Register("game3_play.banCount", [self] { return self ? std::to_string(self->banCount) : std::string(); });
  engine::Fields::Register("game3_play.isEnd", [self] { return self ? std::string(self->isEnd ? "true" : "false") : std::string(); });
}

void game3_play::OnDestroy() {
  for (const char* name : {"game3_play.lvlNum", "game3_play.banCount", "game3_play.isEnd"}) engine::Fields::Unregister(name);
}

void game3_play::Start() {
  engine::Scene* own = gameObject().scene();
  if (own) engine::SceneManager::SetActiveScene(own);
  App* app = App::instance();
  lvlNum = LevelToPlay(app ? app->game3Level : 1);

  if (engine::GameObject* map = engine::Resources::LoadTemplate("Map/map" + std::to_string(lvlNum))) {
    engine::GameObject* level = engine::Instantiate(*map, nullptr);
    level->name = "map" + std::to_string(lvlNum);
    engine::Vector3 at = transform().position();
    // Level 38 keeps this object's height, while 39 and 40 go to -7; x and z stay as they are.
    if (lvlNum >= kFirstLowLevel) at.y = kLowHeight;
    level->transform.SetPosition(at);
    level->SetActive(true);
    _obj = level;
  }
  banCount = static_cast<int>(engine::FindGameObjectsWithTag("ban").size());
  if (own) own->skybox = engine::Resources::Load<engine::Material>("sky1");
  if (engine::GameObject* ball = engine::Find("ball")) {
    _ball = ball->GetComponent<game3_Roll>();
    // The ball starts on the maze's own start tile.
    if (_obj && _ball)
      if (engine::GameObject* start = _obj->FindChild("start")) _ball->PlaceAt(start->transform.position());
  }
  if (_xing) anim = _xing->GetComponent<engine::Animator>();
  boomSound = engine::Resources::Load<engine::AudioClip>("Sounds/boom");
}

void game3_play::Update() {
  // Without the banCount check, a level with no tiles would be won at once, as 0 >= 0. The call
  // repeats each frame until isEnd.
  if (_ball && banCount > 0 && _ball->_count >= banCount && !isEnd) minigame::ShowStar(_xing.get(), once, boomSound);
  if (minigame::StarPlayed(_xing.get(), anim.get(), kStarEnd)) isEnd = true;
}
