// The hub: the mystery box, the carousel turned to the dinosaur the course wants next, buying it
// when it is locked and gold allows, going into its workshop; the way to the mini-games when
// gold runs short; the adventure from the hub.
#include <algorithm>
#include <cstdio>

#include "autoplay/Bot.h"
#include "core/Screen.h"
#include "hub/ChoiceGame.h"
#include "hub/SliderBox.h"
#include "state/App.h"

namespace app::autoplay {
namespace {

// Drags the carousel one entry on (upwards), then lets it settle.
void TurnCarousel(Bot& bot) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  bot.DragPoints(w * 0.5f, h * 0.30f, w * 0.5f, h * 0.62f, 8, 2.5);
}

}  // namespace

// The mini-game chooser of the hub or a workshop ("lit1" the ball game, "lit2" the cake game).
void ChooseMiniGame(Bot& bot) {
  App* a = Record();
  bot.Shoot("minigames");
  const bool needGold = a && bot.goldNeeded > a->GoldStore;
  const bool cakeOpen = a && (a->game3Lock == 1 || a->StarStore >= 20);
  const bool maze = bot.WantsMaze(), cakeWanted = bot.WantsCake() && cakeOpen;
  if (!maze && !cakeWanted && !needGold && Shown("closeGames")) {
    bot.Tap("closeGames", 0.5);
    return;
  }
  const bool cake = cakeWanted && (!maze || bot.Chance(50));
  bot.note("sessionGames") = 0;
  bot.Tap(cake ? "lit2" : "lit1", 2.5);
}

void StartAdventure(Bot& bot, int from) {
  if (Shown("longGameBtn")) {
    // The adventure button: its offer (or first the wait, ended by a video) leads there.
    bot.note("adventureWanted") = 1;
    bot.Tap("longGameBtn", 1);
    if (++bot.note("adventureTries") > 12) {
      bot.note("adventureTries") = 0;
      bot.Skip("adventure button", "it did not lead to the adventure; opened through the development entry");
    } else {
      return;
    }
  }
  int dino = 1;
  for (int d = 5; d >= 1; --d)
    if (bot.DinoComplete(d)) {
      dino = d;
      break;
    }
  bot.Skip("adventure entry", "no adventure button on this screen; opened through the development entry");
  bot.tally().adventureFrom.insert(from == 0 ? 0 : 1);
  bot.Milestone("off to the adventure with dinosaur " + std::to_string(dino) + (from == 0 ? " from the hub" : " from a workshop"));
  bot.Do("adventure " + std::to_string(dino) + " 60");
  bot.Wait(3);
}

bool HubStep(Bot& bot) {
  App* a = Record();
  if (!a) return false;
  bot.Shoot("hub");
  if (Shown("mystery")) {
    bot.Shoot("mystery");
    if (bot.tally().mysteryBoxes == 0) {
      ++bot.tally().mysteryBoxes;
      bot.Milestone("opened the mystery box");
      bot.WatchAdFor("myButton");
    } else {
      bot.Tap("noNeedBtn");
    }
    bot.Wait(2);
    return true;
  }
  if (Shown("notGoldBan")) {
    bot.Shoot("hub_not_enough_gold");
    bot.Tap("playBtn", 1);
    return true;
  }
  if (bot.MiniGamePanels()) return true;
  if (Shown("menu")) {
    bot.Shoot("hub_menu");
    if (bot.note("hubMenuForGames") == 1) {
      bot.note("hubMenuForGames") = 2;
      bot.Tap("anniu44");
    } else {
      bot.Tap("anniu33");
    }
    bot.Wait(1);
    return true;
  }
  if (bot.note("hubMenuForGames") == 2) {
    // The play button led nowhere: the hub has no mini-game chooser yet.
    bot.note("hubMenuForGames") = 0;
    bot.note("hubGamesMissing") = 1;
    bot.Skip("mini-games from the hub", "the hub's play button opens no mini-game chooser yet; played from a workshop");
  }
  if (RewardErrand(bot)) return true;

  int dino = bot.NextDino();
  if (bot.WantsAdventureFrom(0) && (dino == 0 || bot.DinoComplete(1))) {
    StartAdventure(bot, 0);
    return true;
  }
  const bool short_ = dino == 0 || (!Unlocked(dino - 1) && a->GoldStore < ChoiceGame::DinoPrice(dino - 1));
  if (short_ && bot.note("hubGamesMissing")) {
    // Gold or the mini-games from the last workshop open: the hub cannot lead there.
    if (dino != 0) bot.goldNeeded = ChoiceGame::DinoPrice(dino - 1);
    dino = 1;
    for (int d = 5; d >= 1; --d)
      if (Unlocked(d - 1)) {
        dino = d;
        break;
      }
  } else if (dino == 0) {
    // Every model is built: the mini-games the course still wants, from the hub's menu.
    bot.note("hubMenuForGames") = 1;
    bot.Tap("menuBtn", 1);
    return true;
  }
  const int id = dino - 1;
  if (SliderBox::focusIconID != id) {
    if (++bot.note("carouselTurns") > 20) return false;  // the stuck check reports it
    TurnCarousel(bot);
    return true;
  }
  bot.note("carouselTurns") = 0;
  if (Unlocked(id)) {
    bot.note("leftFor") = 0;
    bot.Milestone("into the workshop of dinosaur " + std::to_string(dino));
    bot.Tap("goto" + std::to_string(id), 3);
    return true;
  }
  const int price = ChoiceGame::DinoPrice(id);
  if (a->GoldStore >= price) {
    const int before = a->GoldStore;
    bot.Tap("lock" + std::to_string(id), 0.5);
    bot.note("buying") = before;
    ++bot.tally().dinosBought;
    bot.Milestone("bought dinosaur " + std::to_string(dino) + " for " + std::to_string(price) + " gold");
    return true;
  }
  // Too little gold: the lock button offers the mini-games.
  bot.goldNeeded = price;
  bot.Tap("lock" + std::to_string(id), 0.5);
  return true;
}

}  // namespace app::autoplay
