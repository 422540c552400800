// The reward controller of a screen, on "goldBan" of the hub and of every workshop: the row of
// reward buttons and the panels behind them (chest draw, gift list, more gold, daily sign-in, the
// gold and item offers after a draw), and two mechanisms the whole game uses through its public
// fields: the flying-gold credit (set App.goldNum, show _goldFly: the gold is added when the
// animation has played once) and the flying item picture (toolObj slides off while isMove).
//
// Gift list: every declined reward waits as one entry of App.giftChar1 (kind: 0 gold, 1 … 5 an
// item of that dinosaur) and App.giftChar2 (value), shown as one box under conBox named
// "ar" + kind + "Box" + position, whose first child "artThg" + value tells what it pays.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
}  // namespace engine
#include "hub/SliderBox.h"

class OpenBox : public engine::Component {
 public:
  /// What the more-gold panel's claim pays.
  static constexpr int kMoreGold = 1000;
  /// Gold of the offer made instead of an item when the dinosaur's reward pool is empty.
  static constexpr int kFallbackGold = 500;
  /// The flying item picture's speed in its own axes, units a second (left, down).
  static constexpr float kToolFlyX = -100.0f;
  static constexpr float kToolFlyY = -1300.0f;
  /// World height under which the flying item picture has left the screen.
  static constexpr float kToolGoneY = -400.0f;
  /// Seconds since the last ad before closing a panel shows an interstitial.
  static constexpr double kInterstitialSeconds = 20;

  // ---- set in the scene ----
  engine::Ref<engine::GameObject> lotteryBan;  ///< chest draw panel (holds "lottery")
  engine::Ref<engine::GameObject> artBan;      ///< gift list panel
  engine::Ref<engine::GameObject> goldBan;     ///< more-gold panel (not the object "goldBan")
  engine::Ref<engine::GameObject> gainGold;    ///< gold offer after a draw
  engine::Ref<engine::GameObject> gainTool;    ///< item offer after a draw
  engine::Ref<engine::GameObject> chance1, chance2;  ///< the more-gold panel's two offers
  engine::Ref<engine::GameObject> conBox;      ///< gift boxes are placed under it
  engine::Ref<engine::GameObject> red1;        ///< badge: a chest draw waits
  engine::Ref<engine::GameObject> red2;        ///< badge with the number of gifts (first child: a text)
  engine::Ref<engine::GameObject> signBan, tickMode, signOn, signDown;
  // The adventure entry's panels and texts (filled in with the adventure entry).
  engine::Ref<engine::GameObject> playRiskBan, getTimeBan, longTimeText, longTimeText2, payTimeImage;
  /// The flying-gold animation object; its name must be "goldFly".
  engine::Ref<engine::GameObject> _goldFly;
  /// The flying item picture.
  engine::Ref<engine::GameObject> toolObj;

  /// Workshops: blocks (true) or frees (false) the model's turning under an open panel. The hub
  /// pauses its carousel instead.
  std::function<void(bool paused)> pauseModel;
  /// Workshops: hides the price tag of an item of this workshop's dinosaur that was just won.
  std::function<void(int item)> hidePriceTag;
  /// The more-gold panel's "play a mini-game" offer: opens the screen's mini-game chooser.
  std::function<void()> openMiniGames;

  // ---- state ----
  /// An item result of the chest waits; the item offer is made on the next frame.
  bool isTurn = false;
  /// The item picture (or the gold) is flying: the offer buttons are ignored meanwhile.
  bool isMove = false;
  engine::Vector3 resInitPos{0.0f};
  std::shared_ptr<engine::AudioClip> clip, goldClip;

  // ---- buttons ----
  void openLottery();
  /// Closes the draw panel unless the chest is opening.
  void closeLottery();
  void openArt();
  void openGold();
  /// Closes the gift list and the more-gold panel.
  void closeBan();
  void openSign();
  void closeSign();
  /// The item offer's claim: a rewarded ad, then rewardedTool.
  void getTool();
  /// Grants the offered item.
  void rewardedTool();
  /// 1000 gold through the flying gold (the more-gold panel's claim).
  void rewardedGold();
  /// Twice the gold offer's amount through the flying gold.
  void rewardedDoubleGold();
  void addGold() {}
  void getDoubleGold() {}
  /// Declines the current offer: it waits in the gift list.
  void closeTableBan();

  // ---- used by the other reward pieces and the workshops ----
  /// Puts a declined reward into the gift list: saved entry, box, badge, wobbling gift button.
  /// Kind 0 takes a gold code (1 = the 300-gold picture paying 100, 2 = 200, 3 = 500, 4 = 1000).
  void ParkGift(int kind, int value);
  /// Removes the gift entry at `position` from the saved lists and renumbers the boxes after it,
  /// so that every box's name keeps telling its entry.
  void RemoveGift(int position);
  /// Grants `amount` gold through the flying-gold animation. A credit still flying is added at
  /// once first, so two grants close together both count.
  void FlyGold(int amount);
  /// Grants item `item` of dinosaur `dino` (1 … 5) into its records: won, owned, out of the
  /// reward pool. Returns false (nothing changed) when the pool is empty.
  bool GrantItem(int dino, int item);
  /// Offers `amount` gold (200, 500 or 1000) as a chest prize: the gold offer with its picture.
  void OfferGold(int amount);
  /// Sends the item picture of `dino`'s item off the screen.
  void FlyItem(int dino, int item);
  /// Pauses the carousel (hub) or the model (workshop) under a panel.
  void SetPaused(bool paused);
  /// Frees the carousel or the model again, unless one of the reward panels is still open.
  void Resume();
  bool OnHub() const;
  /// The gift boxes under conBox (in list order).
  std::vector<engine::GameObject*> GiftBoxes() const;
  /// The gold code of a gold offer's amount (200 → 2, 500 → 3, 1000 → 4; 0 for any other).
  static int GoldCode(int amount);

  /// The reward controller of the loaded screen (on "goldBan"), or nullptr.
  static OpenBox* Find();

  // ---- the adventure entry (OpenBoxAdventure.cpp) ----
  /// Shows the adventure offer.
  void openRiskBan();
  void closeRiskBan();
  /// A rewarded video that ends the adventure's wait.
  void addTime();
  void rewardedTime();
  /// Opens the adventure through the loading screen with 60 seconds of play.
  void gotoPlayRisk();
  /// The adventure button: the offer when a play is ready, else the offer to end the wait.
  void openAdventure();
  /// Keeps the wait text, its picture and the button's wobble up to date (each frame).
  void UpdateAdventureEntry();

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* MakeGiftBox(int kind, int value, int position);
  void ShowRedCount();
  void SetGiftWobble(bool on);
  void MakeItemOffer();
  void CreditGold();
  void UpdateToolFlight();

  int toolNum = 0;
  int dinoNum = 1;
  engine::Ref<engine::GameObject> _timeText2;
  engine::Ref<SliderBox> _sliderBox;
  engine::Ref<engine::Animator> anim;
};
