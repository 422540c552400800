// A workshop: the first-play lesson, paying for a part, dragging it out of the tray onto its
// slot, the reward panel (claimed through a video or declined into the gift list), earning gold
// where it runs short, and once the model is complete painting it, buying a weapon and a
// decoration, the adventure from here, and the way on to the next dinosaur.
#include <algorithm>
#include <string>

#include "autoplay/Bot.h"
#include "state/App.h"
#include "workshop/WorkshopRow.h"

namespace app::autoplay {
namespace {

std::string Num(int n) { return std::to_string(n); }

// Gold for the next step when it is short: the mini-games mostly, a gold video sometimes.
void EarnGold(Bot& bot) {
  if (Shown("moreGoldBtn") && bot.Chance(25)) {
    bot.Tap("moreGoldBtn");
    bot.Wait(0.5);
    return;
  }
  bot.OpenMiniGames();
}

// The finished model: paints a few parts, buys a weapon and a decoration, then moves on.
bool CompleteModel(Bot& bot, int dino) {
  App* a = Record();
  const std::string d = Num(dino);
  bot.Shoot("workshop" + d + "_complete");
  int& paints = bot.note("paint" + d);
  if (paints < 3) {
    ++paints;
    const int part = 1 + bot.Pick(PartsOf(dino));
    const int colour = 1 + bot.Pick(3);
    bot.Tap("mc" + Num(part));
    bot.Wait(0.2);
    bot.Tap("colr" + Num(colour));
    bot.Wait(0.3);
    ++bot.tally().coloursUsed;
    return true;
  }
  if (paints == 3) {
    ++paints;
    bot.Milestone("painted dinosaur " + d);
  }
  int& shop = bot.note("shop" + d);
  if (shop == 0 && bot.full()) {
    shop = 1;
    bot.Tap("shopBtn");
    bot.Wait(0.5);
    return true;
  }
  if (shop == 1 && Shown("shopPanel")) {
    bot.Shoot("shop");
    shop = 2;
    bot.note("goldBeforeShop") = a ? a->GoldStore : 0;
    bot.Tap("tage1");
    bot.Wait(0.2);
    if (a && a->GoldStore >= 2000 + 1500) {
      bot.Tap("wuq1");
      bot.Wait(0.3);
    }
    return true;
  }
  if (shop == 2 && Shown("shopPanel")) {
    shop = 3;
    if (a && a->GoldStore < bot.note("goldBeforeShop")) {
      ++bot.tally().weaponsBought;
      bot.Milestone("bought a weapon for dinosaur " + d);
    }
    bot.note("goldBeforeShop") = a ? a->GoldStore : 0;
    bot.Tap("tage2");
    bot.Wait(0.2);
    bot.Shoot("shop_decorations");
    if (a && a->GoldStore >= 1500) {
      bot.Tap("too1");
      bot.Wait(0.3);
    }
    return true;
  }
  if (shop == 3) {
    shop = 4;
    if (a && a->GoldStore < bot.note("goldBeforeShop")) {
      ++bot.tally().decorationsBought;
      bot.Milestone("bought a decoration for dinosaur " + d);
    }
    if (Shown("shopClose")) bot.Tap("shopClose");
    bot.Wait(0.3);
    return true;
  }
  if (bot.WantsAdventureFrom(dino)) {
    StartAdventure(bot, dino);
    return true;
  }
  // The mini-games the course still wants, or gold for the next dinosaur.
  const int next = bot.NextDino();
  if (bot.WantsMaze() || bot.WantsCake() || (a && bot.goldNeeded > a->GoldStore && (next == 0 || next > dino))) {
    if (bot.note("gamesFrom" + d)++ < 200) {
      bot.OpenMiniGames();
      return true;
    }
  }
  bot.goldNeeded = 0;
  bot.Milestone("dinosaur " + d + " is complete");
  if (Shown("nextBtn") && bot.full()) bot.Tap("nextBtn");
  else bot.Tap("backHome");
  bot.Wait(3);
  return true;
}

}  // namespace

bool WorkshopStep(Bot& bot, int dino) {
  App* a = Record();
  if (!a) return false;
  const std::string d = Num(dino);
  const int n = PartCounter(dino);
  bot.Shoot("workshop" + d);

  // A part that went in since the last look.
  int& seen = bot.note("parts" + d);
  if (seen == 0) seen = n;
  if (n > seen) {
    bot.tally().partsFitted += n - seen;
    seen = n;
    if ((n - 1) % 10 == 0 || n > PartsOf(dino))
      bot.Milestone("dinosaur " + d + ": " + Num(n - 1) + " of " + Num(PartsOf(dino)) + " parts");
  }

  if (Shown("goldTab")) {
    bot.Shoot("level_reward");
    // One decision per level: mostly claimed through the video, now and then parked as a gift.
    int& decided = bot.note("reward" + d);
    if (decided != n) {
      decided = n;
      bot.note("rewardClaim") = bot.Chance(bot.full() ? 75 : 70) ? 1 : 0;
      bot.note("rewardTries") = 0;
    }
    if (bot.note("rewardClaim") && Shown("getThingBtn1") && bot.note("rewardTries")++ < 2) {
      ++bot.tally().rewardsClaimed;
      bot.WatchAdFor("getThingBtn1");
      bot.Wait(1.5);
    } else if (Shown("getThingBtn2")) {
      ++bot.tally().rewardsDeclined;
      bot.Tap("getThingBtn2");
      bot.Wait(0.5);
    } else {
      bot.Wait(0.5);  // the decline button comes after a while
    }
    return true;
  }
  if (Shown("playBan")) {
    bot.Shoot("workshop_not_enough_gold");
    bot.Tap("playBtn");
    bot.Wait(1);
    return true;
  }
  if (Shown("litGameBan")) {
    ChooseMiniGame(bot);
    return true;
  }
  if (Shown("noStarBan")) {
    bot.Shoot("no_stars");
    bot.Tap("noStarClose");
    bot.Wait(0.5);
    return true;
  }
  if (Shown("restart")) {
    bot.Tap("noBtn");
    bot.Wait(0.5);
    return true;
  }
  if (Shown("menu")) {
    bot.Shoot("workshop_menu");
    bot.Tap("anniu33");
    bot.Wait(0.5);
    return true;
  }
  if (Shown("xingxing") || Shown("flyGold")) {
    bot.Wait(0.25);
    return true;
  }
  // The first-play lesson: touch the part, then colour 2, then colour 1.
  if (Shown("pot2")) {
    bot.Shoot("lesson");
    bot.Tap("mc1");
    bot.Wait(0.3);
    return true;
  }
  if (Shown("pot3")) {
    bot.Tap("colr2");
    bot.Wait(0.3);
    return true;
  }
  if (Shown("pot4")) {
    bot.Tap("colr1");
    bot.Wait(0.3);
    bot.Milestone("finished the painting lesson");
    return true;
  }
  const int shopStep = bot.note("shop" + d);
  if (Shown("shopPanel") && (shopStep == 0 || shopStep >= 4)) {
    // The shop is done with: closed again, or (when its close button does not answer) left
    // through the way home, which closes it with the screen.
    if (bot.note("shopCloseTries")++ < 2) {
      bot.Tap("shopClose");
      bot.Wait(0.5);
    } else {
      bot.note("shopCloseTries") = 0;
      bot.Defect("workshop: the shop's close button does not close the shop; it stays over the tray and the next-dinosaur button");
      bot.Tap("backHome");
      bot.Wait(3);
    }
    return true;
  }
  bot.note("shopCloseTries") = 0;
  if (n > PartsOf(dino) || Shown("completeBanner")) return CompleteModel(bot, dino);
  // Now and then, between parts: the chest, the gifts, a new day's sign-in.
  if (bot.note("errandAt" + d) + 8 <= n || (bot.note("errandAt" + d) == 0 && n > 1)) {
    if (RewardErrand(bot)) return true;
    bot.note("errandAt" + d) = n;
  }
  if (bot.WantsAdventureFrom(dino) && bot.full() && dino == 1 && n > 10) {
    StartAdventure(bot, dino);
    return true;
  }

  const std::string piece = "pag" + Num(n);
  if (Shown("partsTray") && Shown(piece)) {
    const int price = workshop::Row(dino).PriceOfPart(n);
    if (Shown("payObj") && price > 0) {
      if (a->GoldStore >= price) {
        ++bot.tally().partsPaid;
        bot.Tap(piece);
        bot.Wait(0.1);
      } else {
        bot.goldNeeded = price;
        EarnGold(bot);
      }
      return true;
    }
    // A loose part left beside its slot is picked up again.
    if (Shown("mo" + Num(n)) && bot.note("dragTries") > 0) bot.Do("drag mo" + Num(n) + " to mc" + Num(n) + " frames 12");
    else bot.Do("drag " + piece + " to mc" + Num(n) + " frames 12");
    ++bot.note("dragTries");
    bot.Wait(0.1);
    return true;
  }
  bot.note("dragTries") = 0;
  bot.Wait(0.25);
  return true;
}

}  // namespace app::autoplay
