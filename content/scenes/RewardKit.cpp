// The reward row, its panels and flying pieces, built the same way on the hub and in every
// workshop (see RewardKit.h). Design pixels of the 1080 × 1920 canvas.
#include "scenes/RewardKit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/Resource.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Animator.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "rewards/GetThings.h"
#include "rewards/GoldMove.h"
#include "rewards/OpenBox.h"
#include "rewards/PriezDraw.h"
#include "rewards/SignView.h"
#include "scenes/UiKit.h"
#include "services/AdsManager.h"
#include "state/App.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiParticleRenderer.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

// Builds the reward interface around one OpenBox component. BuildGoldBan adds that component, then
// makes three canvases, one above the other, for the button row, the panels and the flying pieces,
// and stores the built objects in its fields. The buttons reach OpenBox, PriezDraw or SignView
// through checked handles. Panels and flying pieces start hidden and wait to be shown. The chest
// and the wobble are posed from normalised time, while the flying coins are particles.
// RegisterRewardTemplates stands apart: it supplies the gift card by name.
constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.55f};
using kit::kOutline;
constexpr float kPi = std::numbers::pi_v<float>;

// The flying gold: how long the coins take to reach the counter (the credit follows).
constexpr float kGoldFlySeconds = 1.4f;
// Serves both as the particle limit and as the size of the single burst, so the whole burst fits.
constexpr int kFlyCoins = 50;
// The chest's opening.
constexpr float kChestOpenSeconds = 1.2f;
// Height of the lid's hinge over the chest's centre. The body is centred at -70 and 276 tall, so
// its top is at 68, and 23 pixels below that is 45. The resting layout and the opening pose both
// use it, so the lid does not jump when the animation starts.
constexpr float kLidSeat = 45.0f;

bool English() { return App::language == "en"; }

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, engine::Color color,
                    Vector2 offset, Vector2 box, bool outline) {
  return kit::MakeLabel(parent, name, text, size, color, {0.5f, 0.5f}, offset, box, outline);
}

void Backdrop(engine::Transform* parent) { kit::MakeBackdrop(parent, kDim); }

void SlicedPanel(engine::Transform* parent, const std::string& name, Vector2 offset, Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, "UI/panelCream", {0.5f, 0.5f}, offset, size);
  // Only a real picture gets the border and the sliced type; a missing one stays a plain image.
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);
    panel->type = engine::Image::Type::Sliced;
  }
}

/// A panel group: hidden, dimming the screen behind it, with a cream board.
engine::GameObject* Panel(engine::Transform* root, const std::string& name, Vector2 size) {
  engine::GameObject* panel = kit::MakeGroup(root, name);
  Backdrop(&panel->transform);
  // The backdrop and the board come first, so whatever a caller adds to the returned group draws
  // over them.
  SlicedPanel(&panel->transform, name + "Board", {0, 0}, size);
  panel->SetActive(false);
  return panel;
}

/// A title ribbon with words in the screen's language.
void Ribbon(engine::Transform* parent, const std::string& name, const std::string& cn, const std::string& en, float y) {
  kit::MakeImage(parent, name + "Ribbon", "UI/ribbon", {0.5f, 0.5f}, {0, y}, {760, 190});
  // The words carry the bare name and the picture the name with "Ribbon" added. They sit 12 pixels
  // above the picture's centre.
  Label(parent, name, English() ? en : cn, 64, kit::kWhite, {0, y + 12}, {600, 110}, true);
}

/// A button calling an OpenBox operation through a handle.
engine::Button* BoxButton(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                          Vector2 offset, Vector2 size, OpenBox* box, void (OpenBox::*op)()) {
  engine::Ref<OpenBox> ref(box);
  return kit::MakeButton(parent, name, sprite, anchor, offset, size, [ref, op] {
    if (ref) (ref.get()->*op)();
  });
}

/// A button that asks for a rewarded ad and then runs an OpenBox operation.
engine::Button* AdButton(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 offset,
                         Vector2 size, OpenBox* box, void (OpenBox::*reward)()) {
  engine::Ref<OpenBox> ref(box);
  return kit::MakeButton(parent, name, sprite, {0.5f, 0.5f}, offset, size, [ref, reward] {
    // The ad ends long after the press, and the panel may be gone by then. So the inner handler
    // copies the handle and tests it again, and the reward runs only when the ad service calls
    // back.
    AdsManager::instance()->ShowRewardAd([ref, reward] {
      if (ref) (ref.get()->*reward)();
    });
  });
}

