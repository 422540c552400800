// The reward controller: panels, offers, the gift list, the flying gold and the flying item.
#include "rewards/OpenBox.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "hub/SliderBox.h"
#include "render/Animator.h"
#include "render/Sprite.h"
#include "rewards/PriezDraw.h"
#include "rewards/RewardItem.h"
#include "services/AdsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/DinoTable.h"
#include "state/GameDataManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

constexpr const char* kHubScene = "ChoiceDio";
constexpr const char* kGiftTemplate = "getThing/artBox";
constexpr const char* kNoThanks = "no thanks";
// A gift box's name: "ar" + kind + "Box" + position; its first child: "artThg" + value.
constexpr size_t kKindAt = 2;
constexpr size_t kNumberFrom = 6;

bool English() { return App::language == "en"; }

void Show(const engine::Ref<engine::GameObject>& g, bool show) {
  if (g) g->SetActive(show);
}
bool Visible(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

void SetSprite(engine::GameObject* g, const std::string& path) {
  if (auto* image = g ? g->GetComponent<engine::Image>() : nullptr)
    image->sprite = engine::Resources::Load<engine::Sprite>(path);
}
void SetSprite(const char* name, const std::string& path) { SetSprite(engine::Find(name), path); }
void SetText(engine::GameObject* g, const std::string& text) {
  if (auto* t = g ? g->GetComponent<engine::Text>() : nullptr) t->text = text;
}
void SetText(const char* name, const std::string& text) { SetText(engine::Find(name), text); }

void SetAnimatorEnabled(const char* name, bool on) {
  engine::GameObject* g = engine::Find(name);
  if (auto* a = g ? g->GetComponent<engine::Animator>() : nullptr) {
    a->SetEnabled(on);
    // A stopped wobble comes to rest in its first pose rather than wherever it was.
    if (!on && !a->states().empty()) a->Play(a->states().front().name, 0, 0);
  }
}

// The number in a name from `from` on; -1 when there is none.
int NumberIn(std::string_view name, size_t from) {
  if (name.size() <= from) return -1;
  int v = 0;
  auto [end, ec] = std::from_chars(name.data() + from, name.data() + name.size(), v);
  if (ec != std::errc() || end != name.data() + name.size()) return -1;
  return v;
}

void SaveRed(App& app) { GameDataManager::SetIntList("redArr", app.redArr); }

// Gold gift pictures and child names by gold code.
struct GoldGift {
  int code;
  const char* picture;
  const char* child;
  int amount;
};
constexpr GoldGift kGoldGifts[] = {
    {1, "getThing/300金币", "artThg100", 300},
    {2, "getThing/200金币", "artThg200", 200},
    {3, "getThing/500金币", "artThg500", 500},
    {4, "getThing/1k金币", "artThg1000", 1000},
};
const GoldGift* GoldGiftOf(int code) {
  for (const GoldGift& g : kGoldGifts)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace

int OpenBox::GoldCode(int amount) {
  for (const GoldGift& g : kGoldGifts)
    if (g.code > 1 && g.amount == amount) return g.code;
  return 0;
}

OpenBox* OpenBox::Find() {
  engine::GameObject* g = engine::Find("goldBan");
  return g ? g->GetComponent<OpenBox>() : nullptr;
}

bool OpenBox::OnHub() const {
  const engine::Scene* s = gameObject().scene();
  return s && s->name() == kHubScene;
}

void OpenBox::Resume() {
  // Never free the carousel or the model under a reward panel that is still open (the sign-in
  // panel after its gold lands, the gift list after a claimed gift, the draw panel after a prize).
  const bool open = Visible(signBan) || Visible(artBan) || Visible(lotteryBan) || Visible(goldBan) ||
                    Visible(gainGold) || Visible(gainTool);
  SetPaused(open);
}

void OpenBox::SetPaused(bool paused) {
  if (OnHub()) {
    if (_sliderBox) _sliderBox->SetPauseScroll(paused);
  } else if (pauseModel) {
    pauseModel(paused);
  }
}

void OpenBox::Start() {
  App* app = App::instance();
  // The adventure's wait counts down only while a hub or workshop screen is here.
  if (app) StartCoroutine(app->dinoTime());
  // 1. The countdown text and the sounds.
  if (engine::GameObject* t = engine::Find("timeText2")) _timeText2 = t;
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  goldClip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling");
  if (app) {
    app->redArr.resize(3, 0);
    // 2. A draw waits.
    if (app->redArr[0] == 1) Show(red1, true);
    // 3. The gift list, only while the badge says gifts wait.
    if (app->redArr[1] == 1) {
      Show(red2, true);
      ShowRedCount();
      const size_t n = std::min(app->giftChar1.size(), app->giftChar2.size());
      for (size_t i = 0; i < n; ++i) MakeGiftBox(app->giftChar1[i], app->giftChar2[i], static_cast<int>(i));
      SetGiftWobble(true);
    }
  }
  // 4. The hub shows today's sign-in as claimed.
  if (OnHub()) {
    if (app && app->signArr.size() > 1 && app->signArr[1] == 1) {
      Show(signOn, false);
      Show(signDown, true);
      Show(tickMode, true);
      if (signBan) SetSprite(signBan->FindChild("signBox"), "signYes");
    }
    if (engine::GameObject* s = engine::Find("SliderBox")) _sliderBox = s->GetComponent<SliderBox>();
  }
  // 5. The flying pieces.
  if (toolObj) resInitPos = toolObj->transform.position();
  if (_goldFly) anim = _goldFly->GetComponent<engine::Animator>();
}

void OpenBox::Update() {
  App* app = App::instance();
  if (!app) return;
  // 1. The chest countdown.
  if (_timeText2) SetText(_timeText2.get(), app->TimeText);
  // 2. A draw waits: the chest button wobbles and the badge shows.
  if (app->drawTime > 0) {
    SetAnimatorEnabled("table", true);
    app->redArr.resize(3, 0);
    if (app->redArr[0] == 0) {
      Show(red1, true);
      app->redArr[0] = 1;
      SaveRed(*app);
    }
  }
  // 3. The adventure's wait.
  UpdateAdventureEntry();
  // 4. An item result of the chest.
  if (isTurn) MakeItemOffer();
  // 5. The flying gold.
  if (_goldFly && _goldFly->activeInHierarchy() && anim) {
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    if (info.normalizedTime > 1 && _goldFly->name == "goldFly") CreditGold();
  }
  // 6. The flying item.
  UpdateToolFlight();
}

void OpenBox::CreditGold() {
  App* app = App::instance();
  Show(_goldFly, false);
  app->GoldStore += app->goldNum;
  // Credited once: a later show of the animation without a new amount adds nothing.
  app->goldNum = 0;
  SetText("GoldCout", std::to_string(app->GoldStore));
  GameDataManager::SetInt("GoldStore", app->GoldStore);
  isMove = false;
  Show(gainGold, false);
  Show(goldBan, false);
  Resume();
}

void OpenBox::FlyGold(int amount) {
  App* app = App::instance();
  if (!app) return;
  if (Visible(_goldFly) && app->goldNum != 0) {
    // The earlier gold is still flying: count it now rather than let the new amount replace it.
    app->GoldStore += app->goldNum;
    SetText("GoldCout", std::to_string(app->GoldStore));
    GameDataManager::SetInt("GoldStore", app->GoldStore);
  }
  app->goldNum = amount;
  isMove = true;
  if (_goldFly) {
    if (_goldFly->activeSelf() && anim && anim->hasState()) anim->Play(anim->GetCurrentAnimatorStateInfo(0).name, 0, 0);
    _goldFly->SetActive(true);
  }
}

void OpenBox::UpdateToolFlight() {
  if (!isMove || !toolObj) return;
  const float dt = engine::Time::deltaTime();
  toolObj->transform.Translate({kToolFlyX * dt, kToolFlyY * dt, 0.0f}, engine::Space::Self);
  if (toolObj->transform.position().y < kToolGoneY) {
    toolObj->transform.SetPosition(resInitPos);
    toolObj->SetActive(false);
    isMove = false;
    Show(gainTool, false);
    Resume();
  }
}

void OpenBox::MakeItemOffer() {
  App* app = App::instance();
  int d = app->recordNum;
  if (d == 0) {
    // On the hub: any unlocked dinosaur.
    std::vector<int> unlocked;
    for (size_t i = 0; i < app->lockArr.size() && i < static_cast<size_t>(dino::kDinoCount); ++i)
      if (app->lockArr[i] == 1) unlocked.push_back(static_cast<int>(i));
    d = unlocked.empty() ? 1 : unlocked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unlocked.size())))] + 1;
    dinoNum = d;
  }
  if (d < 1 || d > dino::kDinoCount) d = 1;
  std::vector<int>& pool = *app->Dino(d).picArr;
  if (pool.empty()) {
    // Nothing left to win: 500 gold instead.
    OfferGold(kFallbackGold);
  } else {
    const int n = engine::Random::Range(0, static_cast<int>(pool.size()));
    toolNum = pool[static_cast<size_t>(n)];
    if (toolObj) SetSprite(toolObj.get(), RewardItem::Picture(d, toolNum));
    Show(gainTool, true);
    dinoNum = d;
    // The picture belongs to the item offer only.
    Show(toolObj, true);
  }
  if (English()) {
    SetSprite("getArtImage", "En/earnEn");
    SetSprite("artGet", "En/claim");
    SetText("getArtText", kNoThanks);
  }
  isTurn = false;
}

