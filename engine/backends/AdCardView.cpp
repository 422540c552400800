// Building and updating the ad card from the network's card state.
#include "backends/AdCardView.h"

#include <algorithm>
#include <cmath>

#include "core/Screen.h"
#include "platform/AdNetwork.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace engine {
namespace {

const Color kDim{0, 0, 0, 0.65f};
const Color kCloseReady{0.90f, 0.22f, 0.20f, 1};
const Color kCloseWaiting{0.55f, 0.55f, 0.58f, 1};

// Design pixels of the 1080 × 1920 screen to this screen's pixels.
float DesignScale() {
  // The smaller ratio wins, so the design fits in both directions: a 1920 × 1080 window gives
  // min(1.78, 0.5625) = 0.5625.
  return std::min(static_cast<float>(Screen::width()) / 1080.0f, static_cast<float>(Screen::height()) / 1920.0f);
}

// Rounds up, so 2.3 seconds left reads 3 and 0 appears only when the time is up. The small
// subtraction keeps float noise such as 3.00005 from showing as 4. A rewarded ad's text follows
// `rewardEarned` alone; `canClose` matters only for the other formats.
std::string Countdown(const AdCard& card) {
  const int seconds = static_cast<int>(std::ceil(card.secondsLeft - 1e-4f));
  if (card.format == AdFormat::Rewarded) {
    if (card.rewardEarned) return "Reward earned! Close the ad";
    return "Reward in " + std::to_string(seconds);
  }
  if (card.canClose) return "";
  return "Close in " + std::to_string(seconds);
}

}  // namespace

// Switches the network to card presentation, then builds the canvas object that carries the view.
// The object has to outlive scene loads because it is made only here, and each call would add
// another one.
AdCardView* AdCardView::Install() {
  AdNetwork::Get().SetPresentation(AdNetwork::Presentation::Card);
  GameObject* go = CreateObject("AdCardView");
  DontDestroyOnLoad(go);
  go->AddComponent<RectTransform>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->SetScaleFactor(1.0f);  // canvas units are screen pixels: the layout is in pixels
  return go->AddComponent<AdCardView>();
}

// With anchors and pivot all at the zero corner, a rect's position is its offset from that corner
// and its sizeDelta is its full size. Place relies on this, so a rect with other anchors would
// land elsewhere.
RectTransform* AdCardView::AddRect(const char* name, Transform* parent) {
  GameObject* go = CreateObject(name, parent);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.0f);
  return rt;
}

void AdCardView::Place(RectTransform& rt, const Rect& r) {
  rt.anchoredPosition = Vector2(r.x, r.y);
  rt.sizeDelta = Vector2(r.width, r.height);
}

// Builds the whole card once, under a child object of its own. Update switches only that child on
// and off, so the view's object stays active and can notice the next ad.
void AdCardView::Awake() {
  GameObject* root = CreateObject("Card", &transform());
  root->AddComponent<RectTransform>()->StretchToParent();
  root_ = root;
  Transform* rt = &root->transform;

  dim_ = AddRect("Dim", rt);
  dim_->gameObject().AddComponent<Image>()->color = kDim;
  card_ = AddRect("Panel", rt);
  cardImage_ = card_->gameObject().AddComponent<Image>();

  // Creates the object and fills both references, for the rect that Update places and the text it
  // writes. All texts share one style and take no pointer hits.
  auto addText = [this, rt](const char* name, Ref<RectTransform>& rect, Ref<Text>& text, TextAnchor anchor) {
    rect = AddRect(name, rt);
    text = rect->gameObject().AddComponent<Text>();
    text->alignment = anchor;
    text->color = Color::White();
    text->outline = true;
    text->bold = true;
    text->raycastTarget = false;
  };
  addText("Label", label_, labelText_, TextAnchor::UpperLeft);
  addText("Product", product_, productText_, TextAnchor::MiddleCenter);
  addText("Tagline", tagline_, taglineText_, TextAnchor::MiddleCenter);
  addText("Countdown", countdown_, countdownText_, TextAnchor::MiddleCenter);
  labelText_->text = "Ad";

  close_ = AddRect("Close", rt);
  closeImage_ = close_->gameObject().AddComponent<Image>();
  addText("Cross", cross_, crossText_, TextAnchor::MiddleCenter);
  crossText_->text = "X";
  // Hidden until Update finds a card.
  root->SetActive(false);
}

// Asks the network for its card each frame and copies everything shown from it, so no state of the
// ad is kept here between frames. A null card means no ad is up.
void AdCardView::Update() {
  const AdCard* card = AdNetwork::Get().card();
  if (!root_) return;
  if (!card) {
    if (root_->activeSelf()) root_->SetActive(false);
    return;
  }
  // Everything below runs in the same call that shows the card, which replaces the texts left over
  // from the previous ad.
  if (!root_->activeSelf()) root_->SetActive(true);

  // Laid out every frame: the window may be resized while the card is up.
  const AdCardLayout l = LayoutAdCard(Screen::width(), Screen::height());
  const float s = DesignScale();
  Place(*dim_, l.screen);
  Place(*card_, l.card);
  Place(*close_, l.closeButton);
  Place(*cross_, l.closeButton);
  const Rect& c = l.card;
  // Measured down from the card's top edge: at scale 1 the 90-pixel box starts 120 below it,
  // leaving a gap of 30.
  Place(*label_, Rect{c.x + 40 * s, c.y + c.height - 120 * s, 300 * s, 90 * s});
  // Name and slogan are placed by fractions of the card height, so they keep apart at any size:
  // the slogan spans 40% to 52%, the name 55% to 75%.
  Place(*product_, Rect{c.x, c.y + c.height * 0.55f, c.width, c.height * 0.2f});
  Place(*tagline_, Rect{c.x + 40 * s, c.y + c.height * 0.40f, c.width - 80 * s, c.height * 0.12f});
  Place(*countdown_, Rect{c.x, c.y + 60 * s, c.width, 140 * s});

  cardImage_->color = card->product.color;
  closeImage_->color = card->canClose ? kCloseReady : kCloseWaiting;
  productText_->text = card->product.name;
  // The cast cuts the fraction off (110 * 0.5625 = 61.875 gives 61). The lower bound of 1 keeps a
  // tiny or zero-sized window from asking for font size 0.
  productText_->fontSize = std::max(1, static_cast<int>(110 * s));
  taglineText_->text = card->product.tagline;
  taglineText_->fontSize = std::max(1, static_cast<int>(60 * s));
  countdownText_->text = Countdown(*card);
  countdownText_->fontSize = std::max(1, static_cast<int>(70 * s));
  labelText_->fontSize = std::max(1, static_cast<int>(50 * s));
  crossText_->fontSize = std::max(1, static_cast<int>(80 * s));
}

// Checks `shown()` first because the text objects keep their last words after the card is hidden.
std::string AdCardView::productText() const { return shown() && productText_ ? productText_->text : ""; }
std::string AdCardView::countdownText() const { return shown() && countdownText_ ? countdownText_->text : ""; }
// Also false before Awake has made the root.
bool AdCardView::shown() const { return root_ && root_->activeSelf(); }

}  // namespace engine
