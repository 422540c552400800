// The level loop of a workshop: start-up restore, star, reward panel, gold and item flights,
// declining into the gift list, and readying the next part.
#include "workshop/TabChance.h"

#include <algorithm>
#include <type_traits>
#include <cmath>

#include "audio/AudioClip.h"
#include "core/Fields.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "platform/Vibration.h"
#include "render/Camera.h"
#include "render/Highlighter.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/PackUpLan.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "rewards/OpenBox.h"
#include "workshop/ColourSets.h"
#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/ImgMove.h"
#include "workshop/OnLight.h"
#include "workshop/PartLook.h"
#include "workshop/TurnRotaion.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace {

// The pop-ins end when the scale is this close to its target (squared distance).
constexpr float kScaleDone = 1e-10f;
constexpr engine::Vector3 kPopStart{0.1f, 0.1f, 1.0f};
// The pop-ins feed the curve with this rate times the frame time: a frame of 0.02 s evaluates it
// at 0.1.
constexpr float kPopRate = 5.0f;

// Save keys of dinosaur 1 carry no number: "picArr" for dinosaur 1, "picArr2" for dinosaur 2.
std::string Suffix(int dino) { return dino == 1 ? "" : std::to_string(dino); }

// Records count from 1 here: record 2 is "artArr2" for dinosaur 1 and "art3Arr2" for dinosaur 3.
std::string RecordKey(int dino, int record) {
  return dino == 1 ? "artArr" + std::to_string(record) : "art" + std::to_string(dino) + "Arr" + std::to_string(record);
}

// A shop button's price tag is its first child.
engine::GameObject* PriceTagOf(engine::GameObject* button) {
  return button && button->transform.childCount() > 0 ? &button->transform.GetChild(0)->gameObject() : nullptr;
}

// The colour a colour button paints (its number from the fifth character on).
const workshop::ColourButton* ColourOfButton(int dino, engine::GameObject* button) {
  const int b = button ? workshop::NumberIn(button->name, 4) : -1;
  return b < 0 ? nullptr : workshop::Colour(dino, b);
}

void ApplyMaterial(engine::GameObject* g, const std::shared_ptr<engine::Material>& m) {
  if (!g || !m) return;
  for (auto* r : g->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(m);
}

}  // namespace

const workshop::WorkshopRow& TabChance::row() const { return workshop::Row(dino); }

// Hides the shop's own tag and the tags of the colour buttons that sell the same item, so an item
// bought or won in one place stops showing a price in the other. A negative item is ignored.
void TabChance::HidePriceTag(int item) {
  if (item < 0) return;
  if (static_cast<size_t>(item) < payGoldArr.size() && payGoldArr[static_cast<size_t>(item)])
    payGoldArr[static_cast<size_t>(item)]->SetActive(false);
  for (auto& button : colArr)
    if (engine::GameObject* tag = PriceTagOf(button.get()))
      if (const workshop::ColourButton* c = ColourOfButton(dino, button.get()); c && c->shopItem == item) tag->SetActive(false);
}

// MoveBox writes the same flag during a drag, so the last writer wins.
void TabChance::LockModel(bool locked) {
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = locked;
}

void TabChance::Awake() {
  // What automation scripts read of the level in play, by the names of the fields.
  engine::Ref<TabChance> self(this);
  // Builds a reader for one field. It captures the reference rather than a bare this, and answers
  // with an empty string once that reference is empty.
  auto field = [self](auto member) {
    return [self, member]() -> std::string {
      if (!self) return "";
      // Access through a member pointer on an object gives an lvalue, so decltype yields bool&
      // here. Comparing with plain bool would fail and print flags as 1 or 0.
      if constexpr (std::is_same_v<decltype(self.get()->*member), bool&>) return (self.get()->*member) ? "true" : "false";
      else return std::to_string(self.get()->*member);
    };
  };
  engine::Fields::Register("TabChance.pagNum", field(&TabChance::pagNum));
  engine::Fields::Register("TabChance.ranThing", field(&TabChance::ranThing));
  engine::Fields::Register("TabChance.toolNum", field(&TabChance::toolNum));
  engine::Fields::Register("TabChance.toolCount", field(&TabChance::toolCount));
  engine::Fields::Register("TabChance.isGetTool", field(&TabChance::isGetTool));
  if (sumCount* counter = GetComponent<sumCount>()) {
    engine::Ref<sumCount> c(counter);
    engine::Fields::Register("sumCount.totalCount", [c] { return c ? std::to_string(c->totalCount) : std::string(); });
    engine::Fields::Register("sumCount.isOnBling", [c] { return c ? std::string(c->isOnBling ? "true" : "false") : std::string(); });
  }
}

