// The game's own two-button dialog.
#include "backends/InGameDialog.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Resource.h"
#include "platform/MainThread.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace engine {
namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kBrown{0.36f, 0.22f, 0.12f, 1};
// Frame of the last answer, shared by all dialogs; -1 until the first one.
long long g_closedFrame = -1;

// Both anchors sit at the parent's middle, so offset is measured from there and size is the full
// size, whatever the parent's size.
RectTransform* Box(Transform* parent, const std::string& name, Vector2 offset, Vector2 size) {
  GameObject* g = CreateObject(name, parent);
  auto* r = g->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = Vector2(0.5f);
  r->anchoredPosition = offset;
  r->sizeDelta = size;
  return r;
}

// The text ignores touches, so a label on a button does not take the press meant for the button.
Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color, Vector2 offset,
            Vector2 box) {
  auto* t = Box(parent, name, offset, box)->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = true;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

}  // namespace

bool InGameDialog::IsOpen() { return FindObjectOfType<InGameDialog>() != nullptr; }

// Returns false without building anything when refused, and then neither callback will run.
bool InGameDialog::Show(std::string title, std::string message, std::string confirmText, std::string cancelText,
                        std::function<void()> onConfirm, std::function<void()> onCancel) {
  // Answer records its frame, so a new dialog has to wait for the next one and cannot react to the
  // key release that closed the last.
  if (IsOpen() || g_closedFrame == Time::frameCount()) return false;
  GameObject* root = CreateObject("InGameDialog");
  // Keeps the dialog, and the callbacks it holds, across a scene change.
  DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>();
  // A full-screen backdrop takes every touch meant for the screen below.
  auto* dim = Box(&root->transform, "dim", Vector2(0), Vector2(4000, 6000));
  dim->gameObject().AddComponent<Image>()->color = kDim;
  auto* panel = Box(&root->transform, "panel", Vector2(0, 0), Vector2(860, 620));
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->sprite = Resources::Load<Sprite>("UI/panelCream");
  panelImage->type = Image::Type::Sliced;
  Label(&panel->transform(), "title", title, 64, kBrown, Vector2(0, 200), Vector2(800, 110));
  Label(&panel->transform(), "message", message, 44, kBrown, Vector2(0, 40), Vector2(760, 200));
  auto* dialog = root->AddComponent<InGameDialog>();
  dialog->onConfirm_ = std::move(onConfirm);
  dialog->onCancel_ = std::move(onCancel);
  struct Choice {
    const char* name;
    std::string text;
    float x;
    bool confirm;
  };
  // Buttons 340 wide at -200 and 200 span -370 to -30 and 30 to 370, leaving a gap of 60 inside
  // the 860 wide panel.
  for (const Choice& c : {Choice{"cancel", cancelText, -200, false}, Choice{"confirm", confirmText, 200, true}}) {
    auto* rect = Box(&panel->transform(), c.name, Vector2(c.x, -200), Vector2(340, 140));
    auto* image = rect->gameObject().AddComponent<Image>();
    image->sprite = Resources::Load<Sprite>("UI/btnNeutral");
    auto* button = rect->gameObject().AddComponent<Button>();
    Label(&rect->transform(), "label", c.text, 52, Color::White(), Vector2(0), Vector2(320, 120))->outline = true;
    // The click handler holds a Ref and tests it before use, as the dialog may be gone by then.
    Ref<InGameDialog> self(dialog);
    // Copied out because c refers to a temporary list that ends with the loop.
    bool confirm = c.confirm;
    button->onClick.Subscribe([self, confirm] {
      if (self) self->Answer(confirm);
    });
  }
  return true;
}

// Confirm wins if both keys are released in one frame.
void InGameDialog::Update() {
  if (Input::GetKeyUp(KeyCode::Return)) Answer(true);
  else if (Input::backKeyUp()) Answer(false);
}

void InGameDialog::Answer(bool confirm) {
  // A click and a key release can arrive in the same frame; only the first counts, since the
  // callbacks are moved away below.
  if (answered_) return;
  answered_ = true;
  g_closedFrame = Time::frameCount();
  // The answer runs from the frame loop, as the native box's does.
  MainThread::Post(confirm ? std::move(onConfirm_) : std::move(onCancel_));
  Destroy(&gameObject());
}

}  // namespace engine