/// A words-only button ("no thanks"): the words are the target.
engine::Button* TextButton(engine::Transform* parent, const std::string& name, const std::string& textName, Vector2 offset,
                           OpenBox* box, void (OpenBox::*op)()) {
  engine::Button* b = BoxButton(parent, name, "", {0.5f, 0.5f}, offset, {420, 120}, box, op);
  // Invisible, but it remains the area that takes the press.
  b->GetComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
  Label(&b->transform(), textName, "不用了", 54, kit::kBrown, {0, 0}, {420, 110}, false);
  return b;
}

/// A button that asks for attention: it rocks and breathes while its animation runs.
void AddWobble(engine::GameObject* g) {
  auto* a = g->AddComponent<engine::Animator>();
  a->AddState("wobble", 1.1f, true);
  a->SetPose("wobble", [](engine::Animator& self, float t) {
    // One full sine over the state. Multiplying it by its own size keeps the sign but flattens it
    // near zero, so the button rests a moment between swings of up to 9 degrees.
    const float s = std::sin(2.0f * kPi * t);
    self.transform().localRotation = engine::EulerToQuat({0.0f, 0.0f, 9.0f * s * std::fabs(s)});
    // Swells from 1.0 to 1.06 at t = 0.5 and back. Angle and scale are both at rest at t = 0 and t
    // = 1, so the loop has no visible seam.
    self.transform().localScale = Vector3(1.0f + 0.06f * (1.0f - std::cos(2.0f * kPi * t)) * 0.5f);
  });
  // Built switched off; the button stays still until something enables its Animator.
  a->SetEnabled(false);
}

/// A red badge at the upper right of a button, hidden; its first child is the number.
engine::GameObject* Badge(engine::Transform* button, const std::string& name, bool withNumber) {
  // Anchored to the button's upper right corner and moved in by 22 pixels each way, so it overlaps
  // the corner.
  engine::Image* badge = kit::MakeImage(button, name, "UI/redBadge", {1.0f, 1.0f}, {-22, -22}, {74, 74});
  badge->raycastTarget = false;
  if (withNumber) {
    engine::Text* n = kit::MakeText(&badge->transform(), name + "Num", "0", 40, kit::kWhite, {0.5f, 0.5f}, {0, 2}, {74, 74});
    n->outline = true;
    n->outlineColor = kOutline;
    n->outlineWidth = 3.0f;
  }
  badge->gameObject().SetActive(false);
  return &badge->gameObject();
}

// Re-runs the flying-gold animation each time it is shown: the credit waits for the whole flight.
class ReplayOnShow : public engine::Component {
 public:
  std::string state;
  void OnEnable() override {
    // Starts the state again at time 0, even if the object was hidden halfway through the last
    // run.
    if (auto* a = GetComponent<engine::Animator>()) a->Play(state, 0, 0);
    for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
      // From the start, whatever the last flight left.
      ps->Stop(false);
      // Stopping only ends new coins. Clearing also removes those still in the air, so that a new
      // flight starts with its own burst alone.
      ps->Clear(false);
      ps->Play(false);
    }
  }
};

// ---- the reward row ----

// Returns the height of the next free place in the row.
float BuildRow(engine::Transform* root, OpenBox* box, const GoldBanOptions& o) {
  // Distance between the button centres. With buttonsTop = 200 the chest is at y -200, the gift at
  // -445, more gold at -640 and sign-in at -835, and the returned next place is -1030.
  const float step = 195.0f;
  float y = -o.buttonsTop;
  engine::Button* chest = BoxButton(root, "lotteryBtn", "UI/btnChest", {1, 1}, {-105, y}, {170, 170}, box, &OpenBox::openLottery);
  box->red1 = Badge(&chest->transform(), "red1", false);
  engine::Text* time = kit::MakeText(root, "timeText2", "", 40, kit::kWhite, {1, 1}, {-105, y - 112}, {220, 56});
  time->outline = true;
  time->outlineColor = kOutline;
  time->outlineWidth = 4.0f;
  // The extra 50 makes room for the clock text, which reaches 140 pixels below the chest button's
  // centre; the gift button's top edge is then 160 below it.
  y -= step + 50.0f;
  engine::Button* gift = BoxButton(root, "giftBox", "UI/btnGift", {1, 1}, {-105, y}, {170, 170}, box, &OpenBox::openArt);
  AddWobble(&gift->gameObject());
  box->red2 = Badge(&gift->transform(), "red2", true);
  y -= step;
  BoxButton(root, "moreGoldBtn", "UI/btnMoreGold", {1, 1}, {-105, y}, {170, 170}, box, &OpenBox::openGold);
  y -= step;
  BoxButton(root, "signBtnOpen", "UI/btnSign", {1, 1}, {-105, y}, {170, 170}, box, &OpenBox::openSign);
  return y - step;
}