// Restores the workshop from the saved fields, then arms the next part to fit. The restoring comes
// first because a finished dinosaur returns early, before the arming.
void TabChance::Start() {
  const workshop::WorkshopRow& r = row();
  App* app = App::instance();
  if (!app) return;
  App::DinoFields d = app->Dino(dino);
  engine::Scene* scene = gameObject().scene();
  auto sky = engine::Resources::Load<engine::Material>(r.sky);
  if (!r.tutorial && scene) scene->skybox = sky;
  if (r.tutorial) {
    if (app->isTeach == 0 && pot1) pot1->SetActive(true);
    // Step 1 of the lesson is about painting, so part 1 is shown solid in its slot again before
    // the player is asked to touch it.
    if (app->isTeach == 1) {
      if (pot2) pot2->SetActive(true);
      if (sumCount* counter = GetComponent<sumCount>())
        if (engine::GameObject* slot = counter->Slot(1))
          if (auto* look = slot->GetComponent<PartLook>()) look->ShowSolid(engine::Resources::Load<engine::Material>("恐龙红色"));
    }
  }
  app->recordNum = dino;
  // The orthographic size is half the view's height, so scaling it by height over width keeps the
  // half-width at 12. A 1080 by 1920 screen gives about 21.3. The lower bound of 1 avoids a
  // division by zero.
  if (r.tutorial)
    if (engine::GameObject* camObj = engine::Find("Camera"))
      if (auto* cam = camObj->GetComponent<engine::Camera>())
        cam->orthographicSize = 12.0f * static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(1, engine::Screen::width()));
  workshop::SetText("GoldCout", std::to_string(app->GoldStore));
  workshop::SetText("xingCout", std::to_string(app->StarStore));
  anim = _xing ? _xing->GetComponent<engine::Animator>() : nullptr;
  // Shows the weapons whose gunsArr entry is 1. Their saved colour goes on the plates only if that
  // material loads and is fully opaque.
  for (size_t i = 0; i < wuqiArr.size() && i < guns.size(); ++i) {
    if (!d.gunsArr || i >= d.gunsArr->size() || (*d.gunsArr)[i] != 1 || !guns[i]) continue;
    guns[i]->SetActive(true);
    if (d.gunColorArr && i < d.gunColorArr->size())
      if (auto m = engine::Resources::Load<engine::Material>((*d.gunColorArr)[i]); m && m->color.a == 1.0f)
        for (auto* rend : guns[i]->GetComponentsInChildren<engine::MeshRenderer>(true))
          if (rend->gameObject().name == "plate") rend->SetSharedMaterial(m);
  }
  // The stored count is the number of the next part to fit, starting at 1: a value of 4 prices
  // part 4 and sets toolCount to 3.
  const int parts = d.puzCount ? *d.puzCount : 1;
  // An entry that is absent or out of range counts as not owned, so its price tag stays visible.
  auto owned = [&](int i) { return i >= 0 && d.payArr && static_cast<size_t>(i) < d.payArr->size() && (*d.payArr)[static_cast<size_t>(i)] != 0; };
  for (size_t i = 0; i < payGoldArr.size(); ++i)
    if (payGoldArr[i]) payGoldArr[i]->SetActive(!owned(static_cast<int>(i)));
  // Every button of a priced colour (the tray's and the shop's colour page) shows the same tag.
  for (auto& button : colArr)
    if (engine::GameObject* tag = PriceTagOf(button.get()))
      if (const workshop::ColourButton* c = ColourOfButton(dino, button.get()); c && c->shopItem >= 0) tag->SetActive(!owned(c->shopItem));
  workshop::SetText("payText", std::to_string(r.PriceOfPart(parts)));
  if (d.toolArr && static_cast<size_t>(r.platformIndex) < d.toolArr->size())
    ApplyMaterial(engine::Find("圆柱"),
                  engine::Resources::Load<engine::Material>(r.platformPrefix + std::to_string((*d.toolArr)[static_cast<size_t>(r.platformIndex)])));
  // The tutorial was passed over by the first assignment and gets its sky here.
  if (scene) scene->skybox = sky;
  // An accessory appears only where its toolArr entry is exactly 2.
  for (int i = 0; i < r.accessories && d.toolArr; ++i)
    if (static_cast<size_t>(i) < d.toolArr->size() && (*d.toolArr)[static_cast<size_t>(i)] == 2 &&
        static_cast<size_t>(i) < stages.size() && stages[static_cast<size_t>(i)])
      stages[static_cast<size_t>(i)]->SetActive(true);
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  toolCount = parts - 1;
  // With 10 parts, a count of 11 means all are fitted, so no tray piece is enabled and no slot
  // blinks.
  if (parts > r.parts) return;
  sumCount* counter = GetComponent<sumCount>();
  // OnLight blinks only when this flag is on and its slot has an onLightObj, which is set below.
  if (counter) counter->isOnBling = true;
  if (engine::GameObject* piece = engine::Find("pag" + std::to_string(parts)))
    if (auto* move = piece->GetComponent<ImgMove>()) move->SetEnabled(true);
  if (engine::GameObject* slot = counter ? counter->Slot(parts) : nullptr)
    if (auto* light = slot->GetComponent<OnLight>()) light->onLightObj = slot->GetComponent<engine::Highlighter>();
}