void OpenBox::OfferGold(int amount) {
  App* app = App::instance();
  if (!app) return;
  Show(gainGold, true);
  if (English()) {
    SetSprite("getGoldImage", "En/earnEn");
    SetSprite("doubleGet", "En/douClaimEn");
    SetText("getGoldText", kNoThanks);
  }
  const int code = GoldCode(amount);
  if (const GoldGift* g = GoldGiftOf(code)) SetSprite("goldGif", g->picture);
  app->goldAmount = amount;
  GameDataManager::SetInt("goldAmount", app->goldAmount);
}

// ---- panels ----

void OpenBox::openLottery() {
  PlayEffect(clip);
  Show(lotteryBan, true);
  SetPaused(true);
}

void OpenBox::closeLottery() {
  PlayEffect(clip);
  engine::GameObject* lottery = engine::Find("lottery");
  PriezDraw* draw = lottery ? lottery->GetComponent<PriezDraw>() : nullptr;
  if (!draw || draw->isStop) Show(lotteryBan, false);
  Resume();
  AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
}

void OpenBox::openArt() {
  PlayEffect(clip);
  Show(artBan, true);
  SetPaused(true);
  if (English()) SetText("artBanText", "Gifts list");
}

void OpenBox::openGold() {
  PlayEffect(clip);
  Show(goldBan, true);
  SetPaused(true);
  if (!English()) return;
  SetSprite("moreImage", "En/moreGoldEn");
  if (Visible(chance1)) SetSprite("addBtn1", "En/claim");
  if (Visible(chance2)) {
    SetSprite("addBtn2", "En/miniPlay");
    SetSprite("chance2Image", "En/miniEn");
  }
}