// ---- the chest draw panel ----

// The chest: body, lid (its pivot on the hinge) and the glow that rises when it opens. The
// lid swings up toward the child (it turns over its hinge and shrinks into the back), the glow
// grows and turns, and three sparkles jump out.
engine::GameObject* BuildChest(engine::Transform* parent) {
  // The parts are drawn in the order they are made: the glow at the back, then the inside, the
  // body, the lid and the sparkles. The pose finds the moving ones by name, so the names must stay
  // in step with it.
  engine::GameObject* chest = engine::CreateObject("chest", parent);
  kit::Place(chest, {0.5f, 0.5f}, {0, 0}, {520, 460});
  engine::Image* glow = kit::MakeImage(&chest->transform, "chestGlow", "UI/chestGlow", {0.5f, 0.5f}, {0, 90}, {620, 620});
  glow->raycastTarget = false;
  // Transparent at rest; the pose raises the alpha.
  glow->color = engine::Color(1, 1, 1, 0);
  engine::Image* inside = kit::MakeImage(&chest->transform, "chestInside", "UI/chestInside", {0.5f, 0.5f}, {0, 70}, {460, 150});
  inside->raycastTarget = false;
  engine::Image* body = kit::MakeImage(&chest->transform, "chestBase", "UI/chestBase", {0.5f, 0.5f}, {0, -70}, {500, 276});
  body->raycastTarget = false;
  // The lid's lower edge sits on the seam, 23 pixels into the body's picture.
  engine::Image* lid = kit::MakeImage(&chest->transform, "chestLid", "UI/chestLid", {0.5f, 0.5f}, {0, kLidSeat}, {500, 207});
  lid->raycastTarget = false;
  // With the pivot on its lower edge the lid shrinks and turns about the hinge and not about its
  // middle. The position is measured to the pivot, so it is set again afterwards to put that edge
  // on the seam.
  lid->rectTransform()->pivot = {0.5f, 0.0f};
  lid->rectTransform()->anchoredPosition = {0, kLidSeat};
  for (int i = 0; i < 3; ++i) {
    engine::Image* s = kit::MakeImage(&chest->transform, "chestSpark" + std::to_string(i), "UI/sparkle", {0.5f, 0.5f}, {0, 60}, {110, 110});
    s->raycastTarget = false;
    s->color = engine::Color(1, 1, 1, 0);
  }
  auto* a = chest->AddComponent<engine::Animator>();
  // The state's name comes from PriezDraw, so the builder and the component cannot drift apart.
  a->AddState(PriezDraw::kOpenState, kChestOpenSeconds, false);
  a->SetPose(PriezDraw::kOpenState, [](engine::Animator& self, float t) {
    engine::GameObject& c = self.gameObject();
    // Fast at first and slow at the end: halfway through its time a movement has already covered
    // 0.75 of the way.
    auto ease = [](float x) { return 1.0f - (1.0f - x) * (1.0f - x); };
    // The lid is fully open at t = 0.45; the rest of the state belongs to the glow and the
    // sparkles.
    const float open = ease(std::clamp(t / 0.45f, 0.0f, 1.0f));
    if (engine::GameObject* lidObj = c.FindChild("chestLid")) {
      // Swung back on its hinge: seen from the front it rises and grows short, with a little
      // rock as it goes.
      lidObj->transform.localScale = Vector3(1.0f, 1.0f - 0.5f * open, 1.0f);
      // The sine of π × open is zero both closed and open, so the lid leans by 6 degrees only on
      // the way and ends straight.
      lidObj->transform.localRotation = engine::EulerToQuat({0.0f, 0.0f, -6.0f * std::sin(kPi * open)});
      // The hinge itself rises from 45 to 170 as the lid opens.
      if (auto* r = lidObj->GetComponent<engine::RectTransform>()) r->anchoredPosition = {0.0f, kLidSeat + 125.0f * open};
    }
    // Nothing until t = 0.2, when the lid is already on its way up; full light from t = 0.6.
    const float shine = std::clamp((t - 0.2f) / 0.4f, 0.0f, 1.0f);
    if (engine::GameObject* g = c.FindChild("chestGlow")) {
      // From t = 0.85 the light goes out again: at t = 0.925 the alpha is 0.5, and at t = 1 it is
      // 0.
      if (auto* img = g->GetComponent<engine::Image>()) img->color.a = shine * (t < 0.85f ? 1.0f : (1.0f - t) / 0.15f + 0.0f);
      g->transform.localScale = Vector3(0.4f + 0.8f * shine);
      g->transform.localRotation = engine::EulerToQuat({0.0f, 0.0f, 90.0f * t});
    }
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* s = c.FindChild("chestSpark" + std::to_string(i));
      if (!s) continue;
      // Each sparkle has its own 0 to 1 progress and starts 0.1 after the one before: they run
      // from 0.35 to 0.8, from 0.45 to 0.9 and from 0.55 to 1.0.
      const float k = std::clamp((t - 0.35f - 0.1f * static_cast<float>(i)) / 0.45f, 0.0f, 1.0f);
      const float dir = static_cast<float>(i - 1);
      // They fan out to x -190, 0 and 190 while rising from 60 to 200. The squared term slows the
      // climb: at k = 0.5 the height is already 160.
      s->GetComponent<engine::RectTransform>()->anchoredPosition = {dir * 190.0f * k, 60.0f + 260.0f * k - 120.0f * k * k};
      // Hidden before the start and after the end, and dimming in between: alpha 0.75 at k = 0.5.
      // Without the test on k a waiting sparkle would be fully visible.
      if (auto* img = s->GetComponent<engine::Image>()) img->color.a = k > 0 && k < 1 ? 1.0f - k * k : 0.0f;
      s->transform.localScale = Vector3(0.6f + 0.6f * k);
    }
  });
  // At speed 0 the chest stays closed in its first pose until something sets the speed.
  a->speed = 0;
  return chest;
}