// Runs the reward sequence as gated steps: the star sets _time, the panel sets isPutUp, its pop-in
// sets reTime, and that brings the decline button. The claim callbacks start the flights through
// isMove or isFly. Earlier steps can arm later ones within the same frame.
void TabChance::Update() {
  const workshop::WorkshopRow& r = row();
  App* app = App::instance();
  const float dt = engine::Time::deltaTime();
  if (!app) return;
  App::DinoFields d = app->Dino(dino);
  // 1. The star.
  if (_xing && _xing->activeInHierarchy() && anim) {
    _anInfo = anim->GetCurrentAnimatorStateInfo(0);
    // A normalized time above 1 means the clip has played through once. Hiding the star then keeps
    // this block from running again for the same level.
    if (_anInfo.normalizedTime > 1 && _anInfo.IsName("sing")) {
      _xing->SetActive(false);
      // The upper bound is exclusive: 0 stands for gold and 1 for an item. An empty item pool
      // forces gold below.
      ranThing = engine::Random::Range(0, 2);
      _time = kPanelDelay;
      isGetGold = true;
      if (!d.picArr || d.picArr->empty()) ranThing = 0;
      const int level = d.puzCount ? *d.puzCount : 0;
      engine::Log::Info("=============================过关:level" + std::to_string(dino) + "_" + std::to_string(level));
      // The row decides whether the level end and its ad come now or when the panel opens; step 2
      // tests the same flag, so only one of the two places runs.
      if (!r.adWhenPanelOpens) {
        AnalyticsManager::LevelEnd(dino, level);
        AdsManager::instance()->ShowInterstitial(kAdSpacing);
      }
    }
  }
  // 2. The panel opens.
  if (_time > 0) {
    _time -= dt;
    if (_time <= 0) {
      if (goldTab) goldTab->SetActive(true);
      if (getThingBtn1) getThingBtn1->SetActive(true);
      if (getThingBtn2) getThingBtn2->SetActive(false);
      if (workshop::English()) {
        workshop::SetImage("winImage", "En/victoryEn");
        if (getThingBtn1)
          if (auto* img = getThingBtn1->GetComponent<engine::Image>()) img->sprite = engine::Resources::Load<engine::Sprite>("En/claim");
      }
      if (fProp) fProp->SetActive(ranThing != 0);
      if (adGold) adGold->SetActive(ranThing == 0);
      _box = goldTab;
      if (goldTab) {
        // The full scale must be read before the panel is shrunk, since it is the target that
        // turnBigScale grows back to.
        locScale = goldTab->transform.localScale;
        tranf = goldTab->GetComponent<engine::RectTransform>();
        goldTab->transform.localScale = kPopStart;
      }
      value = 0;
      isPutUp = true;
      // Opens the claim for this panel. The coin and item callbacks clear it when they grant, and
      // closeGoldTab clears it on a decline.
      isGetTool = true;
      rePrize = false;
      if (ranThing == 1) ChooseItem();
      if (r.adWhenPanelOpens) {
        AdsManager::instance()->ShowInterstitial(kAdSpacing);
        AnalyticsManager::LevelEnd(dino, d.puzCount ? *d.puzCount : 0);
      }
    }
  }
  // 3. Panel pop-in.
  if (isPutUp) turnBigScale();
  // 4. The decline button, two seconds later, while the claim is still offered.
  if (reTime > 0) {
    reTime -= dt;
    // An item claim hides getThingBtn1, so the decline button does not appear after one.
    if (reTime <= 0 && getThingBtn1 && getThingBtn1->activeInHierarchy() && getThingBtn2) {
      getThingBtn2->SetActive(true);
      _case = getThingBtn2;
      // Saved before shrinking, as for the panel, because it is the target scale of turnBigCase.
      caseScale = getThingBtn2->transform.localScale;
      caseTranf = getThingBtn2->GetComponent<engine::RectTransform>();
      getThingBtn2->transform.localScale = kPopStart;
      caseValue = 0;
      isCaseOpen = true;
      if (workshop::English()) workshop::SetText("goOnText", "no thanks");
    }
  }
  // 5. Decline button pop-in.
  if (isCaseOpen) turnBigCase();
  // 6. The gold flight.
  if (isMove && fGold) {
    fGold->SetActive(true);
    auto* goldAnim = fGold->GetComponent<engine::Animator>();
    if (goldAnim) goldAnim->speed = 1;
    const engine::AnimatorStateInfo info = goldAnim ? goldAnim->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    // Without an animator the flight counts as finished in its first frame, so the gold is still
    // paid.
    if ((!goldAnim || info.normalizedTime > kGoldFlightEnd) && fGold->name == "flyGold") {
      if (goldAnim) goldAnim->speed = 0;
      fGold->SetActive(false);
      isMove = false;
      // The gold is added when the flight lands, not when it is claimed. isMove is already
      // cleared, so one claim pays once.
      app->GoldStore += kLevelGold;
      workshop::SetText("GoldCout", std::to_string(app->GoldStore));
      GameDataManager::SetInt("GoldStore", app->GoldStore);
      if (goldTab) goldTab->SetActive(false);
      ReadyNextPart();
      const int level = d.puzCount ? *d.puzCount : 0;
      if (r.levelStartAfterGold) {
        engine::Log::Info("==================下一关:level" + std::to_string(dino) + "_" + std::to_string(level));
        AnalyticsManager::LevelStart(dino, level);
      }
    }
  }
  // 7. The item flight.
  if (isFly && fProp) {
    fProp->transform.Translate({0.0f, -kPropFallSpeed * dt, 0.0f}, engine::Space::World);
    fProp->transform.Translate({-kPropDriftSpeed * dt, 0.0f, 0.0f}, engine::Space::World);
    // The item is granted before the prop goes back to the position GetProCallback stored, ready
    // for the next flight.
    if (fProp->transform.position().y < kPropEndY) {
      GrantItem();
      fProp->transform.SetPosition(initPropPos);
      fProp->SetActive(false);
      // Stops a pending countdown, which would otherwise go on after the panel has closed.
      reTime = 0;
      isFly = false;
      if (goldTab) goldTab->SetActive(false);
      ReadyNextPart();
    }
  }
}

