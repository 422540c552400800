// The more-games row under the settings menu and the grown-ups' gate over it.
//
// Layout in design pixels (1080 × 1920, centre origin): the menu's panel spans y -360 … 400 and
// its play button reaches down to -415, so the row is a cream strip below, y -475 … -805, with
// its title at the top and three 210-pixel picture buttons. The gate is a card in the middle of
// the screen, over the dimmed menu.
#include "scenes/MoreGamesPanel.h"

#include <string>

#include "core/Object.h"
#include "promo/MoreGamesManager.h"
#include "promo/ParentalGate.h"
#include "render/Sprite.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace content {
namespace {

using engine::Vector2;

// Builds the strip of picture buttons for other games and the two-step gate for parents.
// BuildMoreGames makes the gate first, gives it to the MoreGamesManager and then builds the row,
// whose buttons pass their index to the manager. ParentalGate receives the widgets of both steps,
// with the hold step visible and the sum step hidden. The row, its buttons and the gate all start
// hidden, and nothing here shows them.
constexpr int kButtons = 3;
constexpr float kButtonSize = 210.0f;
// Centre to centre: 260 leaves 50 pixels between the 210-wide buttons, or 40 between their frames.
// The outer buttons reach x 365, inside the strip's half width of 410.
constexpr float kButtonSpacing = 260.0f;
constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.55f};

bool English() { return App::language == "en"; }

engine::Image* Cream(engine::Transform* parent, const std::string& name, Vector2 offset, Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, "UI/panelCream", {0.5f, 0.5f}, offset, size);
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);
    panel->type = engine::Image::Type::Sliced;
  }
  return panel;
}

engine::Text* Words(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, Vector2 offset, Vector2 box, bool outline) {
  return kit::MakeLabel(parent, name, text, size, color, {0.5f, 0.5f}, offset, box, outline);
}

// Makes the dim layer first so that it lies under the card, then the close button and the two
// steps as separate groups, so that a whole step can be switched on or off at once.
ParentalGate* BuildGate(engine::Transform* root) {
  engine::GameObject* gateObj = kit::MakeGroup(root, "parentGate");
  auto* gate = gateObj->AddComponent<ParentalGate>();
  engine::Transform* g = &gateObj->transform;
  kit::MakeGroup(g, "gateDim")->AddComponent<engine::Image>()->color = kDim;  // catches the pointer too
  Cream(g, "gatePanel", {0, 0}, {880, 920});
  Words(g, "gateTitle", English() ? "For grown-ups" : "请家长来", 64, kit::kBrown, {0, 340}, {700, 100}, false);
  engine::Ref<ParentalGate> ref(gate);
  kit::MakeButton(g, "gateClose", "UI/btnClose", {0.5f, 0.5f}, {390, 410}, {150, 150}, [ref] {
    if (ref) ref->Cancel();
  });

  // Step 1: press and hold.
  engine::GameObject* hold = kit::MakeGroup(g, "gateHold");
  engine::Transform* h = &hold->transform;
  Words(h, "gateHoldText", English() ? "Press and hold for 3 seconds" : "按住按钮3秒钟", 50, kit::kBrown, {0, 200},
        {780, 90}, false);
  kit::MakeImage(h, "gateTrack", "UI/holdTrack", {0.5f, 0.5f}, {0, -90}, {400, 400})->raycastTarget = false;
  // The ring lies exactly on the track. Both are 400 wide with the 290-wide button in the middle,
  // so 55 pixels of ring stay visible around it.
  engine::Image* fill = kit::MakeImage(h, "gateFill", "UI/holdRing", {0.5f, 0.5f}, {0, -90}, {400, 400});
  fill->raycastTarget = false;
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  // fillOrigin is a plain number whose meaning depends on the fill method, hence the cast; the
  // ring fills from the top.
  fill->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
  fill->fillAmount = 0;
  // The click handler is empty on purpose of the hold: a click alone must not pass the step. The
  // gate is given the button itself further down.
  engine::Button* holdButton = kit::MakeButton(h, "gateHoldBtn", "UI/btnHold", {0.5f, 0.5f}, {0, -90}, {290, 290}, {});

  // Step 2: the sum.
  engine::GameObject* sum = kit::MakeGroup(g, "gateSum");
  engine::Transform* s = &sum->transform;
  Words(s, "gateAsk", English() ? "What is the answer?" : "答案是多少？", 50, kit::kBrown, {0, 200}, {780, 90}, false);
  engine::Text* question = Words(s, "gateQuestion", "", 110, kit::kBrown, {0, 40}, {780, 150}, false);
  gate->sumStep = sum;
  gate->question = question;
  // The offset (i - 1) × 265 gives x -265, 0 and 265 for i = 0, 1 and 2, which centres a row of
  // three; another kAnswerCount would need another offset. The gap between the 240-wide buttons is
  // 25.
  for (int i = 0; i < ParentalGate::kAnswerCount; ++i) {
    engine::Button* b = kit::MakeButton(s, "gateAnswer" + std::to_string(i), "UI/btnNeutral", {0.5f, 0.5f},
                                        {(i - 1) * 265.0f, -200}, {240, 160}, [ref, i] {
                                          if (ref) ref->Answer(i);
                                        });
    engine::Text* t = Words(&b->transform(), "gateAnswerText" + std::to_string(i), "", 76, kit::kWhite, {0, 6},
                            {220, 130}, true);
    // Button and text are added in the same turn, so index i means the same answer in both lists
    // and in Answer(i).
    gate->answerButtons.emplace_back(b);
    gate->answerTexts.emplace_back(t);
  }
  sum->SetActive(false);

  gate->holdStep = hold;
  gate->holdButton = holdButton;
  gate->holdFill = fill;
  gateObj->SetActive(false);
  return gate;
}

}  // namespace

void BuildMoreGames(engine::Transform* menu, engine::Transform* panelRoot) {
  ParentalGate* gate = BuildGate(panelRoot);

  // An object of its own and not a child of the menu, so hiding the menu does not switch the
  // manager off with it.
  engine::GameObject* managerObj = engine::CreateObject("MoreGames");
  auto* manager = managerObj->AddComponent<MoreGamesManager>();
  manager->gate = gate;

  engine::GameObject* row = engine::CreateObject("moreGames", menu);
  kit::Place(row, {0.5f, 0.5f}, {0, -640}, {820, 330});
  Cream(&row->transform, "moreGamesPanel", {0, 0}, {820, 330});
  Words(&row->transform, "moreGamesTitle", English() ? "More games" : "更多游戏", 52, kit::kBrown, {0, 120}, {700, 80}, false);
  engine::Ref<MoreGamesManager> ref(manager);
  for (int i = 0; i < kButtons; ++i) {
    engine::Button* b = kit::MakeButton(&row->transform, "moreGame" + std::to_string(i), "", {0.5f, 0.5f},
                                        {(i - 1) * kButtonSpacing, -30}, {kButtonSize, kButtonSize}, [ref, i] {
                                          if (ref) ref->OnClick(i);
                                        });
    kit::MakeImage(&b->transform(), "frame", "UI/gameFrame", {0.5f, 0.5f}, {0, 0}, {kButtonSize + 10, kButtonSize + 10})
        ->raycastTarget = false;
    // Added in order, so the place in the list equals the index the button sends to OnClick.
    manager->moreGamesList.emplace_back(&b->gameObject());
    b->gameObject().SetActive(false);  // until its picture is there
  }
  manager->row = row;
  row->SetActive(false);
}

}  // namespace content