// PriezDraw sits on the "lottery" group and runs the draw; this function only gives it the chest,
// the waiting picture and the wheel object. The close button goes to OpenBox instead.
engine::GameObject* BuildLotteryPanel(engine::Transform* root, OpenBox* box) {
  engine::GameObject* panel = Panel(root, "lotteryBan", {920, 1200});
  engine::Transform* p = &panel->transform;
  Ribbon(p, "lotteryTitle", "幸运宝箱", "Lucky Chest", 530);
  engine::GameObject* lottery = kit::MakeGroup(p, "lottery");
  auto* draw = lottery->AddComponent<PriezDraw>();
  engine::Ref<PriezDraw> drawRef(draw);
  // The chest itself is the button (it rocks while a draw waits).
  engine::Button* table = kit::MakeButton(&lottery->transform, "table", "", {0.5f, 0.5f}, {0, 90}, {560, 520}, [drawRef] {
    if (drawRef) drawRef->StartTurnWheel();
  });
  // The press area is invisible and, at 560 × 520, somewhat larger than the chest inside it.
  table->GetComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
  AddWobble(&table->gameObject());
  // Being a child of the button, the chest rocks when the button's wobble is enabled.
  draw->goldBox = BuildChest(&table->transform());
  // Centred on the chest and made after it, so it draws over it. The raycast is off so that it
  // does not take presses meant for the button below.
  engine::Image* wait = kit::MakeImage(&lottery->transform, "boxImage", "UI/chestWait", {0.5f, 0.5f}, {0, 90}, {300, 300});
  wait->raycastTarget = false;
  draw->boxImage = &wait->gameObject();
  // An empty object with no picture; it exists so that PriezDraw has a rollPanel to work on.
  engine::GameObject* wheel = engine::CreateObject("rollPanel", &lottery->transform);
  kit::Place(wheel, {0.5f, 0.5f}, {0, 0}, {10, 10});
  draw->rollPanel = wheel;
  kit::MakeImage(&lottery->transform, "timeBadge", "UI/timeBadge", {0.5f, 0.5f}, {0, -260}, {360, 110});
  engine::Text* time = kit::MakeText(&lottery->transform, "timeText", "", 56, kit::kWhite, {0.5f, 0.5f}, {26, -258}, {240, 90});
  time->outline = true;
  time->outlineColor = kOutline;
  Label(p, "lotteryHint", English() ? "Tap the chest when the clock is done!" : "时间到了就点宝箱吧！", 44, kit::kBrown, {0, -400},
        {820, 80}, false);
  BoxButton(p, "closeLottery", "UI/btnClose", {0.5f, 0.5f}, {405, 545}, {150, 150}, box, &OpenBox::closeLottery);
  return panel;
}

// ---- the gift list ----