// Draws an entry of picArr and keeps its value, not its index, in toolNum. Pictures count from 1,
// so toolNum 4 shows picture 5. With an empty pool the previous toolNum stays.
void TabChance::ChooseItem() {
  App* app = App::instance();
  if (!app) return;
  App::DinoFields d = app->Dino(dino);
  if (!d.picArr || d.picArr->empty()) return;
  const int pool = static_cast<int>(d.picArr->size());
  // Half the draws favour the front of the pool; the front is never wider than the pool.
  int bound = pool;
  // With 10 items left and a ranCount of 3, the favoured half of the draws picks among the first
  // 3. A ranCount of 20 is cut to 10, and 0 leaves the whole pool open.
  if (engine::Random::Range(0, 2) == 0 && d.ranCount && *d.ranCount != 0) bound = std::clamp(*d.ranCount, 1, pool);
  const int k = engine::Random::Range(0, bound);
  toolNum = (*d.picArr)[static_cast<size_t>(k)];
  ShowPictureOnProp(row().rewardPrefix + std::to_string(toolNum + 1));
}

void TabChance::ShowPictureOnProp(const std::string& path) {
  if (!fProp) return;
  if (auto* fit = fProp->GetComponent<ImageSpriteFitSwitcher>()) fit->SwapTo(path);
}

