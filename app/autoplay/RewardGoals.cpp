// The panels every hub and workshop shares (the reward controller on "goldBan"): the chest draw,
// the gift list, the more-gold offer, the daily sign-in and the offers after a draw; and the
// errands that open them (a draw is waiting, a gift is parked, a new day has come).
#include "autoplay/Bot.h"

#include "core/Object.h"
#include "core/Scene.h"
#include "state/App.h"

namespace app::autoplay {
namespace {

// The first gift box on the gift shelf ("ar" + kind + "Box" + position), or "".
std::string FirstGiftBox() {
  engine::GameObject* shelf = engine::Find("conBox");
  if (!shelf) return "";
  for (const auto& child : shelf->children())
    if (child && child->activeInHierarchy() && child->name.rfind("ar", 0) == 0 && child->name.find("Box") != std::string::npos)
      return child->name;
  return "";
}

int Gifts() {
  App* a = Record();
  return a ? static_cast<int>(a->giftChar1.size()) : 0;
}

int SignIns() {
  App* a = Record();
  return a && !a->signArr.empty() ? a->signArr[0] : 0;
}

}  // namespace

bool LoadingStep(Bot& bot) {
  const std::string scene = ActiveScene();
  if (scene.empty() || scene == "Boot" || scene == "Loading" || engine::SceneManager::GetSceneByName("Loading")) {
    if (scene == "Loading") bot.Shoot("loading");
    bot.Frames(10);
    return true;
  }
  return false;
}

bool RewardPanelsStep(Bot& bot) {
  App* a = Record();
  if (!a) return false;
  // What the last opened panel paid, counted once the panel has done its work.
  if (int& signs = bot.note("signsSeen"); SignIns() > signs) {
    bot.tally().signIns += SignIns() - signs;
    signs = SignIns();
    bot.Milestone("signed in (" + std::to_string(signs) + " days)");
  }
  if (int& gifts = bot.note("giftsSeen"); Gifts() < gifts) {
    bot.tally().giftsClaimed += gifts - Gifts();
    bot.Milestone("claimed a gift (" + std::to_string(Gifts()) + " left)");
  }
  bot.note("giftsSeen") = Gifts();

  if (Shown("gainGold")) {
    bot.Shoot("chest_gold");
    if (bot.Chance(50)) bot.WatchAdFor("doubleGet", 1.5);
    else bot.Tap("getGoldBtn", 1.5);
    return true;
  }
  if (Shown("gainTool")) {
    bot.Shoot("chest_item");
    if (bot.note("toolTries")++ < 1) bot.WatchAdFor("artGet", 1.5);
    else bot.Tap("getArtBtn", 1.5);
    return true;
  }
  bot.note("toolTries") = 0;
  if (Shown("lotteryBan")) {
    bot.Shoot("chest");
    int& waits = bot.note("chestWaits");
    if (a->drawTime > 0 && waits == 0) {
      bot.Tap("table");
      ++bot.tally().chestsOpened;
      bot.Milestone("opened the chest");
      waits = 1;
    } else if (waits > 0 && waits < 14) {
      ++waits;  // the lid opens, the prize shows
    } else {
      waits = 0;
      bot.Tap("closeLottery");
    }
    bot.Wait(0.5);
    return true;
  }
  if (Shown("artBan")) {
    bot.Shoot("gifts");
    const std::string box = FirstGiftBox();
    if (!box.empty() && bot.note("giftTries")++ < 3) {
      bot.WatchAdFor(box, 1.5);
    } else {
      bot.note("giftTries") = 0;
      bot.Tap("closeArt", 0.5);
    }
    return true;
  }
  if (bot.note("expectGames")) {
    bot.note("expectGames") = 0;
    if (!Shown("litGameBan")) {
      bot.note("gameBtnBlocked") = 1;
      std::string opened = "nothing";
      for (const char* p : {"signBan", "playRiskBan", "getTimeBan", "moreGoldBan", "artBan", "lotteryBan"})
        if (Shown(p)) opened = p;
      bot.Defect("workshop: the games button does not open the mini-game chooser (" + opened +
                 " opens instead: a reward-row button lies over it); the more-gold panel's offer leads there");
    }
  }
  // The adventure offer: off to the adventure when the course wants it, else closed.
  if (Shown("playRiskBan")) {
    bot.Shoot("adventure_offer");
    const int from = engine::SceneManager::GetActiveScene() && ActiveScene() == "ChoiceDio" ? 0 : 1;
    if (bot.WantsAdventureFrom(from) && bot.note("adventureWanted")) {
      bot.note("adventureWanted") = 0;
      bot.tally().adventureFrom.insert(from);
      bot.Milestone(std::string("off to the adventure from ") + (from == 0 ? "the hub" : "a workshop"));
      bot.Tap("gogogo", 3);
    } else {
      bot.Tap("closeRisk", 0.5);
    }
    return true;
  }
  if (Shown("getTimeBan")) {
    bot.Shoot("adventure_wait");
    if (bot.note("adventureWanted") && bot.note("timeTries")++ < 2) {
      bot.WatchAdFor("addTimeBtn", 1.5);
    } else {
      bot.note("timeTries") = 0;
      bot.Tap("closeGetTime", 0.5);
    }
    return true;
  }
  bot.note("timeTries") = 0;
  if (Shown("signBan")) {
    bot.Shoot("signin");
    if (Shown("signBtn") && bot.note("signTries")++ < 2) {
      bot.WatchAdFor("signBtn", 1.5);
    } else {
      bot.note("signTries") = 0;
      bot.note("signedDay") = 1;
      bot.Tap("closeSignBtn", 0.5);
    }
    return true;
  }
  if (Shown("moreGoldBan")) {
    bot.Shoot("more_gold");
    if (bot.note("wantGames")) {
      bot.note("wantGames") = 0;
      bot.Tap("addBtn2", 1);
    } else if (bot.note("moreGoldTries")++ < 1) {
      ++bot.tally().goldAds;
      bot.WatchAdFor("addBtn1", 2);
    } else {
      bot.note("moreGoldTries") = 0;
      bot.Tap("closeMoreGold", 0.5);
    }
    return true;
  }
  return false;
}

// Opens a reward panel when something waits there; false when nothing does.
bool RewardErrand(Bot& bot) {
  App* a = Record();
  if (!a || !Shown("goldBan")) return false;
  const int wantedChests = bot.full() ? 2 : 0;
  if (a->drawTime > 0 && bot.tally().chestsOpened < wantedChests && Shown("lotteryBtn")) {
    bot.note("chestWaits") = 0;
    bot.Tap("lotteryBtn", 0.5);
    return true;
  }
  if (!a->giftChar1.empty() && Shown("giftBox") && bot.note("giftRounds") < 12 && (bot.full() || bot.tally().giftsClaimed < 1)) {
    ++bot.note("giftRounds");
    bot.Tap("giftBox", 0.5);
    return true;
  }
  const int wantedSigns = bot.full() ? 3 : 1;
  if (bot.tally().signIns < wantedSigns && Shown("signBtnOpen")) {
    if (bot.note("signedDay")) {
      // The next morning: the clock moves on a day, as it would overnight.
      bot.note("signedDay") = 0;
      bot.Do("clock +86400");
      bot.Milestone("a day later");
    }
    bot.Tap("signBtnOpen", 0.5);
    return true;
  }
  return false;
}

}  // namespace app::autoplay