engine::GameObject* BuildGiftPanel(engine::Transform* root, OpenBox* box) {
  engine::GameObject* panel = Panel(root, "artBan", {940, 1320});
  engine::Transform* p = &panel->transform;
  kit::MakeImage(p, "artRibbon", "UI/ribbon", {0.5f, 0.5f}, {0, 590}, {760, 190});
  Label(p, "artBanText", "礼物列表", 64, kit::kWhite, {0, 602}, {600, 110}, true);
  engine::GameObject* con = engine::CreateObject("conBox", p);
  kit::Place(con, {0.5f, 0.5f}, {0, -40}, {860, 1080});
  auto* grid = con->AddComponent<engine::GridLayoutGroup>();
  // Three cells of 250 and two gaps of 30 make 810, which fits the 860-wide box. In height, three
  // rows take 10 + 840 + 60 = 910 of 1080; a fourth would not fit.
  grid->columns = 3;
  // The same size as the "getThing/artBox" card that RegisterRewardTemplates makes.
  grid->cellSize = {250, 280};
  grid->spacing = {30, 30};
  grid->paddingTop = 10;
  // The box is left empty here; OpenBox gets it as the place for the gift cards.
  box->conBox = con;
  Label(p, "artHint", English() ? "Watch a video to open a gift" : "看视频打开礼物", 42, kit::kBrown, {0, -600}, {820, 70}, false);
  BoxButton(p, "closeArt", "UI/btnClose", {0.5f, 0.5f}, {415, 605}, {150, 150}, box, &OpenBox::closeBan);
  return panel;
}

// ---- more gold ----

engine::GameObject* BuildMoreGoldPanel(engine::Transform* root, OpenBox* box, const GoldBanOptions& o) {
  engine::GameObject* panel = Panel(root, "moreGoldBan", {920, 1120});
  engine::Transform* p = &panel->transform;
  kit::MakeImage(p, "moreImage", "UI/moreGold", {0.5f, 0.5f}, {0, 470}, {680, 200});
  // The two offers are separate objects, so each can be shown or hidden alone. Their centres are
  // 410 apart, which leaves 50 pixels between the 360-tall boards.
  engine::GameObject* c1 = engine::CreateObject("chance1", p);
  kit::Place(c1, {0.5f, 0.5f}, {0, 140}, {820, 380});
  kit::MakeImage(&c1->transform, "chance1Back", "UI/panelBlue", {0.5f, 0.5f}, {0, 0}, {820, 360});
  kit::MakeImage(&c1->transform, "chance1Image", "getThing/1k金币", {0.5f, 0.5f}, {-230, 0}, {290, 290});
  AdButton(&c1->transform, "addBtn1", "UI/claim", {150, 0}, {400, 158}, box, &OpenBox::rewardedGold);
  engine::GameObject* c2 = engine::CreateObject("chance2", p);
  kit::Place(c2, {0.5f, 0.5f}, {0, -270}, {820, 380});
  kit::MakeImage(&c2->transform, "chance2Back", "UI/panelBlue", {0.5f, 0.5f}, {0, 0}, {820, 360});
  kit::MakeImage(&c2->transform, "chance2Image", "UI/mini", {0.5f, 0.5f}, {-230, 0}, {300, 300});
  engine::Ref<OpenBox> ref(box);
  // Copied because o is only a reference and may be gone by the time the button is pressed.
  std::function<void()> games = o.openMiniGames;
  kit::MakeButton(&c2->transform, "addBtn2", "UI/miniPlay", {0.5f, 0.5f}, {150, 0}, {400, 158}, [ref, games] {
    // Closes this panel before the mini-games open, so the two do not lie over each other. An
    // empty openMiniGames is allowed: the press then just closes the panel.
    if (ref) ref->closeBan();
    if (games) games();
  });
  box->chance1 = c1;
  box->chance2 = c2;
  BoxButton(p, "closeMoreGold", "UI/btnClose", {0.5f, 0.5f}, {405, 505}, {150, 150}, box, &OpenBox::closeBan);
  return panel;
}

// ---- daily sign-in ----