// Moves the scale by a share of the distance still left. The value is the step of this frame, not
// an accumulated time. If the curve gives 0.1, a scale of 0.1 heading for 1 becomes 0.19, then
// 0.271.
void TabChance::turnBigScale() {
  value = kPopRate * engine::Time::deltaTime();
  if (!_box) {
    isPutUp = false;
    return;
  }
  engine::Transform& t = tranf ? tranf->transform() : _box->transform;
  t.localScale = glm::mix(_box->transform.localScale, locScale, curve.Evaluate(value));
  const engine::Vector3 diff = t.localScale - locScale;
  if (glm::dot(diff, diff) < kScaleDone) {
    // The mix only approaches its target, so the last bit is snapped. The decline delay starts
    // here, after the pop-in, not when the panel opens.
    t.localScale = locScale;
    isPutUp = false;
    reTime = kDeclineDelay;
  }
}

void TabChance::turnBigCase() {
  caseValue = kPopRate * engine::Time::deltaTime();
  if (!_case) {
    isCaseOpen = false;
    return;
  }
  engine::Transform& t = caseTranf ? caseTranf->transform() : _case->transform;
  // The button pops along the panel's curve, by the panel's last factor.
  t.localScale = glm::mix(_case->transform.localScale, caseScale, curve.Evaluate(value));
  const engine::Vector3 diff = t.localScale - caseScale;
  if (glm::dot(diff, diff) < kScaleDone) {
    t.localScale = caseScale;
    isCaseOpen = false;
  }
}

void TabChance::openAdv1() {
  // One reward a panel: a second claim while the first is granted asks for no further ad.
  if (!isGetTool) return;
  engine::Ref<TabChance> self(this);
  // Taken when the ad is requested, so the callback grants the kind of reward that was on offer
  // then.
  const bool item = ranThing != 0;
  AdsManager::instance()->ShowRewardAd([self, item] {
    if (!self) return;
    if (item)
      self->GetProCallback();
    else
      self->GetCoinCallback();
  });
  if (row().logsClaim) engine::Log::Info(item ? "物品飞" : "金币飞");
}

// Starts the gold flight only; step 6 of Update adds the gold when it ends. Clearing isGetTool
// turns away a second callback for the same panel.
void TabChance::GetCoinCallback() {
  if (!isGetTool) return;
  isDoubleGold = true;
  if (fGold) fGold->SetActive(true);
  isMove = true;
  isGetTool = false;
  if (auto* ab = App::instance(); ab) {
    clip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling");
    PlayEffect(clip);
  }
  if (adGold) adGold->SetActive(false);
  if (row().vibrates) engine::Vibration::Vibrate();
}

void TabChance::GetProCallback() {
  if (isGetTool) {
    if (fProp) {
      fProp->SetActive(true);
      // Stored before the flight moves the prop, because step 7 of Update puts it back here.
      initPropPos = fProp->transform.position();
    }
    isFly = true;
    isGetTool = false;
    // Keeps SequentialPicture from moving to another picture once this item has been claimed.
    rePrize = true;
    clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
    PlayEffect(clip);
    App* app = App::instance();
    if (app) {
      App::DinoFields d = app->Dino(dino);
      // Narrows the favoured front of the pool as low-numbered items are won: with a ranCount of
      // 5, item 3 lowers it to 4, while item 8 leaves it at 5.
      if (d.ranCount && *d.ranCount >= toolNum) {
        *d.ranCount -= 1;
        GameDataManager::SetInt("ranCount" + Suffix(dino), *d.ranCount);
      }
    }
    if (row().vibrates) engine::Vibration::Vibrate();
    if (getThingBtn1) getThingBtn1->SetActive(false);
    if (getThingBtn2) getThingBtn2->SetActive(false);
  }
  lockGold = false;
}

