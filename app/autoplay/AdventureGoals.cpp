// The adventure: the dinosaur is steered over the field with the arrow keys and now and then the
// on-screen joystick, towards the coins lying about and the nearest thing to smash or enemy to
// fight, and strikes when it is there, and when the time is up the bot takes its gold
// (doubled through a video now and then) and goes back where it came from.
#include <cmath>
#include <cstdio>
#include <vector>

#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/EnemyDinosaur.h"
#include "AdventureScene/Gold.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/TerrainObject.h"
#include "ScriptQueries.h"
#include "core/Scene.h"
#include "autoplay/Bot.h"
#include "state/App.h"

namespace app::autoplay {
namespace {

float Flat(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// What the dinosaur is going for in this play, and the targets it gave up on.
struct Chase {
  int scene = -1;
  engine::Vector3 target{1e9f};
  int decisions = 0;
  std::vector<engine::Vector3> given;
};
Chase g_chase;

// The on-screen joystick: a finger pushed from its middle by (dx, dy) of its reach for a while.
void Stick(Bot& bot, float dx, float dy, double seconds) {
  const auto stick = ScreenPositionOf("slidingArea");
  if (!stick) return;
  char line[128];
  std::snprintf(line, sizeof line, "finger 1 down %.0f %.0f", stick->x, stick->y);
  bot.Do(line);
  bot.Frames(2);
  std::snprintf(line, sizeof line, "finger 1 move %.0f %.0f", stick->x + 90.0f * dx, stick->y + 90.0f * dy);
  bot.Do(line);
  bot.Wait(seconds);
  std::snprintf(line, sizeof line, "finger 1 up %.0f %.0f", stick->x + 90.0f * dx, stick->y + 90.0f * dy);
  bot.Do(line);
  bot.Do("touch off");
  bot.Frames(2);
}

// Nothing to go for (or a target out of reach): run, turn, strike.
void Wander(Bot& bot) {
  if (bot.Chance(25)) {
    Stick(bot, bot.Chance(50) ? 1.0f : -1.0f, 1.0f, 0.8);
    return;
  }
  bot.Do("hold Up");
  bot.Wait(0.6 + 0.1 * bot.Pick(8));
  bot.Do("release Up");
  bot.Do(bot.Chance(50) ? "hold Left" : "hold Right");
  bot.Wait(0.1 + 0.05 * bot.Pick(6));
  bot.Do("release Left");
  bot.Do("release Right");
  bot.Do("hold J");
  bot.Wait(0.4);
  bot.Do("release J");
}

}  // namespace

bool AdventureStep(Bot& bot) {
  bot.Shoot("adventure");
  if (Shown("PanelTimeEnd")) {
    bot.Shoot("adventure_time_end");
    bot.Tap("noThanks", 2);
    return true;
  }
  if (Shown("PanelGameOver")) {
    bot.Shoot("adventure_game_over");
    int& step = bot.note("adventureEnd");
    if (step == 0) {
      ++bot.tally().adventures;
      bot.Milestone("the adventure is over");
    }
    if (step == 0 && bot.Chance(50)) {
      step = 1;
      bot.WatchAdFor("yesBtn", 1.5);
    } else {
      step = 0;
      bot.Tap("noBtn", 3);
    }
    return true;
  }
  bot.note("adventureEnd") = 0;
  AdventureScene::MainAdventure* main = AdventureScene::MainAdventure::instance();
  AdventureScene::Dinosaur* me = main ? main->currentDinosaur() : nullptr;
  if (!main || !me || !main->isGameing()) {
    bot.Frames(6);
    return true;
  }
  const engine::Vector3 at = me->transform().position();
  // What to go for: a coin lying about, else the nearest thing to smash or enemy to fight.
  engine::Vector3 goal{};
  float best = 1e9f;
  bool strike = false;
  const auto consider = [&](engine::Vector3 p, bool toStrike, float bias) {
    for (const engine::Vector3& g : g_chase.given)
      if (Flat(g - p) < 0.5f) return;
    const float d = Flat(p - at) + bias;
    if (d < best) {
      best = d;
      goal = p;
      strike = toStrike;
    }
  };
  for (AdventureScene::Gold* coin : engine::FindObjectsOfType<AdventureScene::Gold>()) consider(coin->transform().position(), false, -4.0f);
  for (AdventureScene::BreakableObject* b : engine::FindObjectsOfType<AdventureScene::BreakableObject>())
    if (!b->isBreaked() && !b->isExplosioned()) consider(b->transform().position(), true, 0.0f);
  if (AdventureScene::TerrainObject* terrain = main->terrainObject())
    for (const auto& enemy : terrain->enemyDinosaurs())
      if (enemy && enemy->gameObject().activeInHierarchy()) consider(enemy->transform().position(), true, 3.0f);
  if (best > 1e8f) {
    Wander(bot);
    return true;
  }
  // A target it has gone for too long (behind something, out of reach) is left alone.
  const int scene = engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->handle() : -1;
  if (g_chase.scene != scene) {
    g_chase = Chase{};
    g_chase.scene = scene;
  }
  if (Flat(goal - g_chase.target) > 0.5f) {
    g_chase.target = goal;
    g_chase.decisions = 0;
  } else if (++g_chase.decisions > 150) {
    g_chase.given.push_back(goal);
    g_chase.decisions = 0;
  }
  const engine::Vector3 fwd = me->transform().forward();
  const float heading = glm::degrees(std::atan2(fwd.x, fwd.z));
  const engine::Vector3 to = goal - at;
  const float turn = std::fmod(glm::degrees(std::atan2(to.x, to.z)) - heading + 540.0f, 360.0f) - 180.0f;
  const float distance = Flat(to);
  if (strike && distance < 4.0f && std::fabs(turn) < 40.0f) {
    bot.Do("hold J");
    bot.Wait(0.3);
    bot.Do("release J");
    bot.Frames(6);
    return true;
  }
  if (std::fabs(turn) > 25.0f) {
    const char* key = turn > 0 ? "Right" : "Left";
    bot.Do(std::string("hold ") + key);
    bot.Do("hold Up");
    bot.Wait(0.15);
    bot.Do(std::string("release ") + key);
    bot.Do("release Up");
    return true;
  }
  if (bot.Chance(10)) {
    Stick(bot, 0.0f, 1.0f, 0.5);
    return true;
  }
  bot.Do("hold Up");
  bot.Wait(distance > 8.0f ? 0.4 : 0.15);
  bot.Do("release Up");
  return true;
}

}  // namespace app::autoplay