void OpenBox::closeBan() {
  PlayEffect(clip);
  Show(artBan, false);
  Show(goldBan, false);
  Resume();
  AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
}

void OpenBox::openSign() {
  PlayEffect(clip);
  Show(signBan, true);
  if (OnHub()) SetPaused(true);
  if (!English()) return;
  SetSprite("signImage", "En/signEn");
  if (Visible(signOn)) SetSprite(signOn.get(), "En/signBtnEn");
  if (Visible(signDown)) SetSprite(signDown.get(), "En/signedEn");
}

void OpenBox::closeSign() {
  PlayEffect(clip);
  Show(signBan, false);
  if (OnHub()) Resume();
}

// ---- offers ----

void OpenBox::getTool() {
  engine::Ref<OpenBox> self(this);
  AdsManager::instance()->ShowRewardAd([self] {
    if (self) self->rewardedTool();
  });
}

void OpenBox::rewardedTool() {
  PlayEffect(clip);
  if (isMove) return;
  GrantItem(dinoNum, toolNum);
  isMove = true;
}

void OpenBox::rewardedGold() {
  PlayEffect(goldClip);
  FlyGold(kMoreGold);
}

void OpenBox::rewardedDoubleGold() {
  PlayEffect(goldClip);
  App* app = App::instance();
  if (app) FlyGold(2 * app->goldAmount);
}