// Books the item in toolNum as won: it is recorded under its kind, marked as paid and taken out of
// the pool. An empty pool ends it before anything is written.
void TabChance::GrantItem() {
  App* app = App::instance();
  if (!app) return;
  App::DinoFields d = app->Dino(dino);
  if (!d.picArr || d.picArr->empty()) return;
  const workshop::WorkshopRow& r = row();
  engine::Log::Info("toolnum" + std::to_string(toolNum));
  // One number runs across three kinds. If weapons start at 6 and decorations at 10, item 7 is
  // record 1, index 1, and item 12 is record 2, index 2.
  const int record = toolNum < r.firstWeapon ? 0 : toolNum < r.firstDecoration ? 1 : 2;
  const int index = toolNum - (record == 0 ? 0 : record == 1 ? r.firstWeapon : r.firstDecoration);
  if (std::vector<int>* won = d.art[record]; won && index >= 0) {
    // Growing the list fills the gap with zeros, so the items in between stay not won.
    if (static_cast<size_t>(index) >= won->size()) won->resize(static_cast<size_t>(index) + 1, 0);
    (*won)[static_cast<size_t>(index)] = 1;
    GameDataManager::SetIntArray(RecordKey(dino, record + 1), *won);
  }
  HidePriceTag(toolNum);
  if (d.payArr && toolNum >= 0 && static_cast<size_t>(toolNum) < d.payArr->size()) {
    (*d.payArr)[static_cast<size_t>(toolNum)] = 1;
    GameDataManager::SetIntArray("payArr" + std::to_string(dino), *d.payArr);
  }
  // Removes each copy of the item. Erasing moves the next entry into position i, so i advances
  // only when nothing was erased.
  for (size_t i = 0; i < d.picArr->size();) {
    if ((*d.picArr)[i] == toolNum) {
      d.picArr->erase(d.picArr->begin() + static_cast<std::ptrdiff_t>(i));
      GameDataManager::SetIntList("picArr" + Suffix(dino), *d.picArr);
    } else {
      ++i;
    }
  }
}

void TabChance::closeGoldTab() {
  // Declining while a claimed reward is still flying would pay it twice.
  if (isMove || isFly) return;
  // Closes the claim, so a reward callback that arrives after the decline grants nothing.
  isGetTool = false;
  OpenBox* rewards = OpenBox::Find();
  if (ranThing == 1) {
    // A declined item is parked with its dinosaur and number; declined gold is parked under a
    // fixed kind and value instead.
    if (rewards) rewards->ParkGift(dino, toolNum);
    SequentialPicture();
  } else if (rewards) {
    rewards->ParkGift(kGoldGiftKind, kGoldGiftValue);
  }
  ReadyNextPart();
  if (goldTab) goldTab->SetActive(false);
}

void TabChance::SequentialPicture() {
  if (!rePrize) {
    // Never past the dinosaur's last reward picture.
    if (toolCount <= row().sequentialLimit && toolCount + 2 <= row().shopItems) {
      // With 10 shop items and a sequentialLimit that allows it, toolCount 8 becomes 9 and shows
      // picture 10. The next call finds 11 above 10 and stays there.
      ++toolCount;
      ShowPictureOnProp(row().rewardPrefix + std::to_string(toolCount + 1));
    }
    PlayEffect(clip);
  }
}

void TabChance::closeClearTab() {
  SequentialPicture();
  lockGold = false;
}

// Frees the model and arms the part in pagNum: its tray piece can move, its slot gets a blink
// effect and the price label is renewed. Both flights and the decline end here.
void TabChance::ReadyNextPart() {
  LockModel(false);
  PackUpLan* tray = GetComponent<PackUpLan>();
  if (tray && tray->obj2) tray->obj2->SetActive(true);
  const workshop::WorkshopRow& r = row();
  sumCount* counter = GetComponent<sumCount>();
  App* app = App::instance();
  // Once pagNum is past the last part there is nothing to arm, and the tray object switched on
  // above is hidden again.
  if (pagNum <= r.parts) {
    if (engine::GameObject* piece = engine::Find("pag" + std::to_string(pagNum)))
      if (auto* move = piece->GetComponent<ImgMove>()) {
        move->SetEnabled(true);
        if (move->payObj) move->payObj->SetActive(true);
      }
    // The slot comes from the counter's blingNum, not from pagNum, so the counter must already
    // point at the next slot.
    if (counter)
      if (engine::GameObject* slot = counter->Slot(counter->blingNum))
        if (auto* light = slot->GetComponent<OnLight>()) light->onLightObj = slot->GetComponent<engine::Highlighter>();
    const int* parts = workshop::PartCounter(dino);
    workshop::SetText("payText", std::to_string(r.PriceOfPart(parts ? *parts : pagNum)));
  } else if (tray && tray->obj2) {
    tray->obj2->SetActive(false);
  }
  // Brings up the first painting hint, which OnLight replaces with pot3 when a part is touched.
  if (r.tutorial && app && app->isTeach == 1 && pot2) pot2->SetActive(true);
}
