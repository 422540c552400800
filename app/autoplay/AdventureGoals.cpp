// The adventure: the dinosaur is steered over the field with the arrow keys and now and then the
// on-screen joystick, attacks what it meets, and when the time is up the bot takes its gold
// (doubled through a video now and then) and goes back where it came from.
#include <cstdio>

#include "ScriptQueries.h"
#include "autoplay/Bot.h"
#include "state/App.h"

namespace app::autoplay {

bool AdventureStep(Bot& bot) {
  bot.Shoot("adventure");
  if (Shown("PanelTimeEnd")) {
    bot.Shoot("adventure_time_end");
    bot.Tap("noThanks");
    bot.Wait(2);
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
      bot.WatchAdFor("yesBtn");
      bot.Wait(1.5);
    } else {
      step = 0;
      bot.Tap("noBtn");
      bot.Wait(3);
    }
    return true;
  }
  bot.note("adventureEnd") = 0;
  // A stretch of play: run, turn, strike.
  static const char* kTurns[] = {"Left", "Right"};
  if (bot.Chance(25)) {
    // The joystick: a finger pushed from its middle towards one side for a moment.
    if (auto stick = ScreenPositionOf("slidingArea")) {
      char line[128];
      const float dx = bot.Chance(50) ? 90.0f : -90.0f;
      std::snprintf(line, sizeof line, "finger 1 down %.0f %.0f", stick->x, stick->y);
      bot.Do(line);
      bot.Do("frames 2");
      std::snprintf(line, sizeof line, "finger 1 move %.0f %.0f", stick->x + dx, stick->y + 90.0f);
      bot.Do(line);
      bot.Wait(0.8);
      std::snprintf(line, sizeof line, "finger 1 up %.0f %.0f", stick->x + dx, stick->y + 90.0f);
      bot.Do(line);
      bot.Do("touch off");
      bot.Do("frames 2");
      return true;
    }
  }
  bot.Do("hold Up");
  bot.Wait(0.6 + 0.1 * bot.Pick(8));
  bot.Do("release Up");
  bot.Do(std::string("hold ") + kTurns[bot.Pick(2)]);
  bot.Wait(0.1 + 0.05 * bot.Pick(6));
  bot.Do("release Left");
  bot.Do("release Right");
  bot.Do("hold J");
  bot.Wait(0.4);
  bot.Do("release J");
  return true;
}

}  // namespace app::autoplay