void OpenBox::closeTableBan() {
  PlayEffect(clip);
  if (isMove) return;
  App* app = App::instance();
  if (!app) return;
  // Only an offer on the screen becomes a gift: the badge counts gifts, never presses.
  if (Visible(gainGold)) {
    const int code = GoldCode(app->goldAmount);
    if (code != 0) ParkGift(0, code);
  } else if (Visible(gainTool)) {
    ParkGift(dinoNum, toolNum);
  }
  SetGiftWobble(true);
  Show(toolObj, false);
  Show(gainGold, false);
  Show(gainTool, false);
  Resume();
}

// ---- the gift list ----

void OpenBox::ParkGift(int kind, int value) {
  App* app = App::instance();
  if (!app) return;
  app->redArr.resize(3, 0);
  app->redArr[1] = 1;
  app->redArr[2] += 1;
  SaveRed(*app);
  Show(red2, true);
  ShowRedCount();
  // Both lists keep one entry per gift: a list that got out of step is cut to the shorter.
  const size_t n = std::min(app->giftChar1.size(), app->giftChar2.size());
  app->giftChar1.resize(n);
  app->giftChar2.resize(n);
  app->giftChar1.push_back(kind);
  app->giftChar2.push_back(value);
  GameDataManager::SetIntList("giftChar2", app->giftChar2);
  GameDataManager::SetIntList("giftChar1", app->giftChar1);
  MakeGiftBox(kind, value, static_cast<int>(app->giftChar2.size()) - 1);
  SetGiftWobble(true);
}

void OpenBox::RemoveGift(int position) {
  App* app = App::instance();
  if (!app) return;
  app->redArr.resize(3, 0);
  if (app->redArr[1] != 1) return;
  app->redArr[2] -= 1;
  SaveRed(*app);
  ShowRedCount();
  if (app->redArr[2] < 1) {
    app->redArr[1] = 0;
    SaveRed(*app);
    Show(red2, false);
    SetGiftWobble(false);
  }
  const size_t p = static_cast<size_t>(position);
  if (position < 0 || p >= app->giftChar1.size() || p >= app->giftChar2.size()) return;
  app->giftChar1.erase(app->giftChar1.begin() + position);
  app->giftChar2.erase(app->giftChar2.begin() + position);
  GameDataManager::SetIntList("giftChar1", app->giftChar1);
  GameDataManager::SetIntList("giftChar2", app->giftChar2);
  // The boxes after it move up one place, like their entries.
  for (engine::GameObject* box : GiftBoxes()) {
    const int at = NumberIn(box->name, kNumberFrom);
    if (at > position) box->name = box->name.substr(0, kNumberFrom) + std::to_string(at - 1);
  }
}

std::vector<engine::GameObject*> OpenBox::GiftBoxes() const {
  std::vector<engine::GameObject*> out;
  if (!conBox) return out;
  for (auto& child : conBox->children())
    if (!child->isDestroyPending() && child->name.rfind("ar", 0) == 0 && child->name.size() > kNumberFrom &&
        child->name.compare(3, 3, "Box") == 0)
      out.push_back(child.get());
  return out;
}

