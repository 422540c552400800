// A workshop: the first-play lesson, paying for a part, dragging it out of the tray onto its
// slot, the reward panel (claimed through a video or declined into the gift list), earning gold
// where it runs short, and once the model is complete painting it, shopping (a weapon, an
// accessory, a platform and a stage variant), painting the weapon, the adventure from here, and
// the way on to the next dinosaur.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "TapPoint.h"
#include "autoplay/Bot.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "hub/ChoiceGame.h"
#include "state/App.h"
#include "workshop/WorkshopRow.h"

namespace app::autoplay {
namespace {

std::string Num(int n) { return std::to_string(n); }

// Turns of the model the bot tries to bring a weapon on the far side into reach.
constexpr int kWeaponTurns = 6;

// Gold for the next step when it is short: the mini-games mostly, a gold video sometimes.
void EarnGold(Bot& bot) {
  if (Shown("moreGoldBtn") && bot.Chance(25)) {
    bot.Tap("moreGoldBtn", 0.5);
    return;
  }
  bot.OpenMiniGames();
}

// The shop's pages as a child goes through them: one item bought on each (a weapon, an
// accessory, a platform, a stage variant); "tage" + page opens a page.
struct ShopPage {
  const char* prefix;  // the item buttons' names begin so
  const char* what;
  bool weapon;
};
constexpr ShopPage kShopPages[] = {
    {"wuq", "weapon", true}, {"too", "accessory", false}, {"too", "platform", false}, {"too", "stage variant", false}};
constexpr int kShopPageCount = 4;
// Gold the bot wants in hand before it goes shopping (a weapon and one of each decoration).
constexpr int kShopBudget = 2000 + 1500 + 500 + 1000;

// The first item on the open page whose price tag shows (not owned yet), else the first item.
std::string ItemToBuy(int page, const ShopPage& kind, bool& owned) {
  owned = true;
  engine::GameObject* p = engine::Find("tag" + std::to_string(page));
  if (!p) return "";
  std::string first;
  for (const auto& child : p->children()) {
    if (!child || !child->activeInHierarchy() || child->name.rfind(kind.prefix, 0) != 0) continue;
    if (first.empty()) first = child->name;
    const auto& inner = child->children();
    if (!inner.empty() && inner.front() && inner.front()->activeInHierarchy()) {
      owned = false;
      return child->name;
    }
  }
  return first;
}

// The decoration shop, one step a call: each page in turn, one item bought (or, when all are
// owned, put on), the gold it took counted; then closed. False once the shop is done with.
bool Shop(Bot& bot, int dino) {
  App* a = Record();
  const std::string d = Num(dino);
  int& step = bot.note("shop" + d);
  if (step == 0) {
    step = 1;
    bot.Tap("shopBtn", 0.5);
    return true;
  }
  if (step > 2 * kShopPageCount + 1) return false;
  if (!Shown("shopPanel")) {
    // Closed under the bot (or never opened): opened again, a few times at most.
    if (bot.note("shopReopen" + d)++ > 3) {
      bot.Defect("workshop " + d + ": the shop did not stay open");
      step = 2 * kShopPageCount + 2;
      return false;
    }
    bot.Tap("shopBtn", 0.5);
    return true;
  }
  bot.Shoot("shop");
  // What the last tap bought: the gold it took away.
  if (const int spent = bot.note("goldBeforeBuy") - (a ? a->GoldStore : 0); bot.note("shopBuying") >= 1 && bot.note("shopBuying") <= kShopPageCount && spent > 0) {
    const ShopPage& kind = kShopPages[bot.note("shopBuying") - 1];
    if (kind.weapon) ++bot.tally().weaponsBought;
    else ++bot.tally().decorationsBought;
    bot.Milestone("bought a " + std::string(kind.what) + " for dinosaur " + d + " (" + std::to_string(spent) + " gold)");
  }
  bot.note("shopBuying") = 0;
  if (step == 2 * kShopPageCount + 1) {
    ++step;
    ++bot.note("shopsDone");
    bot.Tap("shopClose", 0.5);
    return true;
  }
  const int page = (step + 1) / 2;
  if (step % 2 == 1) {
    ++step;
    bot.Tap("tage" + std::to_string(page), 0.3);
    return true;
  }
  ++step;
  bot.Shoot("shop_page" + std::to_string(page));
  bool owned = true;
  const ShopPage& kind = kShopPages[page - 1];
  const std::string item = ItemToBuy(page, kind, owned);
  if (item.empty()) {
    bot.Defect("workshop " + d + ": shop page " + std::to_string(page) + " shows no " + kind.what);
    return true;
  }
  bot.note("shopBuying") = owned ? 0 : page;
  bot.note("goldBeforeBuy") = a ? a->GoldStore : 0;
  // A weapon already mounted would come off again: only one that is not on is touched.
  if (kind.weapon) bot.note("weapon" + d) = std::atoi(item.c_str() + 3);
  bot.Tap(item, 0.5);
  return true;
}

// The finished model: paints a few parts, shops, paints the weapon it put on, plays the adventure
// from here, earns the gold the next dinosaur costs, then moves on.
bool CompleteModel(Bot& bot, int dino) {
  App* a = Record();
  const std::string d = Num(dino);
  bot.Shoot("workshop" + d + "_complete");
  int& paints = bot.note("paint" + d);
  if (paints < 3) {
    ++paints;
    const int part = 1 + bot.Pick(PartsOf(dino));
    const int colour = 1 + bot.Pick(3);
    bot.Tap("mc" + Num(part), 0.2);
    bot.Tap("colr" + Num(colour), 0.3);
    ++bot.tally().coloursUsed;
    return true;
  }
  if (paints == 3) {
    ++paints;
    bot.Milestone("painted dinosaur " + d);
  }
  if (bot.full()) {
    // Gold for the shop first, from the mini-games.
    if (bot.note("shop" + d) == 0 && a && a->GoldStore < kShopBudget && bot.note("shopGold" + d)++ < 100) {
      bot.goldNeeded = kShopBudget;
      bot.OpenMiniGames();
      return true;
    }
    if (Shop(bot, dino)) return true;
    // The weapon it put on, painted.
    if (const int w = bot.note("weapon" + d); w > 0 && paints == 4 && Shown("wuqi" + Num(w))) {
      // A weapon on the far side is out of a finger's reach: the child turns the model first.
      if (!TapReaches("wuqi" + Num(w)) && bot.note("weaponTurns" + d)++ < kWeaponTurns) {
        const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
        bot.DragPoints(sw * 0.19f, sh * 0.5f, sw * 0.81f, sh * 0.5f, 30, 0.5);
        return true;
      }
      ++paints;
      bot.Tap("wuqi" + Num(w), 0.2);
      bot.Tap("colr" + Num(1 + bot.Pick(3)), 0.3);
      ++bot.tally().coloursUsed;
      bot.Milestone("painted the weapon of dinosaur " + d);
      return true;
    }
  }
  if (bot.WantsAdventureFrom(dino)) {
    StartAdventure(bot, dino);
    return true;
  }
  // The mini-games the course still wants, or gold for the next dinosaur, bought on the hub.
  const int next = bot.NextDino();
  if (next > dino && !Unlocked(next - 1))
    bot.goldNeeded = std::max(bot.goldNeeded, ChoiceGame::DinoPrice(next - 1));
  if (bot.WantsMaze() || bot.WantsCake() || (a && bot.goldNeeded > a->GoldStore && (next == 0 || next > dino))) {
    if (bot.note("gamesFrom" + d)++ < 200) {
      bot.OpenMiniGames();
      return true;
    }
  }
  bot.goldNeeded = 0;
  bot.Milestone("dinosaur " + d + " is complete");
  // The full course buys the next dinosaur on the hub; the short one takes the exit that
  // unlocks it.
  if (Shown("nextBtn") && !bot.full()) bot.Tap("nextBtn", 3);
  else bot.Tap("backHome", 3);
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
      bot.WatchAdFor("getThingBtn1", 1.5);
    } else if (Shown("getThingBtn2")) {
      ++bot.tally().rewardsDeclined;
      bot.Tap("getThingBtn2", 0.5);
    } else {
      bot.Wait(0.5);  // the decline button comes after a while
    }
    return true;
  }
  if (Shown("playBan")) {
    bot.Shoot("workshop_not_enough_gold");
    bot.Tap("playBtn", 1);
    return true;
  }
  if (bot.MiniGamePanels()) return true;
  if (Shown("restart")) {
    bot.Tap("noBtn", 0.5);
    return true;
  }
  if (Shown("menu")) {
    bot.Shoot("workshop_menu");
    bot.Tap("anniu33", 0.5);
    return true;
  }
  if (Shown("xingxing") || Shown("flyGold")) {
    bot.Wait(0.25);
    return true;
  }
  // The first-play lesson: touch the part, then colour 2, then colour 1.
  if (Shown("pot2")) {
    bot.Shoot("lesson");
    bot.Tap("mc1", 0.3);
    return true;
  }
  if (Shown("pot3")) {
    bot.Tap("colr2", 0.3);
    return true;
  }
  if (Shown("pot4")) {
    bot.Tap("colr1", 0.3);
    bot.Milestone("finished the painting lesson");
    return true;
  }
  const int shopStep = bot.note("shop" + d);
  if (Shown("shopPanel") && (shopStep == 0 || shopStep > 2 * kShopPageCount + 1)) {
    // The shop is done with: closed again, or (when its close button does not answer) left
    // through the way home, which closes it with the screen.
    if (bot.note("shopCloseTries")++ < 2) {
      bot.Tap("shopClose", 0.5);
    } else {
      bot.note("shopCloseTries") = 0;
      bot.Defect("workshop: the shop's close button does not close the shop; it stays over the tray and the next-dinosaur button");
      bot.Tap("backHome", 3);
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
        bot.Tap(piece, 0.1);
      } else {
        bot.goldNeeded = price;
        EarnGold(bot);
      }
      return true;
    }
    // A loose part left beside its slot is picked up again.
    if (Shown("mo" + Num(n)) && bot.note("dragTries") > 0) bot.Drag("mo" + Num(n), "mc" + Num(n), 12);
    else bot.Drag(piece, "mc" + Num(n), 12);
    ++bot.note("dragTries");
    bot.Wait(0.1);
    return true;
  }
  bot.note("dragTries") = 0;
  bot.Wait(0.25);
  return true;
}

}  // namespace app::autoplay