engine::GameObject* BuildSignPanel(engine::Transform* root, OpenBox* box) {
  // Made by hand and not through Panel() because the board has its own name, "signBoard", where
  // Panel() would give "signBanBoard".
  engine::GameObject* panel = kit::MakeGroup(root, "signBan");
  panel->SetActive(false);
  Backdrop(&panel->transform);
  SlicedPanel(&panel->transform, "signBoard", {0, 0}, {920, 1240});
  engine::Transform* p = &panel->transform;
  kit::MakeImage(p, "signImage", "UI/signTitle", {0.5f, 0.5f}, {0, 545}, {680, 200});
  kit::MakeImage(p, "signBox", "UI/signGift", {0.5f, 0.5f}, {0, 250}, {330, 330})->raycastTarget = false;
  engine::Image* tick = kit::MakeImage(p, "tickMode", "En/regi0", {0.5f, 0.5f}, {0, -90}, {820, 270});
  tick->raycastTarget = false;
  tick->gameObject().SetActive(false);
  auto* sign = panel->AddComponent<SignView>();
  engine::Ref<SignView> signRef(sign);
  engine::Button* on = kit::MakeButton(p, "signBtn", "UI/signBtn", {0.5f, 0.5f}, {0, -380}, {460, 170}, [signRef] {
    if (signRef) signRef->OnSignClick();
  });
  // In the same place and size as the sign button and hidden, so that showing one and hiding the
  // other looks like a single button changing.
  engine::Image* down = kit::MakeImage(p, "signBtn2", "UI/signed", {0.5f, 0.5f}, {0, -380}, {460, 170});
  down->gameObject().SetActive(false);
  BoxButton(p, "closeSignBtn", "UI/btnClose", {0.5f, 0.5f}, {405, 565}, {150, 150}, box, &OpenBox::closeSign);
  sign->signBan = panel;
  sign->tickMode = &tick->gameObject();
  sign->signOn = &on->gameObject();
  sign->signDown = &down->gameObject();
  // OpenBox gets the same four objects as SignView, so both components act on the same widgets; a
  // new widget for one may be needed in the other.
  box->signBan = panel;
  box->tickMode = sign->tickMode;
  box->signOn = sign->signOn;
  box->signDown = sign->signDown;
  return panel;
}

// ---- the offers after a draw ----

engine::GameObject* BuildGoldOffer(engine::Transform* root, OpenBox* box) {
  engine::GameObject* panel = Panel(root, "gainGold", {820, 940});
  engine::Transform* p = &panel->transform;
  kit::MakeImage(p, "getGoldImage", "UI/earn", {0.5f, 0.5f}, {0, 400}, {640, 190});
  kit::MakeImage(p, "goldShine", "UI/chestGlow", {0.5f, 0.5f}, {0, 90}, {520, 520})->raycastTarget = false;
  kit::MakeImage(p, "goldGif", "getThing/500金币", {0.5f, 0.5f}, {0, 90}, {380, 380})->raycastTarget = false;
  // Two ways out: the large button runs rewardedDoubleGold after an ad, while the words below it
  // call closeTableBan at once, with no ad.
  AdButton(p, "doubleGet", "UI/douClaim", {0, -230}, {480, 166}, box, &OpenBox::rewardedDoubleGold);
  TextButton(p, "getGoldBtn", "getGoldText", {0, -380}, box, &OpenBox::closeTableBan);
  return panel;
}

engine::GameObject* BuildItemOffer(engine::Transform* root, OpenBox* box) {
  engine::GameObject* panel = Panel(root, "gainTool", {820, 940});
  engine::Transform* p = &panel->transform;
  kit::MakeImage(p, "getArtImage", "UI/earn", {0.5f, 0.5f}, {0, 400}, {640, 190});
  // The shine has no item picture of its own. The picture is "toolObj" from BuildFlyers, which
  // stands at the same offset, (0, 90), on the canvas above the panels.
  kit::MakeImage(p, "toolShine", "UI/chestGlow", {0.5f, 0.5f}, {0, 90}, {520, 520})->raycastTarget = false;
  // Calls getTool directly; unlike the gold offer, no ad comes first.
  BoxButton(p, "artGet", "UI/claim", {0.5f, 0.5f}, {0, -230}, {440, 170}, box, &OpenBox::getTool);
  TextButton(p, "getArtBtn", "getArtText", {0, -380}, box, &OpenBox::closeTableBan);
  return panel;
}

// ---- the flying pieces ----

