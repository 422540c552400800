// Interface layout helpers for scene builders.
#include "scenes/UiKit.h"

#include "core/Resource.h"
#include "render/Sprite.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace kit {

// The scaler keeps its default width and height matching; a caller that needs another fit changes
// it on the returned object, as the workshop's top bar does.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  g->AddComponent<engine::RectTransform>();
  auto* canvas = g->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = g->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  return g;
}

// The stretch is only a starting layout: a caller may pass the group to Place afterwards to give
// it a fixed size, as the workshop does with "adGold".
engine::GameObject* MakeGroup(engine::Transform* parent, const std::string& name) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  auto* r = g->AddComponent<engine::RectTransform>();
  r->StretchToParent();
  return g;
}

// Both anchors share one point, so sizeDelta is the whole size and does not grow with the parent.
// The centred pivot makes the offset lead to the object's middle: anchor {1, 1}, offset {-90,
// -100} and size {150, 150} in a 1080 × 1920 parent centre it at (990, 1820), spanning 915 to 1065
// across. An existing RectTransform is reused, so an object can be placed again.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
  auto* r = object->GetComponent<engine::RectTransform>();
  if (!r) r = object->AddComponent<engine::RectTransform>();
  r->anchorMin = anchor;
  r->anchorMax = anchor;
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = offset;
  r->sizeDelta = size;
  return r;
}

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

engine::Image* MakeImage(engine::Transform* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  Place(g, anchor, offset, size);
  auto* image = g->AddComponent<engine::Image>();
  // An empty path leaves the image without a sprite, which the workshop uses for its clear decline
  // button.
  if (!sprite.empty()) image->sprite = LoadSprite(sprite);
  return image;
}

engine::Text* MakeText(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  Place(g, anchor, offset, size);
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // Text lets the pointer through, so a caption lying over a button does not swallow the press.
  t->raycastTarget = false;
  return t;
}

engine::Text* MakeLabel(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                        bool outline) {
  engine::Text* t = MakeText(parent, name, text, fontSize, color, anchor, offset, size);
  t->outline = outline;
  // Colour and width are set even with the outline off, so switching the flag on later is enough.
  t->outlineColor = kOutline;
  t->outlineWidth = 5.0f;
  return t;
}

// Add it before the panel's own content, because later siblings draw over it and get the pointer
// first.
engine::Image* MakeBackdrop(engine::Transform* parent, engine::Color dim) {
  auto* image = MakeGroup(parent, "dim")->AddComponent<engine::Image>();
  image->color = dim;
  return image;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& sprite, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, std::function<void()> onClick) {
  engine::Image* image = MakeImage(parent, name, sprite, anchor, offset, size);
  auto* b = image->gameObject().AddComponent<engine::Button>();
  // An empty function is not subscribed, so the button can be made without an action. The handler
  // stays with the button, so whatever it captures must remain valid or be checked when clicked,
  // as the workshop does with its handles.
  if (onClick) b->onClick.Subscribe(std::move(onClick));
  return b;
}

}  // namespace kit