engine::GameObject* OpenBox::MakeGiftBox(int kind, int value, int position) {
  if (kind < 0 || kind > dino::kDinoCount || !conBox) return nullptr;
  engine::GameObject* tmpl = engine::Resources::LoadTemplate(kGiftTemplate);
  if (!tmpl) return nullptr;
  engine::GameObject* box = engine::Instantiate(*tmpl, &conBox->transform);
  box->name = "artBox" + std::to_string(kind);
  box->transform.localScale = engine::Vector3(1.0f);
  if (English()) SetSprite(box, "En/kuangEn");
  engine::Transform* first = box->transform.childCount() > 0 ? box->transform.GetChild(0) : nullptr;
  if (first) {
    if (kind == 0) {
      if (const GoldGift* g = GoldGiftOf(value)) {
        SetSprite(&first->gameObject(), g->picture);
        first->gameObject().name = g->child;
      }
    } else {
      SetSprite(&first->gameObject(), RewardItem::Picture(kind, value));
      first->gameObject().name = "artThg" + std::to_string(value);
    }
  }
  box->name = "ar" + std::to_string(kind) + "Box" + std::to_string(position);
  box->SetActive(true);
  return box;
}

void OpenBox::ShowRedCount() {
  App* app = App::instance();
  if (!red2 || !app || app->redArr.size() < 3) return;
  if (red2->transform.childCount() > 0) SetText(&red2->transform.GetChild(0)->gameObject(), std::to_string(app->redArr[2]));
}

void OpenBox::SetGiftWobble(bool on) { SetAnimatorEnabled("giftBox", on); }

// ---- the item grant ----

bool OpenBox::GrantItem(int d, int p) {
  App* app = App::instance();
  if (!app || d < 1 || d > dino::kDinoCount) return false;
  App::DinoFields f = app->Dino(d);
  if (f.picArr->empty()) return false;
  int record = 0, index = 0;
  if (!RewardItem::RecordOf(d, p, record, index)) {
    engine::Log::Warning("OpenBox: dinosaur " + std::to_string(d) + " has no item " + std::to_string(p));
    return false;
  }
  // 1. Won as a reward.
  std::vector<int>& rec = *f.art[record];
  if (rec.size() <= static_cast<size_t>(index)) rec.resize(static_cast<size_t>(index) + 1, 0);
  rec[static_cast<size_t>(index)] = 1;
  GameDataManager::SetIntArray(RewardItem::RecordKey(d, record), rec);
  // 2. In that dinosaur's own workshop its price tag goes.
  if (app->recordNum == d && hidePriceTag) hidePriceTag(p);
  // 3. Owned.
  if (f.payArr->size() <= static_cast<size_t>(p)) f.payArr->resize(static_cast<size_t>(p) + 1, 0);
  (*f.payArr)[static_cast<size_t>(p)] = 1;
  GameDataManager::SetIntArray("payArr" + std::to_string(d), *f.payArr);
  // 4. Out of the reward pool.
  auto it = std::find(f.picArr->begin(), f.picArr->end(), p);
  if (it != f.picArr->end()) f.picArr->erase(it);
  GameDataManager::SetIntList("picArr" + f.suffix, *f.picArr);
  // 5. The favoured front of the pool narrows (a width, never below 0).
  if (*f.ranCount >= p && *f.ranCount > 0) {
    *f.ranCount -= 1;
    GameDataManager::SetInt("ranCount" + f.suffix, *f.ranCount);
  }
  return true;
}

void OpenBox::FlyItem(int d, int p) {
  if (!toolObj) return;
  SetSprite(toolObj.get(), RewardItem::Picture(d, p));
  toolObj->SetActive(true);
  toolObj->transform.SetPosition(resInitPos);
  isMove = true;
}