void BuildFlyers(engine::Transform* root, OpenBox* box, const GoldBanOptions& o) {
  // Made without a sprite, since the item is not known yet; the aspect is kept so that an item of
  // another shape is not stretched. It stands on the top canvas to draw over the offer panel's
  // shine.
  engine::Image* tool = kit::MakeImage(root, "toolObj", "", {0.5f, 0.5f}, {0, 90}, {360, 360});
  tool->raycastTarget = false;
  tool->preserveAspect = true;
  tool->gameObject().SetActive(false);
  box->toolObj = &tool->gameObject();

  engine::GameObject* fly = kit::MakeGroup(root, "goldFly");
  auto* a = fly->AddComponent<engine::Animator>();
  // No pose belongs to this state: it moves nothing and only runs for the length of the flight,
  // while the particles below do the visible part.
  a->AddState("goldFly", kGoldFlySeconds, false);
  fly->AddComponent<ReplayOnShow>()->state = "goldFly";
  // Coins burst from the middle of the screen and are pulled into the gold counter.
  engine::GameObject* coins = engine::CreateObject("flyCoins", &fly->transform);
  kit::Place(coins, {0.5f, 0.5f}, {0, 60}, {10, 10});
  auto* ps = coins->AddComponent<engine::ParticleSystem>();
  ps->maxParticles = kFlyCoins;
  ps->looping = false;
  ps->duration = kGoldFlySeconds;
  // Lifetime, duration and the Animator's state share one constant, so the coins, all born at time
  // 0, end together with the flight.
  ps->startLifetime = kGoldFlySeconds;
  ps->startSpeed = {350.0f, 900.0f};
  ps->startSize = {40.0f, 60.0f};
  ps->gravity = 0.0f;
  // Slows the burst soon after it starts, which leaves the coins to the pull of GoldMove.
  ps->drag = 2.2f;
  ps->rateOverTime = 0.0f;
  // All the coins come in this one burst, because the steady rate is zero.
  ps->bursts = {{0.0f, kFlyCoins}};
  ps->shapeRadius = 30.0f;
  ps->startRotationSpeed = {-360.0f, 360.0f};
  // ReplayOnShow starts the particles on each showing, so they need no start of their own.
  ps->playOnAwake = false;
  auto* coinDraw = coins->AddComponent<engine::UiParticleRenderer>();
  coinDraw->sprite = kit::LoadSprite("fx/coin");
  coinDraw->raycastTarget = false;
  auto* pull = coins->AddComponent<GoldMove>();
  // The pull starts gently and tightens, so the coins first fan out and then stream home.
  pull->speed = 0.08f;
  // The target is optional; without one the coins still burst, but no target is set for them here.
  if (o.goldTarget) pull->SetTarget(o.goldTarget);
  fly->SetActive(false);
  box->_goldFly = fly;
}

}  // namespace

// Registers a recipe and builds nothing yet: the function passed in fills an empty root object
// when a card is made from the name "getThing/artBox". It has to be registered before the name is
// asked for.
void RegisterRewardTemplates() {
  engine::Resources::RegisterTemplate("getThing/artBox", [](engine::GameObject& root) {
    root.name = "artBox";
    kit::Place(&root, {0.5f, 1.0f}, {0, 0}, {250, 280});
    root.AddComponent<engine::Image>()->sprite = kit::LoadSprite("UI/kuang");
    root.AddComponent<engine::Button>();
    root.AddComponent<GetThings>();
    engine::GameObject* thing = engine::CreateObject("artThg0", &root.transform);
    auto* r = thing->AddComponent<engine::RectTransform>();
    // The picture takes its size from the card: anchors from 12 to 88 percent across and 28 to 93
    // percent up, with no size added, give 190 × 182 pixels on a 250 × 280 card. The larger gap is
    // at the bottom.
    r->anchorMin = {0.12f, 0.28f};
    r->anchorMax = {0.88f, 0.93f};
    r->sizeDelta = {0, 0};
    auto* image = thing->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
  });
}

// ---- the adventure entry ----

// The adventure button in the next place of the reward row (or at the upper left, see
// GoldBanOptions), its wait text and clock, the offer panel and the panel that ends the wait for
// a video.
void BuildAdventureEntry(engine::Transform* row, engine::Transform* panels, OpenBox* box, const GoldBanOptions& o, float rowY) {
  // The two layouts mirror each other: on the left the button starts level with the top of the
  // reward row, on the right it takes the free place BuildRow returned.
  const Vector2 anchor = o.adventureOnLeft ? Vector2(0, 1) : Vector2(1, 1);
  const float x = o.adventureOnLeft ? 105.0f : -105.0f;
  const float y = o.adventureOnLeft ? -o.buttonsTop : rowY;
  engine::Button* go = BoxButton(row, "longGameBtn", "UI/btnAdventure", anchor, {x, y}, {170, 170}, box, &OpenBox::openAdventure);
  AddWobble(&go->gameObject());
  // The clock sits on the button's upper right part and the wait text 108 pixels below its centre.
  // OpenBox gets both as objects, to show or hide them.
  box->payTimeImage = &kit::MakeImage(row, "payTimeImage", "Adventure/waitClock", anchor, {x + 62, y + 58}, {70, 70})->gameObject();
  box->payTimeImage->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* wait = kit::MakeText(row, "longTimeText", "", 40, kit::kWhite, anchor, {x, y - 108}, {220, 56});
  wait->outline = true;
  wait->outlineColor = kOutline;
  wait->outlineWidth = 4.0f;
  box->longTimeText = &wait->gameObject();

  const bool en = App::language == "en";
  engine::GameObject* offer = Panel(panels, "playRiskBan", {840, 900});
  kit::MakeImage(&offer->transform, "playKongImage", "Adventure/playKongImage", {0.5f, 0.5f}, {0, 300}, {640, 190});
  Label(&offer->transform, "riskText", en ? "Smash crates, beat the\nwild dinosaurs, grab the gold!" : "打碎箱子，打败野生恐龙，\n收集金币！",
        54, kit::kBrown, {0, 60}, {760, 220}, false);
  BoxButton(&offer->transform, "gogogo", "Adventure/gogogo", {0.5f, 0.5f}, {0, -170}, {440, 170}, box, &OpenBox::gotoPlayRisk);
  BoxButton(&offer->transform, "closeRisk", "UI/btnClose", {0.5f, 0.5f}, {380, 410}, {150, 150}, box, &OpenBox::closeRiskBan);
  box->playRiskBan = offer;

  engine::GameObject* more = Panel(panels, "getTimeBan", {840, 760});
  Ribbon(&more->transform, "getTimeTitle", "冒险休息中", "Resting", 300);
  Label(&more->transform, "getTimeText", en ? "Watch a video to play\nthe adventure now!" : "看视频，马上开始冒险！", 54, kit::kBrown,
        {0, 80}, {760, 200}, false);
  BoxButton(&more->transform, "addTimeBtn", en ? "En/claim" : "UI/claim", {0.5f, 0.5f}, {0, -130}, {440, 174}, box, &OpenBox::addTime);
  // Without this option longTimeText2 is not assigned here.
  if (o.waitOnRestPanel) {
    // How long the rest still lasts, big under the title.
    engine::Text* wait2 = Label(&more->transform, "longTimeText2", "", 64, kit::kBrown, {0, 205}, {500, 90}, false);
    box->longTimeText2 = &wait2->gameObject();
  }
  // This close button bypasses OpenBox and just hides the panel, so it holds a handle to the panel
  // object itself.
  engine::Ref<engine::GameObject> moreRef(more);
  kit::MakeButton(&more->transform, "closeGetTime", "UI/btnClose", {0.5f, 0.5f}, {380, 340}, {150, 150}, [moreRef] {
    if (moreRef) moreRef->SetActive(false);
  });
  box->getTimeBan = more;
}

OpenBox* BuildGoldBan(engine::GameObject* goldBan, const GoldBanOptions& o) {
  auto* box = goldBan->AddComponent<OpenBox>();
  // The options are stored before anything is built, so the component is set up by the time the
  // builders receive it.
  box->pauseModel = o.pauseModel;
  box->hidePriceTag = o.hidePriceTag;
  box->openMiniGames = o.openMiniGames;

  // Each call adds a new "SafeArea" group to the canvas it is given. The row canvas gets two of
  // them, one for the reward row and one for the adventure entry.
  auto safeRoot = [](engine::GameObject* canvas) {
    engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
    safe->AddComponent<UIPanelFitSafeArea>();
    return &safe->transform;
  };
  engine::GameObject* rowCanvas = kit::MakeCanvas("RewardCanvas", o.sortingOrder, &goldBan->transform);
  const float rowEnd = BuildRow(safeRoot(rowCanvas), box, o);

  // The steps of 10 keep the order fixed whatever the base: with sortingOrder 5 the row is at 5,
  // the panels at 15 and the flying pieces at 25. Other canvases should keep out of that range or
  // they will land between them.
  engine::GameObject* panelCanvas = kit::MakeCanvas("RewardPanelCanvas", o.sortingOrder + 10, &goldBan->transform);
  engine::Transform* panels = safeRoot(panelCanvas);
  box->lotteryBan = BuildLotteryPanel(panels, box);
  box->artBan = BuildGiftPanel(panels, box);
  box->goldBan = BuildMoreGoldPanel(panels, box, o);
  // The result is not needed, since this builder sets box->signBan and its companions itself.
  BuildSignPanel(panels, box);
  box->gainGold = BuildGoldOffer(panels, box);
  box->gainTool = BuildItemOffer(panels, box);
  // Comes after BuildRow, whose returned height gives the place for the button; the entry's two
  // panels go on the panel canvas with the others.
  BuildAdventureEntry(safeRoot(rowCanvas), panels, box, o, rowEnd);

  engine::GameObject* flyCanvas = kit::MakeCanvas("RewardFlyCanvas", o.sortingOrder + 20, &goldBan->transform);
  BuildFlyers(safeRoot(flyCanvas), box, o);
  return box;
}

}  // namespace content
